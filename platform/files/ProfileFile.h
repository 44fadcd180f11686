// The platform's profile-string reader on a file: one value of an INI file, read from
// the file's first bytes only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

#include "text/WinTypes.h"

// The most of a profile file that is read. An Internet Shortcut is a few hundred bytes;
// a huge file in its place costs no more than this.
constexpr qsizetype kProfileFileReadLimit = 64 * 1024;

// *pstrOut = the value of key in section of the file at path, or strDefault when the
// section or the key is missing, cut to a buffer of nSize bytes (text/ProfileText.h).
// Returns false, with *pstrOut = strDefault cut alike, when the file cannot be read: it
// does not exist, is not a regular file after following links, or is not readable.
// Opening never blocks, so a FIFO put in a file's place cannot stall the reader.
bool GetPrivateProfileString(QStringView section, QStringView key, const QString& strDefault, QString* pstrOut,
                             DWORD nSize, const QByteArray& path);

// The same value of many files at once, in the order of paths, each as the reader above
// gives it (strDefault, cut alike, for a file that cannot be read). A tree of thousands
// of shortcuts is mostly the cost of opening files, so the files are shared out among a
// few threads; the call returns once every file has been read.
std::vector<QString> GetPrivateProfileStrings(QStringView section, QStringView key, const QString& strDefault,
                                              DWORD nSize, const std::vector<QByteArray>& paths);
