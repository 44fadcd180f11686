// The main parts of the window that F6 and Shift+F6 go round, in their order: the
// address box, the tab strip, the active page, the toolbar, and back to the address box.
#pragma once

#include <QList>

enum Pane { PaneAddress, PaneTabs, PanePage, PaneToolBar, PaneCount };

// The pane after (bForward) or before nCurrent among those that are available now
// (available[i] for pane i), round at the ends; from nCurrent -1 (the focus is in none
// of them) forward goes to the first, backward to the last. -1 when none is available.
int NextPane(const QList<bool>& available, int nCurrent, bool bForward);
