// Window styles as the stored values give them, and their one mapping onto Qt.
#pragma once

#include <Qt>
#include <optional>

#include "text/WinTypes.h"

class QWidget;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The frame's own flags: the caption shows the active document's title, after the
// frame's own title unless FWS_PREFIXTITLE puts it first.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
// The show command that asks for a window maximised.
constexpr int SW_SHOWMAXIMIZED = 3;

// A window class: its class style, and whether it gives its windows a cursor, a
// background brush and an icon of their own.
struct WindowClass {
    unsigned nClassStyle = 0;
    bool bCursor = false;
    bool bBackground = false;
    bool bIcon = false;
};

// The creation parameters that a pre-creation hook may change. No class yet means the
// frame's or view's default class is still to be chosen.
struct CREATESTRUCT {
    DWORD style = 0;
    DWORD dwExStyle = 0;
    std::optional<WindowClass> wndClass;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

WindowClass AfxRegisterWndClass(unsigned nClassStyle, bool bCursor = false, bool bBackground = false,
                                bool bIcon = false);

// Applies what a registered class says to a widget: no icon of its own, no background
// painted by the system, the parent's cursor.
void ApplyWindowClass(QWidget* pWidget, const WindowClass& wndClass);

// The window-manager hints of a framed window with the given style bits.
Qt::WindowFlags FrameWindowFlags(DWORD dwStyle, Qt::WindowFlags base);
