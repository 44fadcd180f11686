#include "view/LumoView.h"

#include <QPointer>

#include "app/LumoDoc.h"
#include "frame/MainFrm.h"
#include "platform/framework/WinApp.h"
#include "tabs/ViewManager.h"

CLumoView::CLumoView()
{
    OnCommand(ID_GO_BACK, &CLumoView::GoBack);
    OnCommand(ID_GO_FORWARD, &CLumoView::GoForward);
    OnCommand(ID_GO_START_PAGE, &CLumoView::GoHome);
    OnCommand(ID_VIEW_REFRESH, &CLumoView::Refresh);
    OnCommand(ID_VIEW_STOP, &CLumoView::Stop);
    OnCommand(ID_GO_SEARCH_THE_WEB, &CLumoView::GoSearch);
    OnCommand(ID_FILE_PRINT, &CLumoView::OnFilePrint);
    theViewManager.AddView(QString(), this);
}

CLumoView::~CLumoView()
{
    theViewManager.RemoveView(this);
}

CLumoDoc* CLumoView::GetDocument() const
{
    auto* pDoc = dynamic_cast<CLumoDoc*>(CView::GetDocument());
    Q_ASSERT(!CView::GetDocument() || pDoc);
    return pDoc;
}

bool CLumoView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.wndClass = AfxRegisterWndClass(0, false, false, false);
    return CHtmlView::PreCreateWindow(cs);
}

void CLumoView::OnInitialUpdate()
{
    CHtmlView::OnInitialUpdate();
    auto* pMainFrame = static_cast<CMainFrame*>(AfxGetMainWnd());
    const QString strURL = pMainFrame ? pMainFrame->m_strNextURL : QString();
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
    QPointer<CMainFrame> pMainFrame = static_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pMainFrame)
        return;
    const QString strUsersNextURL = pMainFrame->m_strNextURL;
    pMainFrame->m_strNextURL = urlRequested.toString();
    pMainFrame->SendCommand(ID_FILE_NEW);
    if (pMainFrame)
        pMainFrame->m_strNextURL = strUsersNextURL;
}
