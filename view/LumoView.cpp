#include "view/LumoView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <utility>
#include <QWebEngineView>

#include "app/LumoDoc.h"
#include "browser/AddressOrSearch.h"
#include "browser/BrowserProfile.h"
#include "browser/BrowserSettings.h"
#include "browser/BuiltinPages.h"
#include "browser/DownloadHandler.h"
#include "browser/NewWindowAddress.h"
#include "browser/PageContextMenu.h"
#include "browser/PageDialogs.h"
#include "browser/History.h"
#include "browser/PageRecorder.h"
#include "browser/TypedUrlHistory.h"
#include "platform/bars/ComboBoxEx.h"
#include "controls/HyperLink.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/web/WebPage.h"
#include "platform/framework/MDIChildWnd.h"
#include "res/AppIcons.h"
#include "res/StringTable.h"
#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"
#include "platform/web/DesktopNotifications.h"
#include "view/FindBar.h"
#include "browser/PageErrors.h"
#include "text/Trace.h"
#include "view/FrameBars.h"
#include "view/PageFullScreen.h"
#include "view/PermissionBar.h"
#include "view/PageLoadState.h"
#include "view/SiteLine.h"
#include "view/ZoomSteps.h"

CLumoView::CLumoView()
{
    OnCommand(ID_GO_BACK, &CLumoView::GoBack);
    OnCommand(ID_GO_FORWARD, &CLumoView::GoForward);
    OnCommand(ID_GO_START_PAGE, &CLumoView::GoHome);
    OnCommand(ID_VIEW_REFRESH, &CLumoView::OnRefresh);
    OnCommand(ID_VIEW_STOP, &CLumoView::Stop);
    OnCommand(ID_GO_SEARCH_THE_WEB, &CLumoView::GoSearch);
    OnCommand(ID_FILE_PRINT, &CLumoView::OnFilePrint);
    // The page has no file of its own to save back to, so Save asks for one as Save As does.
    OnCommand(ID_FILE_SAVE, &CLumoView::OnFileSave);
    OnCommand(ID_FILE_SAVE_AS, &CLumoView::OnFileSave);
    // Reached by keys only.
    OnCommand(ID_EDIT_FIND, &CLumoView::OnEditFind);
    OnCommand(ID_VIEW_ZOOM_IN, &CLumoView::OnZoomIn);
    OnCommand(ID_VIEW_ZOOM_OUT, &CLumoView::OnZoomOut);
    OnCommand(ID_VIEW_ZOOM_RESET, &CLumoView::OnZoomReset);
    theViewManager.AddView(QString(), this);
}

CLumoView::~CLumoView()
{
    // A page in full screen lives in a window of its own until it is back.
    if (m_pFullScreen)
        m_pFullScreen->ReturnNow();
    theViewManager.RemoveView(this);
}

CLumoDoc* CLumoView::GetDocument() const
{
    auto* pDoc = dynamic_cast<CLumoDoc*>(CView::GetDocument());
    Q_ASSERT(!CView::GetDocument() || pDoc);
    return pDoc;
}

void CLumoView::OnCreate()
{
    BrowserProfile();
    CHtmlView::OnCreate();
    if (!Browser())
        return;
    UsePageContextMenu(Browser(), [this](QMenu* pMenu) {
        // The commands of the window the menu belongs to, as their keys give them.
        for (const auto& [nText, nCommand] : {std::pair{IDS_FAVORITE_ADD_MENU, ID_FAVORITES_ADD},
                                              std::pair{IDS_FAVORITE_ORGANIZE_MENU, ID_FAVORITES_ORGANIZE}}) {
            pMenu->addAction(ResourceString(nText), this, [this, nCommand = nCommand] {
                if (CMDIFrameWnd* pMainFrame = AfxGetMainWnd()) {
                    if (CMDIChildWnd* pChild = GetParentFrame())
                        pMainFrame->MDIActivate(pChild);
                    pMainFrame->SendCommand(nCommand);
                }
            });
        }
    });
    if (auto* pPage = qobject_cast<CWebPage*>(Browser()->page()))
        pPage->SetDialogHost(new CPageDialogs(pPage));
    connect(Browser(), &QWebEngineView::loadFinished, this, &CLumoView::OnLoadFinished);
    if (CHistory* pHistory = CHistory::Shared())
        new CPageRecorder(Browser()->page(), pHistory);
    m_pLoadState = new CPageLoadState(Browser()->page());
    // The tab shows the page's icon and whether it loads; the strip paints both.
    connect(m_pLoadState, &CPageLoadState::changed, this, [] { theWindowTabCtrl.Invalidate(); });
    connect(Browser(), &QWebEngineView::iconChanged, this, &CLumoView::OnIconChanged);
    m_pFindBar = new CFindBar(Browser(), this);
    m_pTopBars = new CFrameBars(this);
    m_pSiteLine = new CSiteLine(Browser(), m_pTopBars);
    m_pTopBars->AddBar(m_pSiteLine, CFrameBars::SiteLinePlace);
    // The user's click opens the refused window once, by the road of every new window.
    connect(m_pSiteLine, &CSiteLine::blockedWindowChosen, this, [](const QUrl& url) {
        if (CMDIFrameWnd* pMainFrame = AfxGetMainWnd())
            pMainFrame->OpenWindowAt(url.toString(QUrl::FullyEncoded), true);
    });
    m_pPermissionBar = new CPermissionBar(Browser()->page(), this);
    m_pTopBars->AddBar(m_pPermissionBar, CFrameBars::PermissionPlace);
    m_pFullScreen = new CPageFullScreen(Browser());
    m_pPageErrors = new CPageErrors(Browser()->page());
    connect(CDownloadHandler::Install(Browser()->page()->profile()), &CDownloadHandler::requested, this,
            &CLumoView::OnDownloadRequested);
    if (auto* pLayout = qobject_cast<QBoxLayout*>(layout())) {
        pLayout->insertWidget(0, m_pTopBars);
        pLayout->addWidget(m_pFindBar);
    }
    static bool s_bNotificationsHeard = false;
    if (CDesktopNotifications* pNotifications = CDesktopNotifications::Instance(); pNotifications && !s_bNotificationsHeard) {
        s_bNotificationsHeard = true;
        connect(pNotifications, &CDesktopNotifications::clicked, pNotifications, &CLumoView::BringToFrontFor);
    }
}

