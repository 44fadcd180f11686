#include "platform/framework/ChildPlacer.h"

#include <algorithm>

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include "platform/framework/ChildPlacement.h"

CChildPlacer::CChildPlacer(QWidget* pFrameWnd, QMdiArea* pArea)
    : QObject(pArea), m_pFrameWnd(pFrameWnd), m_pArea(pArea)
{
    pArea->viewport()->installEventFilter(this);
}

// Before the main window is shown the area has no size; the screen it will fill stands
// in for it until it has.
QSize CChildPlacer::ClientSize() const
{
    if (!m_pFrameWnd->isVisible() && m_pFrameWnd->screen())
        return m_pFrameWnd->screen()->availableGeometry().size() * 4 / 5;
    return m_pArea->viewport()->size();
}

// One caption's height and a little more, as desktop users know the staircase.
int CChildPlacer::Step(QMdiSubWindow* pChild) const
{
    return pChild->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, pChild) + 4;
}

void CChildPlacer::PlaceNew(QMdiSubWindow* pChild)
{
    const int nBefore = int(m_pArea->subWindowList().size()) - 1;
    const QRect rect = ChildPlacement(ClientSize(), Step(pChild), nBefore);
    pChild->setGeometry(rect);
    if (m_pFrameWnd->isVisible())
        m_provisional.clear();
    else
        m_provisional.append({pChild, nBefore, rect});
}

// QMdiArea's own cascade sizes each window to its size hint, which for a browser view
// is a postage stamp; the staircase gives every window the size a new one gets.
void CChildPlacer::Cascade()
{
    m_provisional.clear();
    QList<QMdiSubWindow*> windows = m_pArea->subWindowList(QMdiArea::StackingOrder);
    windows.erase(std::remove_if(windows.begin(), windows.end(), [](QMdiSubWindow* p) { return p->isMinimized(); }),
                  windows.end());
    const QSize client = m_pArea->viewport()->size();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* pChild = windows.at(i);
        if (pChild->isMaximized())
            pChild->showNormal();
        pChild->setGeometry(ChildPlacement(client, Step(pChild), i));
        pChild->raise();
    }
}

void CChildPlacer::PlaceAgain()
{
    const QSize client = m_pArea->viewport()->size();
    for (Provisional& entry : m_provisional) {
        if (!entry.pChild || entry.pChild->geometry() != entry.rect || entry.pChild->isMaximized()
            || entry.pChild->isMinimized())
            continue;
        entry.rect = ChildPlacement(client, Step(entry.pChild), entry.nIndex);
        entry.pChild->setGeometry(entry.rect);
    }
}

bool CChildPlacer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Resize && !m_provisional.isEmpty() && m_pFrameWnd->isVisible())
        PlaceAgain();
    return QObject::eventFilter(pWatched, pEvent);
}
