#include "platform/web/WebPage.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/web/PageDialogHost.h"
#include "platform/web/WebEngineSetup.h"

namespace {
// What the watch on window.open() writes to the console when the engine refused a window.
const QString kPopupRefusedNote = QStringLiteral("lumo: window.open refused");
}  // namespace

CWebPage::CWebPage(QWebEngineProfile* pProfile, QObject* pParent)
    : QWebEnginePage(pProfile, pParent)
{
    // The engine asks about another scheme only after a user's gesture; without one it
    // refuses by itself, so a page cannot start the desktop's programs unprompted.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    WatchRefusedPopups();
    connect(this, &QWebEnginePage::urlChanged, this, [this] { m_urlSourceView.clear(); });
}

bool CWebPage::IsEngineScheme(const QString& strScheme)
{
    static const QStringList schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("data"),
        QStringLiteral("javascript"), QStringLiteral("about"), QStringLiteral("blob"), QStringLiteral("qrc"),
        QStringLiteral("ftp"), QStringLiteral("view-source"), QStringLiteral("chrome"),
        QStringLiteral("devtools"), QStringLiteral("filesystem"), QStringLiteral("ws"), QStringLiteral("wss"),
        QString::fromLatin1(kProgramScheme),
    };
    return schemes.contains(strScheme.toLower());
}

// The engine refuses a window that no click asked for inside the page's renderer and
// tells nobody; only the page sees window.open() return null. A small watch in every
// frame notes that in the console, where this page hears it.
void CWebPage::WatchRefusedPopups()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("lumo-popup-watch"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    // Taken before the page's own scripts run, so a page that replaces console.info
    // still has its refused windows noted.
    // A javascript: address is refused here, before the engine sees it: one engine turns
    // it into a blocked page, another opens an empty window and runs the script in it.
    script.setSourceCode(QStringLiteral("(function () {"
                                        "  var open = window.open;"
                                        "  var note = console.info.bind(console);"
                                        "  var Address = URL;"
                                        "  function runsScript(address) {"
                                        "    if (address === undefined || address === null) return false;"
                                        "    try { return new Address(String(address), document.baseURI).protocol === 'javascript:'; }"
                                        "    catch (e) { return false; }"
                                        "  }"
                                        "  window.open = function (address) {"
                                        "    var w = runsScript(address) ? null : open.apply(this, arguments);"
                                        "    if (!w) {"
                                        "      var target = '';"
                                        "      try { if (address && !runsScript(address)) target = new Address(String(address), document.baseURI).href; }"
                                        "      catch (e) {}"
                                        "      note('%1' + (target ? ' ' + target : ''));"
                                        "    }"
                                        "    return w;"
                                        "  };"
                                        "})();")
                             .arg(kPopupRefusedNote));
    scripts().insert(script);
}

bool CWebPage::IsProgramPage(const QUrl& url)
{
    const QString strScheme = url.scheme().toLower();
    return strScheme == QLatin1String("qrc") || strScheme == QLatin1String(kProgramScheme);
}

// The program's own pages (the built-in start, home and search pages and the resources
// they are made of) come only when the program loads one (an address the user typed, a
// setting, Home, Search), by going back and forth to one, or from one: a web page that
// framed them, or sent a window there, would show its own words under the program's
// name, or fill the search page's box with them.
bool CWebPage::MayShowProgramPage(NavigationType type, bool bIsMainFrame) const
{
    if (IsProgramPage(url()))
        return true;
    return bIsMainFrame
        && (type == NavigationTypeTyped || type == NavigationTypeBackForward || type == NavigationTypeReload);
}

bool CWebPage::TakeSourceViewRequest(const QUrl& url)
{
    if (m_urlSourceView.isEmpty() || url.toString() != m_urlSourceView.toString())
        return false;
    m_urlSourceView.clear();
    return true;
}

// A window that a page opens on no address is made by the opener's renderer and loads
// nothing, so the engine never works out its page settings. Once the opener writes into
// it (document.write, innerHTML, at once or later), its first paint of content reads
// those settings, and on 6.4 the whole program dies (every time; with or without a view,
// shown or not). A load that this side starts while the page is being taken over works
// them out (one started later does not); this one is refused before it goes anywhere,
// so it commits nothing, and the opener's document, what it wrote and its reach into the
// window stay. The price: an address that the opener's same script sends the window to
// at once is dropped by the engine for the load that is under way; one sent a moment
// later goes.
void CWebPage::SettleEmptyWindow()
{
    m_urlSettling = QUrl(QStringLiteral("data:text/plain,lumo-settle"));
    load(m_urlSettling);
}

void CWebPage::triggerAction(WebAction action, bool bChecked)
{
    // The engine asks for the source view's window of this page a moment later; that one
    // window, of the page shown now, is the user's, not the page's.
    if (action == ViewSource)
        m_urlSourceView = QUrl(QStringLiteral("view-source:") + url().toString());
    QWebEnginePage::triggerAction(action, bChecked);
}

bool CWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool bIsMainFrame)
{
    // Only a page of the program's own reaches its commands, and only by the user's click.
    const QLatin1String programScheme(kProgramScheme);
    if (m_programLinkHandler && type == NavigationTypeLinkClicked && bIsMainFrame && url.scheme() == programScheme
        && this->url().scheme() == programScheme && m_programLinkHandler(url))
        return false;
    if (!m_urlSettling.isEmpty() && bIsMainFrame && url == m_urlSettling) {
        m_urlSettling.clear();
        return false;
    }
    if (IsProgramPage(url) && !MayShowProgramPage(type, bIsMainFrame)) {
        emit programPageRefused(url);
        return false;
    }
    if (IsEngineScheme(url.scheme()))
        return QWebEnginePage::acceptNavigationRequest(url, type, bIsMainFrame);
    // Accepting would let the engine hand the address to the desktop itself.
    if (type == NavigationTypeLinkClicked && bIsMainFrame)
        emit externalLinkClicked(url);
    return false;
}

void CWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& strMessage)
{
    if (!m_pDialogHost)
        return QWebEnginePage::javaScriptAlert(securityOrigin, strMessage);
    m_pDialogHost->Run(CPageDialogHost::Kind::Alert, securityOrigin, strMessage, QString(), nullptr);
}

bool CWebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& strMessage)
{
    if (!m_pDialogHost)
        return QWebEnginePage::javaScriptConfirm(securityOrigin, strMessage);
    return m_pDialogHost->Run(CPageDialogHost::Kind::Confirm, securityOrigin, strMessage, QString(), nullptr);
}

bool CWebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& strMessage, const QString& strDefault,
                                QString* pResult)
{
    if (!m_pDialogHost)
        return QWebEnginePage::javaScriptPrompt(securityOrigin, strMessage, strDefault, pResult);
    return m_pDialogHost->Run(CPageDialogHost::Kind::Prompt, securityOrigin, strMessage, strDefault, pResult);
}

void CWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& strMessage, int nLine,
                                        const QString& strSource)
{
    if (level == InfoMessageLevel && strMessage.startsWith(kPopupRefusedNote)) {
        const QString strRest = strMessage.mid(kPopupRefusedNote.size());
        if (strRest.isEmpty() || strRest.startsWith(QLatin1Char(' '))) {
            emit popupBlocked(QUrl(strRest.trimmed(), QUrl::StrictMode));
            return;
        }
    }
    QWebEnginePage::javaScriptConsoleMessage(level, strMessage, nLine, strSource);
}
