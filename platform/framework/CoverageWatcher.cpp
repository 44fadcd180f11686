#include "platform/framework/CoverageWatcher.h"

#include <QChildEvent>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WindowCoverage.h"

CCoverageWatcher::CCoverageWatcher(QMainWindow* pFrame, QMdiArea* pArea)
    : QObject(pFrame), m_pFrame(pFrame), m_pArea(pArea)
{
    pFrame->installEventFilter(this);
    pArea->viewport()->installEventFilter(this);
    // Activation raises a window: it must be told at once, not after the next paint.
    connect(pArea, &QMdiArea::subWindowActivated, this, [this] { Update(); });
}

void CCoverageWatcher::Watch(QObject* pWindow)
{
    if (qobject_cast<QMdiSubWindow*>(pWindow))
        pWindow->installEventFilter(this);
}

bool CCoverageWatcher::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::ChildAdded:
        if (m_pArea && pWatched == m_pArea->viewport())
            Watch(static_cast<QChildEvent*>(pEvent)->child());
        Schedule();
        break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::WindowStateChange:
        Schedule();
        break;
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}

void CCoverageWatcher::Schedule()
{
    if (m_bScheduled)
        return;
    m_bScheduled = true;
    QTimer::singleShot(0, this, [this] { Update(); });
}

void CCoverageWatcher::Update()
{
    m_bScheduled = false;
    if (!m_pArea)
        return;
    const QList<QMdiSubWindow*> windows = m_pArea->subWindowList(QMdiArea::StackingOrder);
    QList<QRect> rects;
    rects.reserve(windows.size());
    for (QMdiSubWindow* pWindow : windows)
        rects.append(pWindow->isVisible() ? pWindow->geometry() : QRect());
    const bool bFrameHidden = m_pFrame->isMinimized() || !m_pFrame->isVisible();
    const QList<bool> covered = CoveredWindows(m_pArea->viewport()->rect(), rects);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        auto* pChild = qobject_cast<CMDIChildWnd*>(windows.at(i));
        if (CView* pView = pChild ? pChild->GetActiveView() : nullptr)
            pView->SetCovered(bFrameHidden || covered.at(i));
    }
}
