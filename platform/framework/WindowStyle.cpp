#include "platform/framework/WindowStyle.h"

#include <QIcon>
#include <QWidget>

WindowClass AfxRegisterWndClass(unsigned nClassStyle, bool bCursor, bool bBackground, bool bIcon)
{
    return WindowClass{nClassStyle, bCursor, bBackground, bIcon};
}

void ApplyWindowClass(QWidget* pWidget, const WindowClass& wndClass)
{
    if (!wndClass.bCursor)
        pWidget->unsetCursor();
    if (!wndClass.bBackground)
        pWidget->setAttribute(Qt::WA_NoSystemBackground);
    if (!wndClass.bIcon)
        pWidget->setWindowIcon(QIcon());
}

Qt::WindowFlags FrameWindowFlags(DWORD dwStyle, Qt::WindowFlags base)
{
    Qt::WindowFlags flags = base | Qt::CustomizeWindowHint;
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (dwStyle & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dwStyle & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (dwStyle & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}
