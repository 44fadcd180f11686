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

    // The pages that Home and Search go to: settings in the store, built-in pages unless
    // the user names others.
    // The built-in pages that stand in for an empty or missing setting.
    static constexpr const char* kDefaultHomePage = "qrc:/res/pages/home.html";
    static constexpr const char* kDefaultSearchPage = "qrc:/res/pages/search.html";
    static QString HomePage();
    static QString SearchPage();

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
    void OnCoveredChanged(bool bCovered) override;
    virtual void OnTitleChange(const QString& strTitle) { Q_UNUSED(strTitle); }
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

private:
    void OnPageWindowRequest(QWebEngineNewWindowRequest& request);
    void ShowPopupBlocked();
    void ShowBadAddress(const QString& strText);
    void SavePage();
    // The first load after an address the user entered in the address box: on success
    // the address joins the typed-address history.
    void OnLoadFinished(bool bOk);

    QWebEngineView* m_pBrowser = nullptr;
    bool m_bPrinting = false;
    QString m_strTypedAddress;
    // The request of the OnNewWindow that is running now, if any.
    static QWebEngineNewWindowRequest* s_pNewWindowRequest;
    // How long the status bar says that a popup was blocked.
    static constexpr int kPopupNoticeMs = 5000;
};
