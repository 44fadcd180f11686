#include "platform/framework/ChildPlacement.h"

#include <QtGlobal>

namespace {
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
}  // namespace

QRect ChildPlacement(const QSize& client, int nStep, int nBefore)
{
    const QSize size(qMax(kMinWidth, client.width() * 3 / 4), qMax(kMinHeight, client.height() * 3 / 4));
    if (nStep <= 0 || nBefore <= 0)
        return QRect(QPoint(0, 0), size);
    // The room left over by the window, in steps; an area smaller than the window has
    // room for the first step only.
    const int nRoom = qMin(client.width() - size.width(), client.height() - size.height());
    const int nSlots = nRoom < 0 ? 1 : nRoom / nStep + 1;
    const int nOffset = (nBefore % nSlots) * nStep;
    return QRect(QPoint(nOffset, nOffset), size);
}