// A click on a page's desktop notification brings a window of that page's origin to the
// front: the active one if it is of that origin, else the first that is.
void CLumoView::BringToFrontFor(const QUrl& origin)
{
    CMDIFrameWnd* pMainFrame = AfxGetMainWnd();
    if (!pMainFrame)
        return;
    const auto isFrom = [&origin](const CLumoView* pView) {
        const QUrl url = pView->Browser() ? pView->Browser()->url() : QUrl();
        return url.scheme() == origin.scheme() && url.host() == origin.host() && url.port() == origin.port();
    };
    CLumoView* pChosen = nullptr;
    for (CLumoView* pView : std::as_const(theViewManager.m_apViews)) {
        if (!isFrom(pView))
            continue;
        if (!pChosen || pView->GetParentFrame() == pMainFrame->MDIGetActive())
            pChosen = pView;
    }
    if (!pChosen)
        return;
    if (pMainFrame->isMinimized())
        pMainFrame->showNormal();
    pMainFrame->MDIActivate(pChosen->GetParentFrame());
    pMainFrame->raise();
    pMainFrame->activateWindow();
}

// Esc stops a page that loads; a page at rest gets the key itself (to close its own
// pop-ups and the like), so the window's key gives way to it.
bool CLumoView::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ShortcutOverride) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Escape && pKey->modifiers() == Qt::NoModifier && m_pLoadState
            && !m_pLoadState->IsLoading()) {
            pEvent->accept();
            return true;
        }
    }
    return CHtmlView::event(pEvent);
}

QString CLumoView::HomePage() const
{
    return CBrowserSettings::HomePage();
}

QString CLumoView::SearchPage() const
{
    return CBrowserSettings::SearchPage();
}

// Words that are no address go to the search page rather than to an error.
QUrl CLumoView::AddressFor(const QString& strText) const
{
    return AddressOrSearch(strText, SearchPage());
}

void CLumoView::OnNavigate2(const QString& strText, const QUrl& url)
{
    // Words for the search page are no address to offer again.
    const QString* pEntry = CComboBoxEx::UserEntry();
    m_strTypedAddress = pEntry && *pEntry == strText && url.isValid() && !IsSearchText(strText) ? strText : QString();
}

// The window's icon is the page's, and the document's own while the page has none.
void CLumoView::OnIconChanged(const QIcon& icon)
{
    if (CMDIChildWnd* pFrame = GetParentFrame())
        pFrame->setWindowIcon(icon.isNull() ? AppIcon(IDR_LUMOTYPE) : icon);
    theWindowTabCtrl.Invalidate();
}

void CLumoView::OnLoadFinished(bool bOk)
{
    const QString strTyped = std::exchange(m_strTypedAddress, QString());
    if (bOk && !strTyped.isEmpty())
        CTypedUrlHistory::Record(strTyped);
}

bool CLumoView::MayPageOpenWindow(const QUrl& urlRequested) const
{
    return MayPageOpenWindowAt(urlRequested);
}

// The notice offers what the site line offers, for as long as it shows: a click on
// either opens that one window once, and takes the other's offer with it.
void CLumoView::OnPopupBlocked(const QUrl& url)
{
    CMDIFrameWnd* pMainFrame = AfxGetMainWnd();
    if (!m_pSiteLine || !pMainFrame || !m_pSiteLine->OfferBlockedWindow(url)) {
        ShowPopupBlocked();
        return;
    }
    pMainFrame->ShowClickableNotice(ResourceString(IDS_POPUP_BLOCKED), ResourceString(IDS_OPEN_BLOCKED_WINDOW_HOW),
                                    [pSiteLine = QPointer<CSiteLine>(m_pSiteLine), url] {
                                        if (pSiteLine)
                                            pSiteLine->OpenOfferedWindow(url);
                                    });
}

