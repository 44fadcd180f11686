// Where a download is proposed to go and under what name. A web server names the file it
// sends, and its name may carry folders ("../.config/autostart/x.desktop"); only the
// user chooses folders, so a name is cut to one plain component before anyone sees it.
#pragma once

#include <QString>
#include <QStringList>

// The name a server suggested, made safe to propose: its last path component (after
// '/' or '\'), without control characters or line breaks, without leading dots, dashes
// and spaces (no hidden file, nothing that reads as an option), at most
// kMaxDownloadNameBytes long. Empty when nothing is left.
QString CleanDownloadName(const QString& strSuggested);

// The engine reads a name sent as raw 8-bit bytes (filename="中文.txt" in GBK or UTF-8,
// not encoded as the header's rules ask) as Latin-1, one character per byte. Such a
// name is read again from its bytes: as UTF-8 when they are valid UTF-8, else as GBK
// when every byte pair is a Chinese character or punctuation there. Any other name is
// returned as it is.
QString NameFromRawHeaderBytes(const QString& strEngineName);

// The longest name proposed, in UTF-8 bytes: the engine writes the file first under the
// name followed by ".download", which must fit the 255 bytes a file system takes.
constexpr int kMaxDownloadNameBytes = 255 - 9;

// The name to propose: the first of the candidates (the server's name, then the last
// part of the address) that is not empty once cleaned, else "download".
QString ProposedDownloadName(const QStringList& candidates);

// The user's download folder by the XDG user-dirs rules: XDG_DOWNLOAD_DIR from the text
// of user-dirs.dirs, else from the environment, each taken only in the forms
// "$HOME/path" or "/path" (anything else is ignored, as a relative value would land
// wherever the process happens to run); else strHome/Downloads.
QString DownloadFolderFrom(const QString& strUserDirsText, const QString& strEnvironmentValue, const QString& strHome);

// DownloadFolderFrom for this session's files and environment; the folder is made when
// it is missing.
QString UserDownloadFolder();
