// The page of every browser view. Addresses whose scheme the engine cannot show itself
// (mailto:, tel:, magnet: ...) never leave it on the engine's own account: the one the
// user clicked in the page is handed to the view, which opens it through the desktop;
// every other such navigation is refused. The page's alert(), confirm() and prompt() go
// to the dialog host the program gives it, and a window.open() that the engine refused is
// reported, so the user learns that a popup was blocked.
#pragma once

#include <QWebEnginePage>
#include <functional>

class CPageDialogHost;

class CWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    CWebPage(QWebEngineProfile* pProfile, QObject* pParent);

    // True for the schemes the engine shows in the page itself, the program's own
    // registered scheme among them.
    static bool IsEngineScheme(const QString& strScheme);
    // True for the program's own pages and resources (qrc:, lumo:).
    static bool IsProgramPage(const QUrl& url);

    // What answers the page's dialogs; null leaves them to the engine. The host must
    // live as long as the page (a child of it).
    CPageDialogHost* DialogHost() const { return m_pDialogHost; }
    void SetDialogHost(CPageDialogHost* pHost) { m_pDialogHost = pHost; }

    // True once for the source view that the user asked of this page (View Source), so
    // that this one window with a view-source: address may open; a page cannot ask for
    // one itself.
    bool TakeSourceViewRequest(const QUrl& url);

    // Called once this page has taken over a window that its opener made on no address
    // (about:blank), before anything shows it.
    void SettleEmptyWindow();

    void triggerAction(WebAction action, bool bChecked = false) override;

    // Takes a click on a link of one of the program's own pages to another of its
    // addresses: true when the program carried it out as a command, and the page stays.
    using ProgramLinkHandler = std::function<bool(const QUrl&)>;
    void SetProgramLinkHandler(ProgramLinkHandler handler) { m_programLinkHandler = std::move(handler); }

signals:
    // The user clicked a link of the main frame to an address of another scheme.
    void externalLinkClicked(const QUrl& url);
    // A script asked for a window without the user's click and got none; url is the
    // address it asked for (empty when it named none). The page itself can say so too,
    // so the address is only ever offered to the user, never opened unasked.
    void popupBlocked(const QUrl& url);
    // A web page tried to show one of the program's own pages, in a frame or by
    // navigating; it stays where it was.
    void programPageRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool bIsMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& strMessage) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& strMessage) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& strMessage, const QString& strDefault,
                          QString* pResult) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& strMessage, int nLine,
                                  const QString& strSource) override;

private:
    void WatchRefusedPopups();
    bool MayShowProgramPage(NavigationType type, bool bIsMainFrame) const;

    CPageDialogHost* m_pDialogHost = nullptr;
    QUrl m_urlSourceView;
    ProgramLinkHandler m_programLinkHandler;
    // The load that SettleEmptyWindow starts, refused when it asks to go.
    QUrl m_urlSettling;
};
