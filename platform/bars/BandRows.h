// Which bands of a rebar start a row: the bands go side by side while the row is wide
// enough for each one's least width, and the next band that would not fit starts the next
// row. A band with a break of its own always starts one, and a band wider than the whole
// row has a row to itself rather than none.
#pragma once

#include <QList>

struct BandMeasure {
    int nMinWidth = 0;
    bool bBreak = false;
};

// One entry per band, in the order the rebar shows them: true where the band starts a
// new row. The first band starts the rebar's first row and is always false.
QList<bool> BandRowStarts(const QList<BandMeasure>& bands, int nRowWidth);
