// The platform's profile-string reader on a file: one value of an INI file, read from
// the file's first bytes only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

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

