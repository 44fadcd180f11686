#include "frame/WindowFullScreen.h"

#include <QWidget>

bool CWindowFullScreen::IsFullScreen() const
{
    return m_pWindow->windowState().testFlag(Qt::WindowFullScreen);
}

void CWindowFullScreen::Toggle()
{
    if (!IsFullScreen()) {
        m_before = m_pWindow->windowState() & ~Qt::WindowMinimized;
        m_normalGeometry = m_pWindow->normalGeometry().isValid() ? m_pWindow->normalGeometry() : m_pWindow->geometry();
        m_pWindow->setWindowState(m_before | Qt::WindowFullScreen);
        return;
    }
    m_pWindow->setWindowState(m_before & ~Qt::WindowFullScreen);
    // The window manager forgets a normal window's place while it fills the screen.
    if (!(m_before & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_pWindow->setGeometry(m_normalGeometry);
}
