#include "view/FrameBars.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {
constexpr const char* kPlaceProperty = "lumoBarPlace";
}

CFrameBars::CFrameBars(QWidget* pParent) : QWidget(pParent), m_pLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FrameBars"));
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void CFrameBars::AddBar(QWidget* pBar, int nPlace)
{
    pBar->setParent(this);
    pBar->setProperty(kPlaceProperty, nPlace);
    int nIndex = 0;
    while (nIndex < m_pLayout->count()) {
        const QWidget* pOther = m_pLayout->itemAt(nIndex)->widget();
        if (pOther && pOther->property(kPlaceProperty).toInt() > nPlace)
            break;
        ++nIndex;
    }
    m_pLayout->insertWidget(nIndex, pBar);
}

void CFrameBars::SetPageFullScreen(bool bFullScreen)
{
    m_bPageFullScreen = bFullScreen;
    UpdateVisibility();
}

bool CFrameBars::IsFullScreen() const
{
    return m_bPageFullScreen || (window() && window()->isFullScreen());
}

// The top-level window is only known once the frame sits in the main window.
bool CFrameBars::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ParentChange || pEvent->type() == QEvent::Show)
        WatchWindow();
    return QWidget::event(pEvent);
}

void CFrameBars::WatchWindow()
{
    QWidget* pWindow = window();
    if (pWindow == m_pWatchedWindow || pWindow == this)
        return;
    if (m_pWatchedWindow)
        m_pWatchedWindow->removeEventFilter(this);
    m_pWatchedWindow = pWindow;
    pWindow->installEventFilter(this);
    UpdateVisibility();
}

bool CFrameBars::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pWatchedWindow && pEvent->type() == QEvent::WindowStateChange)
        UpdateVisibility();
    return QWidget::eventFilter(pWatched, pEvent);
}

void CFrameBars::UpdateVisibility()
{
    setVisible(!IsFullScreen());
}
