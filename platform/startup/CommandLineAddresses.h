// Which command-line arguments are web addresses rather than file names, and how the
// arguments travel to an instance that runs in another folder.
#pragma once

#include <QString>
#include <QStringList>

// An argument that starts with one of the schemes a browser is handed by the desktop
// (http, https, file, ftp, in any case) followed by ':'. Everything else keeps its
// meaning as a file name or a switch.
bool IsCommandLineAddress(const QString& strArgument);

// The arguments as another process sees them: file names made absolute against
// strWorkingFolder, switches and addresses as they are.
QStringList ArgumentsForAnotherProcess(const QStringList& arguments, const QString& strWorkingFolder);
