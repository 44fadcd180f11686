// Where a download is proposed to go and under what name. A web server names the file it
// sends, and its name may carry folders ("../.config/autostart/x.desktop"); only the
// user chooses folders, so a name is cut to one plain component before anyone sees it.
#pragma once

#include <QString>
#include <QStringList>

// The name a server suggested, made safe to propose: its last path component (after
// '/' or '\'), without control characters or line breaks, without leading dots, dashes
// and spaces (no hidden file, nothing that reads as an option), at most a file system's
// length. Empty when nothing is left.
QString CleanDownloadName(const QString& strSuggested);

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