bool CLumoView::focusNextPrevChild(bool bNext)
{
    const QWidget* pFocus = QApplication::focusWidget();
    CMDIFrameWnd* pMainFrame = AfxGetMainWnd();
    if (!Browser() || !pMainFrame || !pFocus || !(Browser() == pFocus || Browser()->isAncestorOf(pFocus)))
        return CHtmlView::focusNextPrevChild(bNext);
    pMainFrame->SendCommand(bNext ? ID_NEXT_PANE : ID_PREV_PANE);
    return true;
}

bool CLumoView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.wndClass = AfxRegisterWndClass(0, false, false, false);
    return CHtmlView::PreCreateWindow(cs);
}

// A window opened on a file shows that file, and its tab names it by its path; every
// other window loads the pending address and is named after it.
void CLumoView::OnInitialUpdate()
{
    CHtmlView::OnInitialUpdate();
    const CLumoDoc* pDoc = GetDocument();
    if (pDoc && !pDoc->GetPathName().isEmpty()) {
        const QString& strPath = pDoc->GetPathName();
        Navigate2(QUrl::fromLocalFile(strPath).toString(QUrl::FullyEncoded), 0, QString(), QString(), QByteArray());
        theViewManager.SetViewName(strPath, this);
        return;
    }
    CMDIFrameWnd* pMainFrame = AfxGetMainWnd();
    const QString strURL = pMainFrame ? pMainFrame->PendingAddress() : QString();
    // A window a page asked for takes over the engine's page for it, so the opener and
    // a posted form's body survive; m_strNextURL then holds that page's address.
    if (!AdoptNewWindowRequest())
        Navigate2(strURL, 0, QString(), QString(), QByteArray());
    theViewManager.SetViewName(strURL, this);
}

void CLumoView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
    theViewManager.OnActivateView(bActivate, this);
    CHtmlView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// The engine paints the page.
void CLumoView::OnDraw(QPainter*)
{
    GetDocument();
}

void CLumoView::OnTitleChange(const QString& strTitle)
{
    if (CLumoDoc* pDoc = GetDocument())
        pDoc->SetTitle(strTitle);
}

// A window that a page asks for is opened as every browser window is: through the
// pending address and New, so it gets its own tab named after its first address. The
// page's address is no choice of the user's: afterwards the pending address is the
// user's again, and the next Ctrl+N opens that, not the page's address.
void CLumoView::OnNewWindow(const QUrl& urlRequested)
{
    if (CMDIFrameWnd* pMainFrame = AfxGetMainWnd())
        pMainFrame->OpenWindowAt(urlRequested.toString(), true);
}

void CLumoView::OnFileSave()
{
    if (Browser())
        CDownloadHandler::SavePage(window(), Browser()->page());
}

// A window that was opened for an address that turned out to be a download (a PDF sent
// as an attachment, a file behind a target=_blank link) never shows anything: once the
// download is asked for, saved or not, the empty window goes.
void CLumoView::OnDownloadRequested(QWebEnginePage* pPage)
{
    if (!Browser() || pPage != Browser()->page())
        return;
    const QUrl url = pPage->url();
    if (pPage->history()->count() > 0 || !(url.isEmpty() || url == QUrl(QStringLiteral("about:blank"))))
        return;
    AfxTrace("%s", "A window that only brought a download closes\n");
    const QPointer<CMDIChildWnd> pFrame = GetParentFrame();
    QTimer::singleShot(0, pFrame, [pFrame] {
        if (pFrame)
            pFrame->close();
    });
}

// On an error page the page it stands for loads again; reloading would show the error.
void CLumoView::OnRefresh()
{
    if (!m_pPageErrors || !m_pPageErrors->ReloadFailed())
        Refresh();
}

void CLumoView::OnEditFind()
{
    if (m_pFindBar)
        m_pFindBar->Open();
}

void CLumoView::OnZoomIn()
{
    if (Browser())
        Browser()->setZoomFactor(NextZoomFactor(Browser()->zoomFactor(), true));
}

void CLumoView::OnZoomOut()
{
    if (Browser())
        Browser()->setZoomFactor(NextZoomFactor(Browser()->zoomFactor(), false));
}

void CLumoView::OnZoomReset()
{
    if (Browser())
        Browser()->setZoomFactor(1.0);
}

// Such a link goes where a hyperlink's click goes: to the program the desktop has for
// it, with the same words when there is none.
void CLumoView::OnExternalLink(const QUrl& url)
{
    const UINT nCode = CHyperLink::OpenAddress(url.toString(QUrl::FullyEncoded), SW_SHOW);
    if (IsOpenSuccess(nCode))
        return;
    QApplication::beep();
    CHyperLink::ShowOpenError(nCode);
}

bool CLumoView::OnProgramLink(const QUrl& url)
{
    const UINT nCommand = CBuiltinPages::CommandOf(url);
    if (!nCommand)
        return false;
    // Out of the engine's call first: the command may show a window.
    QTimer::singleShot(0, this, [nCommand] {
        if (CMDIFrameWnd* pFrame = AfxGetMainWnd())
            pFrame->SendCommand(nCommand);
    });
    return true;
}

void CLumoView::GoSearch()
{
    Navigate2(SearchStartText(SearchPage()));
}
