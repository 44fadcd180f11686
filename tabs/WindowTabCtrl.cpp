#include "tabs/WindowTabCtrl.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>

#include "platform/FaultInjection.h"
#include "platform/MDIFrameWnd.h"
#include "platform/WinApp.h"
#include "tabs/ViewManager.h"
#include "view/LumoView.h"

namespace {

constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;

// The strip's window: tabs of one size set from outside, drawn as push buttons with
// their labels on the left, and the resize and double-click events handed to the owner.
class CTabStripWidget : public QTabBar {
public:
    CTabStripWidget(CWindowTabCtrl* pOwner, DWORD dwStyle, QWidget* pParent)
        : QTabBar(pParent), m_pOwner(pOwner), m_dwStyle(dwStyle)
    {
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideRight);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetTabSize(const QSize& size)
    {
        m_tabSize = size;
        // Any change of the elide mode makes the bar lay its tabs out anew.
        setElideMode(Qt::ElideNone);
        setElideMode(Qt::ElideRight);
        updateGeometry();
    }

protected:
    QSize tabSizeHint(int) const override
    {
        if (m_dwStyle & TCS_FIXEDWIDTH)
            return QSize(qMax(0, m_tabSize.width()), m_tabSize.height());
        return QTabBar::tabSizeHint(0);
    }
    QSize minimumTabSizeHint(int nIndex) const override { return tabSizeHint(nIndex); }
    QSize minimumSizeHint() const override { return QSize(0, m_tabSize.height()); }

    void paintEvent(QPaintEvent*) override
    {
        if (!(m_dwStyle & TCS_BUTTONS)) {
            QTabBar::paintEvent(nullptr);
            return;
        }
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i)
            PaintButtonTab(painter, i);
    }

    void resizeEvent(QResizeEvent* pEvent) override
    {
        QTabBar::resizeEvent(pEvent);
        m_pOwner->OnSize();
    }

    void mouseDoubleClickEvent(QMouseEvent* pEvent) override
    {
        m_pOwner->OnLButtonDblClk();
        QTabBar::mouseDoubleClickEvent(pEvent);
    }

private:
    void PaintButtonTab(QStylePainter& painter, int nIndex)
    {
        const QRect rect = tabRect(nIndex);
        if (rect.width() <= 0)
            return;
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        if (nIndex == currentIndex())
            option.state |= QStyle::State_Sunken | QStyle::State_On;
        else
            option.state |= QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
        const int nMargin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
        const QRect textRect = rect.adjusted(nMargin, 0, -nMargin, 0);
        const Qt::Alignment align = Qt::AlignVCenter | ((m_dwStyle & TCS_FORCELABELLEFT) ? Qt::AlignLeft : Qt::AlignHCenter);
        const QString strText = fontMetrics().elidedText(tabText(nIndex), Qt::ElideRight, textRect.width());
        painter.drawText(textRect, int(align) | Qt::TextSingleLine, strText);
    }

    CWindowTabCtrl* m_pOwner;
    DWORD m_dwStyle;
    QSize m_tabSize{140, 25};
};

}  // namespace

CWindowTabCtrl::CWindowTabCtrl() = default;

// The window goes with the main window; the object only forgets it.
CWindowTabCtrl::~CWindowTabCtrl() = default;

bool CWindowTabCtrl::Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    if (CFaultInjection::ShouldFail("tabctrl.create"))
        return false;
    auto* pWindow = new CTabStripWidget(this, dwStyle, pParentWnd);
    pWindow->setObjectName(QStringLiteral("WindowTabCtrl%1").arg(nID));
    pWindow->setGeometry(rect);
    pWindow->setVisible(dwStyle & WS_VISIBLE);
    pWindow->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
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

int CWindowTabCtrl::GetItemCount() const
{
    return m_pWindow ? m_pWindow->count() : 0;
}

CLumoView* CWindowTabCtrl::GetItemData(int nItem) const
{
    if (!m_pWindow || nItem < 0 || nItem >= m_pWindow->count())
        return nullptr;
    return static_cast<CLumoView*>(m_pWindow->tabData(nItem).value<void*>());
}

bool CWindowTabCtrl::InsertItem(int nItem, const QString& strText, CLumoView* pView)
{
    if (!m_pWindow)
        return false;
    QScopedValueRollback<bool> guard(m_bSettingSelection, true);
    const int nIndex = m_pWindow->insertTab(nItem, strText);
    m_pWindow->setTabData(nIndex, QVariant::fromValue(static_cast<void*>(pView)));
    return true;
}

bool CWindowTabCtrl::DeleteItem(int nItem)
{
    if (!m_pWindow || nItem < 0 || nItem >= m_pWindow->count())
        return false;
    QScopedValueRollback<bool> guard(m_bSettingSelection, true);
    m_pWindow->removeTab(nItem);
    return true;
}

bool CWindowTabCtrl::SetItem(int nItem, const QString& strText, CLumoView* pView)
{
    if (!m_pWindow || nItem < 0 || nItem >= m_pWindow->count())
        return false;
    m_pWindow->setTabText(nItem, strText);
    m_pWindow->setTabData(nItem, QVariant::fromValue(static_cast<void*>(pView)));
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
    int nWidth = 140;
    if (144 * nViews > nClientWidth)
        nWidth = nClientWidth / nViews - 4;
    return nWidth;
}

void CWindowTabCtrl::ResizeTabs()
{
    if (!m_pWindow)
        return;
    const QRect client = m_pWindow->contentsRect();
    const int nWidth = TabWidth(client.width(), theViewManager.GetCount());
    static_cast<CTabStripWidget*>(m_pWindow.data())->SetTabSize(QSize(nWidth, client.height()));
}

void CWindowTabCtrl::OnSize()
{
    ResizeTabs();
}

// With no tab selected there is no window to act on.
void CWindowTabCtrl::OnSelChange()
{
    CLumoView* pView = GetItemData(GetCurSel());
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    if (pView && pMainWnd)
        pMainWnd->MDIActivate(pView->GetParentFrame());
}

void CWindowTabCtrl::OnLButtonDblClk()
{
    CLumoView* pView = GetItemData(GetCurSel());
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    if (pView && pMainWnd)
        pMainWnd->MDIMaximize(pView->GetParentFrame());
}
