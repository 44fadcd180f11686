#include "platform/WebEngineSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <unistd.h>

#include "platform/DownloadHandler.h"
#include "platform/Trace.h"

namespace {
void AppendChromiumFlag(const char* pszFlag)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains(pszFlag))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    flags += pszFlag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}
}  // namespace

void PrepareWebEngine()
{
    // The engine's sandbox refuses to start as root, and a --no-sandbox argument is not
    // passed on by this engine version; only the environment reaches it, and only for
    // root, so ordinary users keep the sandbox.
    if (::geteuid() == 0) {
        AfxTrace("%s", "Running as root: the web engine's sandbox is off\n");
        AppendChromiumFlag("--no-sandbox");
    }
    // No --process-per-site: measured here with 30 windows of one site, one shared
    // renderer loaded heavy pages one after another (five times slower than a renderer
    // each) and saved no memory, since most of a window's memory is its compositing in
    // this process. The engine's default process model keeps sites apart.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QWebEngineProfile* LumoProfile()
{
    static QWebEngineProfile* pProfile = nullptr;
    if (pProfile)
        return pProfile;
    pProfile = new QWebEngineProfile(QStringLiteral("lumo"), QCoreApplication::instance());
    const QString strData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/lumo");
    QDir().mkpath(strData);
    pProfile->setPersistentStoragePath(strData + QStringLiteral("/engine"));
    pProfile->setCachePath(strData + QStringLiteral("/engine-cache"));
    // Pages open windows only when the user asked for one by a click.
    pProfile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    CDownloadHandler::Install(pProfile);
    return pProfile;
}
