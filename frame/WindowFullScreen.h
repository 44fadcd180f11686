// F11 for the main window: full screen, and back to exactly the state and place it had
// (maximised stays maximised, a normal window gets its own rectangle again).
#pragma once

#include <QRect>
#include <Qt>

class QWidget;

class CWindowFullScreen {
public:
    explicit CWindowFullScreen(QWidget* pWindow) : m_pWindow(pWindow) {}

    void Toggle();
    bool IsFullScreen() const;

private:
    QWidget* m_pWindow;
    Qt::WindowStates m_before;
    QRect m_normalGeometry;
};
