/*
 * Walks a ring of flags one step at a time to the next set one.
 */
#include "frame/PaneRing.h"

int NextPane(const QList<bool>& available, int nCurrent, bool bForward)
{
    const int nCount = int(available.size());
    if (nCount == 0)
        return -1;
    int nPane = nCurrent < 0 ? (bForward ? -1 : nCount) : nCurrent;
    for (int nStep = 0; nStep < nCount; ++nStep) {
        // Backward from 0 of 4: (-1 % 4 + 4) % 4 = 3.
        nPane = ((bForward ? nPane + 1 : nPane - 1) % nCount + nCount) % nCount;
        if (available.at(nPane))
            return nPane;
    }
    return -1;
}
