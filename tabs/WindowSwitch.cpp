#include "tabs/WindowSwitch.h"

int WindowTabFor(UINT nID, int nCurrent, int nCount)
{
    if (nCount <= 0)
        return -1;
    switch (nID) {
    case ID_WINDOW_NEXT_TAB: return nCurrent < 0 ? 0 : (nCurrent + 1) % nCount;
    case ID_WINDOW_PREVIOUS_TAB: return nCurrent < 0 ? nCount - 1 : (nCurrent + nCount - 1) % nCount;
    case ID_WINDOW_LAST_TAB: return nCount - 1;
    default: break;
    }
    if (nID >= ID_WINDOW_TAB_1 && nID <= ID_WINDOW_TAB_8) {
        const int nTab = int(nID - ID_WINDOW_TAB_1);
        return nTab < nCount ? nTab : -1;
    }
    return -1;
}
