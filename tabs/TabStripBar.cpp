#include "tabs/TabStripBar.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolTip>
#include <QWebEngineView>
#include <utility>

#include "tabs/TabToolTip.h"
#include "tabs/WindowTabCtrl.h"
#include "view/LumoView.h"
#include "view/PageLoadState.h"

CTabStripBar::CTabStripBar(CWindowTabCtrl* pOwner, DWORD dwStyle, const QSize& createdSize, QWidget* pParent)
    : QTabBar(pParent), m_pOwner(pOwner), m_dwStyle(dwStyle), m_createdSize(createdSize), m_tabSize(createdSize)
{
    setDrawBase(false);
    setExpanding(false);
    // The tab-size rule always fits the tabs into the strip; scroll arrows would only
    // take room from them.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    // Like the buttons of a bar, the strip never takes the focus from the page with a
    // click or Tab; F6 brings the keyboard here, where Left and Right go along the tabs.
    setFocusPolicy(Qt::NoFocus);
    // The band decides the strip's size; its tabs follow from that, never the reverse.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_spinTimer.setInterval(kSpinFrameMs);
    connect(&m_spinTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_spinClock.start();
}

int CTabStripBar::InsertTab(int nIndex, const QString& strText, CLumoView* pView)
{
    const int nInserted = insertTab(nIndex, strText);
    setTabData(nInserted, QVariant::fromValue(static_cast<void*>(pView)));
    return nInserted;
}

void CTabStripBar::SetTab(int nIndex, const QString& strText, CLumoView* pView)
{
    setTabText(nIndex, strText);
    setTabData(nIndex, QVariant::fromValue(static_cast<void*>(pView)));
}

void CTabStripBar::RemoveTab(int nIndex)
{
    removeTab(nIndex);
}

CLumoView* CTabStripBar::ViewAt(int nIndex) const
{
    return static_cast<CLumoView*>(tabData(nIndex).value<void*>());
}

void CTabStripBar::SetTabSize(const QSize& size)
{
    if (size == m_tabSize)
        return;
    m_tabSize = size;
    // QTabBar keeps the tab rectangles it last laid out and offers no call to lay them
    // out again; a change of the elide mode is one that does, at once when the bar is
    // shown and on the next look at a tab otherwise.
    setElideMode(Qt::ElideNone);
    setElideMode(Qt::ElideRight);
}

// A width below zero, from a strip narrower than four pixels a tab, is shown as tabs of
// no width: nothing is drawn for them and no click lands on them.
QSize CTabStripBar::tabSizeHint(int nIndex) const
{
    const int nHeight = m_tabSize.height();
    if (!(m_dwStyle & TCS_FIXEDWIDTH))
        return QSize(QTabBar::tabSizeHint(nIndex).width(), nHeight);
    return QSize(qMax(0, m_tabSize.width()), nHeight);
}

void CTabStripBar::paintEvent(QPaintEvent* pEvent)
{
    if (!(m_dwStyle & TCS_BUTTONS)) {
        QTabBar::paintEvent(pEvent);
        return;
    }
    QStylePainter painter(this);
    bool bLoading = false;
    for (int i = 0; i < count(); ++i) {
        PaintButtonTab(painter, i);
        bLoading = bLoading || IsTabLoading(i);
    }
    // The arc turns only while some tab loads; at rest the strip costs nothing.
    if (bLoading && !m_spinTimer.isActive())
        m_spinTimer.start();
    else if (!bLoading)
        m_spinTimer.stop();
}

void CTabStripBar::PaintButtonTab(QStylePainter& painter, int nIndex) const
{
    const QRect rect = tabRect(nIndex);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    // The selected tab is the button held down.
    if (nIndex == currentIndex())
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);
    if (nIndex == currentIndex() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect.adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    const int nMargin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    QRect textRect = rect.adjusted(nMargin, 0, -nMargin, 0);
    // The page's icon, or while it loads a turning arc, before the text; a tab too
    // narrow for it keeps its text alone.
    if (textRect.width() >= kIconSize + kIconGap) {
        const QRect iconRect(textRect.left(), rect.top() + (rect.height() - kIconSize) / 2, kIconSize, kIconSize);
        if (PaintTabIcon(painter, nIndex, iconRect))
            textRect.setLeft(iconRect.right() + 1 + kIconGap);
    }
    const Qt::Alignment horizontal = (m_dwStyle & TCS_FORCELABELLEFT) ? Qt::AlignLeft : Qt::AlignHCenter;
    const QString strText = fontMetrics().elidedText(tabText(nIndex), Qt::ElideRight, textRect.width());
    style()->drawItemText(&painter, textRect, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, palette(),
                          isEnabled(), strText, QPalette::ButtonText);
}

bool CTabStripBar::IsTabLoading(int nIndex) const
{
    const CLumoView* pView = ViewAt(nIndex);
    return pView && pView->LoadState() && pView->LoadState()->IsLoading();
}

bool CTabStripBar::PaintTabIcon(QPainter& painter, int nIndex, const QRect& iconRect) const
{
    if (IsTabLoading(nIndex)) {
        const int nAngle = int(m_spinClock.elapsed() * 360 / kSpinPeriodMs % 360);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(iconRect).adjusted(2, 2, -2, -2), -nAngle * 16, 270 * 16);
        painter.restore();
        return true;
    }
    const CLumoView* pView = ViewAt(nIndex);
    const QIcon icon = pView && pView->Browser() ? pView->Browser()->icon() : QIcon();
    if (icon.isNull())
        return false;
    icon.paint(&painter, iconRect);
    return true;
}

bool CTabStripBar::event(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QTabBar::event(pEvent);
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const int nIndex = tabAt(pHelp->pos());
    CLumoView* pView = ViewAt(nIndex);
    if (nIndex < 0 || !pView || !pView->Browser()) {
        QToolTip::hideText();
        pEvent->ignore();
        return true;
    }
    QToolTip::showText(pHelp->globalPos(), TabToolTip(pView->Browser()->title(), pView->GetLocationURL()), this,
                       tabRect(nIndex));
    return true;
}

void CTabStripBar::resizeEvent(QResizeEvent* pEvent)
{
    QTabBar::resizeEvent(pEvent);
    m_pOwner->OnSize();
}

void CTabStripBar::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        m_pOwner->OnLButtonDblClk();
    QTabBar::mouseDoubleClickEvent(pEvent);
}

void CTabStripBar::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        m_pOwner->OnEnter();
        return;
    }
    QTabBar::keyPressEvent(pEvent);
}

void CTabStripBar::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::MiddleButton) {
        m_nMiddlePressed = tabAt(pEvent->position().toPoint());
        pEvent->accept();
        return;
    }
    QTabBar::mousePressEvent(pEvent);
}

// Only a press and release on the same tab close it, so a press moved off the tab
// lets the user change his mind.
void CTabStripBar::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::MiddleButton) {
        const int nPressed = std::exchange(m_nMiddlePressed, -1);
        if (nPressed >= 0 && nPressed == tabAt(pEvent->position().toPoint()))
            m_pOwner->OnMButtonUp(nPressed);
        pEvent->accept();
        return;
    }
    QTabBar::mouseReleaseEvent(pEvent);
}
