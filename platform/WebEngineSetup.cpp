#include "platform/WebEngineSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <unistd.h>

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
    // Windows of one site share a renderer: every address opens another window, and a
    // renderer per window costs most of the memory of a window.
    AppendChromiumFlag("--process-per-site");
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
    return pProfile;
}
