#include "platform/bars/BandRows.h"

QList<bool> BandRowStarts(const QList<BandMeasure>& bands, int nRowWidth)
{
    QList<bool> starts;
    starts.reserve(bands.size());
    int nUsed = 0;
    for (const BandMeasure& band : bands) {
        const int nWidth = qMax(0, band.nMinWidth);
        const bool bStart = !starts.isEmpty() && (band.bBreak || nUsed + nWidth > nRowWidth);
        nUsed = bStart || starts.isEmpty() ? nWidth : nUsed + nWidth;
        starts.append(bStart);
    }
    return starts;
}
