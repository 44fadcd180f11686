#include "platform/framework/WindowCoverage.h"

#include <QRegion>

// From the top down, what is still visible of each window is its rectangle inside the
// area less everything stacked above it; the region above only ever grows, so one pass
// does it.
QList<bool> CoveredWindows(const QRect& rcArea, const QList<QRect>& windowsBottomFirst)
{
    QList<bool> covered(windowsBottomFirst.size(), true);
    QRegion above;
    for (qsizetype i = windowsBottomFirst.size() - 1; i >= 0; --i) {
        const QRect rcVisible = windowsBottomFirst.at(i) & rcArea;
        covered[i] = rcVisible.isEmpty() || (QRegion(rcVisible) - above).isEmpty();
        above += rcVisible;
    }
    return covered;
}
