// Colours and cursors as the system's controls hand them around: a colour is a 32-bit
// 0x00BBGGRR value, a cursor a handle that may be null for "none".
#pragma once

#include <QColor>

#include "text/WinTypes.h"

class QCursor;

using COLORREF = DWORD;
using HCURSOR = const QCursor*;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return COLORREF((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr int COLOR_HIGHLIGHT = 13;

// The system colour nIndex now; only the highlight colour is known, any other index
// gives black.
COLORREF GetSysColor(int nIndex);

QColor ColorFromRef(COLORREF cr);

// The desktop's pointing-hand cursor, made once and kept until the process ends.
HCURSOR LoadHandCursorShape();
