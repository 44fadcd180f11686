// Modal windows are never minimised on their own. Some window managers minimise a modal
// window together with the window it belongs to, and with the main window hidden behind
// it the whole program seems gone, while the box still holds every other window. So a
// modal window offers no minimise box, and one that a window manager minimises anyway
// comes back at once, with its owners.
#pragma once

#include <QObject>

class QWidget;

// The frame of a modal window: a caption with the close box only.
constexpr Qt::WindowFlags kModalFrameFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

class CModalWindows : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    static void Watch();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    explicit CModalWindows(QObject* pParent);
    static void Restore(QWidget* pWindow);
};
