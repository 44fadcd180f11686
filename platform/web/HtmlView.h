// A view that shows one web page through the web engine, with the browser's navigation
// operations, its title-change and new-window events, printing and saving of the page.
#pragma once

#include <QUrl>

#include "platform/framework/View.h"

class QWebEngineNewWindowRequest;
class QWebEngineView;

class CHtmlView : public CView {
    Q_OBJECT
public:
    CHtmlView();
    ~CHtmlView() override;

    // Text as a user types it: an address without a scheme is a web address, an absolute
    // path a local file, an empty text the empty page. Text that makes no address gives
    // an invalid URL.
    static QUrl UrlFromUserInput(const QString& strText);

    void Navigate2(const QString& strURL, DWORD dwFlags = 0, const QString& strTargetFrameName = QString(),
                   const QString& strHeaders = QString(), const QByteArray& postData = QByteArray());
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Refresh();
    void Stop();
    // The print dialog, then the page printed on the chosen printer.
    void OnFilePrint();

    QWebEngineView* Browser() const { return m_pBrowser; }
    QString GetLocationURL() const;

protected:
    void OnCreate() override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    bool event(QEvent* pEvent) override;
    void OnCoveredChanged(bool bCovered) override;
    // The pages that Home and Search go to. Without an override, the empty page.
    virtual QString HomePage() const { return QStringLiteral("about:blank"); }
    virtual QString SearchPage() const { return QStringLiteral("about:blank"); }
    // The address Navigate2 loads for strText; an invalid URL for text that is no address.
    // Without an override, the text read as a user types an address.
    virtual QUrl AddressFor(const QString& strText) const { return UrlFromUserInput(strText); }
    // Navigate2 was given strText and loads url for it (an invalid url when it shows the
    // bad-address page instead).
    virtual void OnNavigate2(const QString& strText, const QUrl& url) { Q_UNUSED(strText); Q_UNUSED(url); }
    virtual void OnTitleChange(const QString& strTitle) { Q_UNUSED(strTitle); }
    // Whether a page may have a window at urlRequested (the user's own View Source is
    // asked no one). Refused, the user is told that a popup was blocked. Without an
    // override every address may.
    virtual bool MayPageOpenWindow(const QUrl& urlRequested) const { Q_UNUSED(urlRequested); return true; }
    // The page asked for a new window for urlRequested (a target=_blank link, or a
    // window.open that a click allowed). Without an override nothing opens. An override
    // that makes a view while it runs lets that view adopt the request.
    virtual void OnNewWindow(const QUrl& urlRequested) { Q_UNUSED(urlRequested); }
    // While OnNewWindow of some view runs, the first view made takes over the page the
    // engine made for the request, instead of loading its address again: the opener
    // keeps its window.opener, a posted form arrives with its body. True when this view
    // took it; it is then no more to be had.
    bool AdoptNewWindowRequest();
    // The user clicked a link to an address that the engine cannot show (mailto: and
    // the like). Without an override nothing opens.
    virtual void OnExternalLink(const QUrl& url) { Q_UNUSED(url); }
    // A script's window for url was refused without a click. Without an override the
    // status bar's notice (ShowPopupBlocked) is all.
    virtual void OnPopupBlocked(const QUrl& url);
    // Tells the user, in the main frame's status line, that a popup was blocked.
    void ShowPopupBlocked();
    // A link of a built-in page to another address of the program's scheme; true when
    // the view carried it out itself and the page is to stay as it is.
    virtual bool OnProgramLink(const QUrl& url) { Q_UNUSED(url); return false; }

private:
    void OnPageWindowRequest(QWebEngineNewWindowRequest& request);
    void OnPagePrintRequested();
    bool IsPageWindowActive() const;
    bool IsPageDialogShowing() const;
    void RunWaitingPagePrint();
    static bool IsEmptyWindowAddress(const QUrl& url);
    void ShowBadAddress(const QString& strText);

    QWebEngineView* m_pBrowser = nullptr;
    bool m_bPrinting = false;
    // The page asked to be printed and waits for its window to be the active one.
    bool m_bPagePrintWaiting = false;
    // The request of the OnNewWindow that is running now, if any.
    static QWebEngineNewWindowRequest* s_pNewWindowRequest;
};
