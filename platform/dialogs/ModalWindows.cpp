#include "platform/dialogs/ModalWindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

CModalWindows::CModalWindows(QObject* pParent) : QObject(pParent) {}

void CModalWindows::Watch()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp || pApp->findChild<CModalWindows*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    pApp->installEventFilter(new CModalWindows(pApp));
}

bool CModalWindows::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::WindowStateChange && pWatched->isWidgetType()) {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pWidget->isWindow() && pWidget->isModal() && pWidget->isMinimized()) {
            // After the change has run its course: the window manager is told the state
            // the window has now, then the one it gets back.
            QPointer<QWidget> pWindow(pWidget);
            QTimer::singleShot(0, pWidget, [pWindow] {
                if (pWindow)
                    Restore(pWindow);
            });
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

// The owners first, so that the box comes back on top of them.
void CModalWindows::Restore(QWidget* pWindow)
{
    QList<QWidget*> chain;
    for (QWidget* pOwner = pWindow; pOwner; pOwner = pOwner->parentWidget() ? pOwner->parentWidget()->window() : nullptr)
        chain.prepend(pOwner);
    for (QWidget* pOwner : std::as_const(chain)) {
        if (pOwner->isMinimized())
            pOwner->setWindowState(pOwner->windowState() & ~Qt::WindowMinimized);
        if (pOwner->isHidden() && pOwner != pWindow)
            continue;
        pOwner->show();
    }
    pWindow->raise();
    pWindow->activateWindow();
}
