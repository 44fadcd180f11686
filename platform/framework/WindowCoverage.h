// Which child windows nobody can see: those whose every pixel inside the area lies under
// windows stacked above them, or outside the area altogether.
#pragma once

#include <QList>
#include <QRect>

// rcArea is the visible client area; windows are listed bottom first, as they are
// stacked, each by its rectangle in the area's coordinates. The answer has one entry per
// window, true where it is covered.
QList<bool> CoveredWindows(const QRect& rcArea, const QList<QRect>& windowsBottomFirst);
