// The menu a page shows on a right click: the engine's own, less the items that make no
// sense in a browser whose every window is one page of its own.
#pragma once

#include <QWebEnginePage>
#include <functional>

class QMenu;
class QWebEngineView;

// False for the items left out: a new tab (there are no tabs of pages, only windows,
// and a new window already has its item) and the developer tools (no window shows them).
bool IsPageMenuAction(QWebEnginePage::WebAction action);

// The menu for the latest right click in pBrowser, owned by pBrowser and gone once closed.
QMenu* CreatePageContextMenu(QWebEngineView* pBrowser);

// pBrowser shows that menu instead of the engine's; addItems, when given, adds the
// program's own items at its end.
void UsePageContextMenu(QWebEngineView* pBrowser, std::function<void(QMenu*)> addItems = {});
