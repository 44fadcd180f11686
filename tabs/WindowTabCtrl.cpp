#include "tabs/WindowTabCtrl.h"

#include <QFontDatabase>
#include <QScopedValueRollback>
#include <QWebEngineView>

#include "text/FaultInjection.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/WinApp.h"
#include "tabs/TabStripBar.h"
#include "tabs/ViewManager.h"
#include "view/LumoView.h"

namespace {
constexpr int kTabWidth = 140;
constexpr int kTabGap = 4;
}  // namespace

CWindowTabCtrl::CWindowTabCtrl() = default;

// The window goes with the main window; the object only forgets it.
CWindowTabCtrl::~CWindowTabCtrl() = default;

bool CWindowTabCtrl::Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    if (CFaultInjection::ShouldFail(FaultPoint::TabCtrlCreate))
        return false;
    auto* pWindow = new CTabStripBar(this, dwStyle, rect.size(), pParentWnd);
    pWindow->setObjectName(QStringLiteral("WindowTabCtrl%1").arg(nID));
    pWindow->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    pWindow->setGeometry(rect);
    pWindow->setVisible(dwStyle & WS_VISIBLE);
    // Only a change the user makes arrives here: the program's own go through
    // SetCurSel, InsertItem and DeleteItem, which hold it back.
    connect(pWindow, &QTabBar::currentChanged, this, [this] {
        if (!m_bSettingSelection)
            OnSelChange();
    });
    m_pWindow = pWindow;
    return true;
}

bool CWindowTabCtrl::HasWindow() const
{
    return !m_pWindow.isNull();
}

CTabStripBar* CWindowTabCtrl::Window() const
{
    return m_pWindow.data();
}

int CWindowTabCtrl::GetItemCount() const
{
    return m_pWindow ? m_pWindow->count() : 0;
}

CLumoView* CWindowTabCtrl::GetItemData(int nItem) const
{
    if (!m_pWindow || nItem < 0 || nItem >= m_pWindow->count())
        return nullptr;
    return m_pWindow->ViewAt(nItem);
}

// The first tab becomes the current one as it is inserted; that is no choice of the user.
bool CWindowTabCtrl::InsertItem(int nItem, const QString& strText, CLumoView* pView)
{
    if (!m_pWindow)
        return false;
    QScopedValueRollback<bool> guard(m_bSettingSelection, true);
    m_pWindow->InsertTab(nItem, strText, pView);
    return true;
}

// Deleting the current tab makes the tab bar pick a neighbour; the window that becomes
// active next selects its own tab anyway.
bool CWindowTabCtrl::DeleteItem(int nItem)
{
    if (!m_pWindow || nItem < 0 || nItem >= m_pWindow->count())
        return false;
    QScopedValueRollback<bool> guard(m_bSettingSelection, true);
    m_pWindow->RemoveTab(nItem);
    return true;
}

bool CWindowTabCtrl::SetItem(int nItem, const QString& strText, CLumoView* pView)
{
    if (!m_pWindow || nItem < 0 || nItem >= m_pWindow->count())
        return false;
    m_pWindow->SetTab(nItem, strText, pView);
    return true;
}

int CWindowTabCtrl::SetCurSel(int nItem)
{
    if (!m_pWindow)
        return -1;
    const int nPrevious = m_pWindow->currentIndex();
    QScopedValueRollback<bool> guard(m_bSettingSelection, true);
    m_pWindow->setCurrentIndex(nItem);
    return nPrevious;
}

int CWindowTabCtrl::GetCurSel() const
{
    return m_pWindow ? m_pWindow->currentIndex() : -1;
}

void CWindowTabCtrl::Invalidate(bool)
{
    if (m_pWindow)
        m_pWindow->update();
}

int CWindowTabCtrl::TabWidth(int nClientWidth, int nViews)
{
    if ((kTabWidth + kTabGap) * nViews > nClientWidth)
        return nClientWidth / nViews - kTabGap;
    return kTabWidth;
}

// Counts the registered views, not the tabs: a view registered before the strip had a
// window takes its share of the width too.
void CWindowTabCtrl::ResizeTabs()
{
    if (!m_pWindow)
        return;
    const QRect client = m_pWindow->contentsRect();
    m_pWindow->SetTabSize(QSize(TabWidth(client.width(), theViewManager.GetCount()), client.height()));
}

void CWindowTabCtrl::OnSize()
{
    ResizeTabs();
}

// With no tab selected there is no view, and so no window, to act on. A change made
// with the arrow keys in the strip leaves the focus there, so the user can go on along it.
void CWindowTabCtrl::OnSelChange()
{
    CLumoView* pView = GetItemData(GetCurSel());
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    const bool bKeyboard = m_pWindow && m_pWindow->hasFocus();
    if (pView && pMainWnd)
        pMainWnd->MDIActivate(pView->GetParentFrame());
    if (bKeyboard && m_pWindow)
        m_pWindow->setFocus(Qt::OtherFocusReason);
}

void CWindowTabCtrl::OnEnter()
{
    CLumoView* pView = GetItemData(GetCurSel());
    if (pView && pView->Browser())
        pView->Browser()->setFocus(Qt::OtherFocusReason);
}

// The tab under the pointer does not matter: the first click of a double-click on a tab
// has already selected it.
void CWindowTabCtrl::OnLButtonDblClk()
{
    CLumoView* pView = GetItemData(GetCurSel());
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    if (pView && pMainWnd)
        pMainWnd->MDIMaximize(pView->GetParentFrame());
}

// Closed as its caption's close button closes it: the document goes with its last window.
void CWindowTabCtrl::OnMButtonUp(int nItem)
{
    if (CLumoView* pView = GetItemData(nItem)) {
        if (CMDIChildWnd* pFrame = pView->GetParentFrame())
            pFrame->close();
    }
}
