// Where a new child window goes inside the client area.
#pragma once

#include <QRect>
#include <QSize>

// A new child window takes three quarters of the client area, but never less than
// 320 by 240. Each one sits nStep further down and to the right than the one before it
// (nBefore windows exist already), like a staircase; when the next step would push the
// window past the area's right or bottom edge, the staircase starts again at the top
// left. A step of 0 or less stacks every window at the top left.
QRect ChildPlacement(const QSize& client, int nStep, int nBefore);
