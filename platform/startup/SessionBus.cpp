#include "platform/startup/SessionBus.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "text/Trace.h"

namespace {
bool IsOwnSocket(const QString& strPath)
{
    struct stat info {};
    return ::stat(QFile::encodeName(strPath).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_uid == ::getuid();
}
}  // namespace

QByteArray EscapeBusAddressValue(const QByteArray& value)
{
    QByteArray escaped;
    for (const char c : value) {
        const bool bPlain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'
            || c == '_' || c == '/' || c == '.' || c == '*';
        if (bPlain)
            escaped += c;
        else
            escaped += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return escaped;
}

QByteArray SessionBusAddress(const QByteArray& given, const QString& strRuntimeFolder)
{
    if (!given.isEmpty())
        return given;
    // A relative runtime folder is to be ignored, as the base directory rules say.
    if (!strRuntimeFolder.isEmpty() && QDir::isAbsolutePath(strRuntimeFolder)) {
        const QString strSocket = QDir(strRuntimeFolder).filePath(QStringLiteral("bus"));
        if (IsOwnSocket(strSocket))
            return "unix:path=" + EscapeBusAddressValue(QFile::encodeName(strSocket));
    }
    return kNoSessionBus;
}

void PrepareSessionBus()
{
    const QByteArray address = SessionBusAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (address == kNoSessionBus)
        AfxTrace("%s", "No session bus address: running without a session bus\n");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}
