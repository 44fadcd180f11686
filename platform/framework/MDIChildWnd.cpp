#include "platform/framework/MDIChildWnd.h"

#include "platform/framework/Document.h"
#include "platform/framework/View.h"

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CMDIChildWnd::~CMDIChildWnd()
{
    // The view goes first, while the frame is still whole: its destructor reports to
    // those that keep track of views.
    delete m_pView;
    m_pView = nullptr;
}

bool CMDIChildWnd::LoadFrame(CView* pView)
{
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    if (!PreCreateWindow(cs))
        return false;
    m_dwStyle = cs.style;
    setWindowFlags(FrameWindowFlags(m_dwStyle, Qt::SubWindow));
    if (!pView->Create(this))
        return false;
    m_pView = pView;
    setWidget(pView);
    return true;
}

bool CMDIChildWnd::PreCreateWindow(CREATESTRUCT&)
{
    return true;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == SW_SHOWMAXIMIZED)
        showMaximized();
    else
        show();
    if (QMdiArea* pArea = mdiArea())
        pArea->setActiveSubWindow(this);
}

void CMDIChildWnd::DestroyWindow()
{
    delete this;
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    return m_pView ? m_pView->GetDocument() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (!(m_dwStyle & FWS_ADDTOTITLE))
        return;
    const CDocument* pDoc = GetActiveDocument();
    QString strTitle = pDoc ? pDoc->GetTitle() : QString();
    if (m_nWindow > 0)
        strTitle += QLatin1Char(':') + QString::number(m_nWindow);
    setWindowTitle(strTitle);
}
