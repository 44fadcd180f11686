// The view of every browser window: one web page. It loads the main window's pending
// address once, names its tab after it, and turns page titles into the document's title.
#pragma once

#include "platform/web/HtmlView.h"

class CFindBar;
class CFrameBars;
class CLumoDoc;
class CSiteLine;
class CPageLoadState;
class CPageErrors;
class QWebEnginePage;
class CPageFullScreen;
class CPermissionBar;

class CLumoView : public CHtmlView {
    Q_OBJECT
public:
    CLumoView();
    ~CLumoView() override;

    CLumoDoc* GetDocument() const;

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(QPainter* pDC) override;

    // Null while the view has no page.
    CPageLoadState* LoadState() const { return m_pLoadState; }
    CFindBar* FindBar() const { return m_pFindBar; }
    // The Search button: the search page without words.
    void GoSearch();
    // The bars above the page; others add theirs with CFrameBars::AddBar.
    CFrameBars* TopBars() const { return m_pTopBars; }
    CSiteLine* SiteLine() const { return m_pSiteLine; }
    CPermissionBar* PermissionBar() const { return m_pPermissionBar; }
    CPageFullScreen* PageFullScreen() const { return m_pFullScreen; }

    static void BringToFrontFor(const QUrl& origin);

protected:
    void OnCreate() override;
    bool event(QEvent* pEvent) override;
    // Tab past the page's last element (Shift+Tab before its first) goes on to the main
    // window's controls, where the pane keys go, rather than round the page again.
    bool focusNextPrevChild(bool bNext) override;
    QString HomePage() const override;
    QString SearchPage() const override;
    QUrl AddressFor(const QString& strText) const override;
    void OnNavigate2(const QString& strText, const QUrl& url) override;
    bool MayPageOpenWindow(const QUrl& urlRequested) const override;
    void OnTitleChange(const QString& strTitle) override;
    void OnNewWindow(const QUrl& urlRequested) override;
    void OnExternalLink(const QUrl& url) override;
    void OnPopupBlocked(const QUrl& url) override;
    bool OnProgramLink(const QUrl& url) override;

private:
    void OnFileSave();
    // The first load after an address the user entered in the address box: on success
    // the address joins the typed-address history.
    void OnLoadFinished(bool bOk);
    void OnRefresh();
    void OnDownloadRequested(QWebEnginePage* pPage);
    void OnIconChanged(const QIcon& icon);
    void OnEditFind();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomReset();

    CPageLoadState* m_pLoadState = nullptr;
    CFindBar* m_pFindBar = nullptr;
    CFrameBars* m_pTopBars = nullptr;
    CSiteLine* m_pSiteLine = nullptr;
    CPermissionBar* m_pPermissionBar = nullptr;
    CPageFullScreen* m_pFullScreen = nullptr;
    CPageErrors* m_pPageErrors = nullptr;
    QString m_strTypedAddress;
};
