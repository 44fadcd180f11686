// Which tab a window-switching key goes to: the next or previous one along the strip
// (round from the end to the start), the n-th, or the last.
#pragma once

#include "res/Resource.h"

// The tab that command nID activates when tab nCurrent (-1 for none) of nCount is the
// current one; -1 when it goes nowhere (no tabs, or fewer than the n-th).
int WindowTabFor(UINT nID, int nCurrent, int nCount);
