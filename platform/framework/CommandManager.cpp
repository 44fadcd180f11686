#include "platform/framework/CommandManager.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QThread>
#include <QWidget>

#include "platform/framework/CmdTarget.h"
#include "res/MenuResources.h"
#include "res/StringTable.h"

CCommandManager::CCommandManager(QWidget* pWindow, CCmdTarget* pRouter)
    : QObject(pWindow), m_pWindow(pWindow), m_pRouter(pRouter)
{
    // The framework's idle update: once the loop has nothing left to do, bring every
    // action in line with the route, as it stands after the events just handled.
    if (auto* pDispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CCommandManager::UpdateCommandUI);
}

CCommandManager::~CCommandManager() = default;

QAction* CCommandManager::Action(UINT nID)
{
    if (QAction* pAction = m_actions.value(nID))
        return pAction;
    auto* pAction = new QAction(m_pWindow);
    const QString strCommand = ResourceString(nID);
    pAction->setStatusTip(CommandPrompt(strCommand));
    const QString strTip = CommandTip(strCommand);
    if (!strTip.isEmpty()) {
        pAction->setToolTip(strTip);
        pAction->setIconText(strTip);
    }
    pAction->setEnabled(false);
    connect(pAction, &QAction::triggered, this, [this, nID] { m_pRouter->OnCmdMsg(nID, nullptr); });
    m_pWindow->addAction(pAction);
    m_actions.insert(nID, pAction);
    return pAction;
}

void CCommandManager::LoadAccelTable(UINT nID)
{
    QHash<UINT, QList<QKeySequence>> keysByCommand;
    for (const AcceleratorResource& accel : AcceleratorTable(nID))
        keysByCommand[accel.nID].append(QKeySequence(QString::fromLatin1(accel.pszKeys)));
    for (auto it = keysByCommand.cbegin(); it != keysByCommand.cend(); ++it) {
        QAction* pAction = Action(it.key());
        pAction->setShortcuts(it.value());
        pAction->setShortcutContext(Qt::WindowShortcut);
    }
}

void CCommandManager::LoadKeyTable(UINT nID)
{
    for (const AcceleratorResource& accel : AcceleratorTable(nID)) {
        auto* pShortcut = new QShortcut(QKeySequence(QString::fromLatin1(accel.pszKeys)), m_pWindow);
        pShortcut->setContext(Qt::WindowShortcut);
        const UINT nCommand = accel.nID;
        connect(pShortcut, &QShortcut::activated, this, [this, nCommand] { RunIfEnabled(nCommand); });
    }
}

// A key acts as the command's action would: only while the route enables the command.
void CCommandManager::RunIfEnabled(UINT nID)
{
    CCmdUI state(nID);
    if (m_pRouter->OnCmdMsg(nID, &state) && state.m_bEnabled)
        m_pRouter->OnCmdMsg(nID, nullptr);
}

void CCommandManager::UpdateCommandUI()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        CCmdUI state(it.key());
        const bool bHandled = m_pRouter->OnCmdMsg(it.key(), &state);
        QAction* pAction = it.value();
        pAction->setEnabled(bHandled && state.m_bEnabled);
        if (state.m_bCheckSet) {
            pAction->setCheckable(true);
            pAction->setChecked(state.m_bChecked);
        }
    }
}

void CCommandManager::WatchMenu(QMenu* pMenu)
{
    connect(pMenu, &QMenu::aboutToShow, this, &CCommandManager::UpdateCommandUI);
}
