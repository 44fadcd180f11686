// The tooltip of a window's tab: where the window is now, while the tab's own text keeps
// the window's first address.
#pragma once

#include <QString>

// The page title over the address; the address alone while the page has no title of
// its own (the engine then gives the address as the title).
QString TabToolTip(const QString& strTitle, const QString& strAddress);
