#include "platform/web/WebEngineSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <unistd.h>

#include "platform/web/DesktopNotifications.h"
#include "platform/web/EngineAccessibility.h"
#include "platform/web/PermissionRequest.h"
#include "text/Trace.h"
#include "text/XdgFolders.h"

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

// The renderer's name as OpenGL gives it here, empty when no context can be made.
QByteArray OpenGLRenderer()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface))
        return QByteArray();
    const auto* pszRenderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer(pszRenderer ? pszRenderer : "");
    context.doneCurrent();
    return renderer;
}

bool IsSoftwareRenderer(const QByteArray& renderer)
{
    const QByteArray name = renderer.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("software rasterizer")
        || name.contains("swrast");
}

// With OpenGL drawn by the processor (Mesa's llvmpipe: Xvfb, virtual machines, remote
// desktops), every web view's scene went through a GL context and its buffers, and the
// engine's GL compositing ran in software anyway. Measured here with 30 windows: the
// software scene graph, with which the engine composites in software too, took 40% less
// memory in this process and opened the windows faster. With a real GPU the engine keeps
// its GPU compositing and rasterising. A user's own choice of backend stands.
void ChooseSceneGraph()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")
        || qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
        return;
    const QByteArray renderer = OpenGLRenderer();
    if (!IsSoftwareRenderer(renderer))
        return;
    AfxTrace("OpenGL renderer \"%s\" is software: web pages composite in software\n", renderer.constData());
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void RegisterProgramScheme()
{
    QWebEngineUrlScheme scheme(kProgramScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local like a file, so no web page can load or frame it; secure, so the page may
    // use what the engine keeps from insecure ones.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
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
    // Every address opens one more window, so windows of one site pile up. Locking each
    // renderer to one site keeps different sites apart even when renderers are shared; a
    // limit on renderers then lets windows of one site share a few. Measured here with 30
    // windows of one site (median of three runs against one renderer per window): the
    // light page took 0.59 of the memory, the heavy page 0.82 and 1.2 of the time, since
    // heavy pages now load two to a renderer instead of all in one (one renderer for the
    // whole site loaded them five times slower). The limit only lets windows of a site
    // share: a site with no renderer yet always gets its own.
    AppendChromiumFlag("--site-per-process");
    AppendChromiumFlag("--renderer-process-limit=14");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RegisterProgramScheme();
}

QWebEngineProfile* LumoProfile()
{
    static QWebEngineProfile* pProfile = nullptr;
    if (pProfile)
        return pProfile;
    // The engine reads the scene graph's backend when its first profile starts it, and no
    // page view exists before this profile.
    ChooseSceneGraph();
    // The engine reads its accessibility switch once, as it starts.
    PrepareEngineAccessibility();
    pProfile = new QWebEngineProfile(QStringLiteral("lumo"), QCoreApplication::instance());
    const QString strData = EngineDataFolder();
    const QString strCache = EngineCacheFolder();
    QDir().mkpath(strData);
    QDir().mkpath(strCache);
    pProfile->setPersistentStoragePath(strData + QStringLiteral("/engine"));
    pProfile->setCachePath(strCache);
    // Pages open windows only when the user asked for one by a click.
    pProfile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // A page's "copy" button works from the user's click; reading the clipboard is a
    // permission the page has to ask for, where the engine asks at all.
    pProfile->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    pProfile->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    // A PDF shows in its window with the engine's own viewer (a plugin to this engine);
    // one sent as an attachment still takes the download road.
    pProfile->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    pProfile->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // A video's full-screen button works; the program gives the page its screen.
    pProfile->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    CPermissionRequest::LeaveAnswersToProgram(pProfile);
    CDesktopNotifications::Install(pProfile);
    return pProfile;
}

// Cookies and storage are data, the HTTP cache is a cache: each in its own base folder,
// which the desktop's cleaners and backups tell apart.
QString EngineDataFolder()
{
    return XdgDataHome() + QStringLiteral("/lumo");
}

QString EngineCacheFolder()
{
    return XdgCacheHome() + QStringLiteral("/lumo");
}
