#include "platform/framework/View.h"

#include <QPainter>

#include "platform/framework/Document.h"
#include "platform/framework/MDIChildWnd.h"

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* pParent = parentWidget(); pParent; pParent = pParent->parentWidget()) {
        if (auto* pFrame = qobject_cast<CMDIChildWnd*>(pParent))
            return pFrame;
    }
    return nullptr;
}

bool CView::Create(QWidget* pParent)
{
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE;
    if (!PreCreateWindow(cs))
        return false;
    setParent(pParent);
    if (cs.wndClass)
        ApplyWindowClass(this, *cs.wndClass);
    m_bCreated = true;
    OnCreate();
    return true;
}

bool CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.wndClass)
        cs.wndClass = AfxRegisterWndClass(0, true, true, false);
    return true;
}

void CView::SetCovered(bool bCovered)
{
    if (bCovered == m_bCovered)
        return;
    m_bCovered = bCovered;
    OnCoveredChanged(bCovered);
}

// The view that becomes active takes the keyboard focus, so typing goes to the page.
void CView::OnActivateView(bool bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this)
        setFocus(Qt::OtherFocusReason);
}

void CView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(&painter);
}
