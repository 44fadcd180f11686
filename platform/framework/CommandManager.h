// One QAction per command number, shared by the menus, the toolbar and the accelerators.
// Whether an action is enabled is never set by hand: it is asked of the command route
// whenever a menu is about to open and whenever the event loop goes idle.
#pragma once

#include <QHash>
#include <QObject>

#include "res/Resource.h"

class QAction;
class QMenu;
class QWidget;
class CCmdTarget;

class CCommandManager : public QObject {
    Q_OBJECT
public:
    // pWindow owns the actions, so their shortcuts work anywhere in it; pRouter is the
    // start of the command route.
    CCommandManager(QWidget* pWindow, CCmdTarget* pRouter);
    ~CCommandManager() override;

    // The action of nID, made on first use with its status-bar prompt and tooltip.
    QAction* Action(UINT nID);

    // Binds the accelerators of table nID to their commands' actions.
    void LoadAccelTable(UINT nID);
    // Binds the keys of table nID to their commands without touching the actions, so no
    // menu shows them; a key whose command the route does not enable does nothing.
    void LoadKeyTable(UINT nID);

    // Refreshes every action's state from the route.
    void UpdateCommandUI();
    void WatchMenu(QMenu* pMenu);

private:
    void RunIfEnabled(UINT nID);

    QWidget* m_pWindow;
    CCmdTarget* m_pRouter;
    QHash<UINT, QAction*> m_actions;
};
