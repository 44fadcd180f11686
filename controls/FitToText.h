// Where a static control goes when it is fitted to its text.
#pragma once

#include <QRect>
#include <QSize>

#include "text/WinTypes.h"

// The rectangle of a control with the given style bits, fitted to a text of the given
// size. Down: centred on the old rectangle with SS_CENTERIMAGE, else kept at its top.
// Across: centred with SS_CENTER, else kept at its right edge with SS_RIGHT, else kept at
// its left edge. A centred side moves by half the difference, truncated toward zero, so
// an odd difference leaves one pixel more than the text; a text larger than the
// rectangle grows it on both sides.
QRect FitRectToText(const QRect& rect, const QSize& sizeText, DWORD dwStyle);
