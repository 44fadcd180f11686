#include "view/LumoView.h"

#include <QApplication>
#include <QUrl>

#include "app/LumoDoc.h"
#include "controls/HyperLink.h"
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
    auto* pMainFrame = static_cast<CMainFrame*>(AfxGetMainWnd());
    const QString strURL = pMainFrame ? pMainFrame->m_strNextURL : QString();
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
// pending address and New, so it gets its own tab named after its first address.
void CLumoView::OnNewWindow(const QUrl& urlRequested)
{
    auto* pMainFrame = static_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pMainFrame)
        return;
    pMainFrame->m_strNextURL = urlRequested.toString();
    pMainFrame->SendCommand(ID_FILE_NEW);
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
