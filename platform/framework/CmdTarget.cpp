#include "platform/framework/CmdTarget.h"

#include <algorithm>

bool CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    const CommandEntry* pEntry = FindCommand(nID);
    if (pCmdUI) {
        if (const UpdateEntry* pUpdate = FindUpdate(nID)) {
            pUpdate->update(pCmdUI);
            return true;
        }
        if (!pEntry)
            return false;
        pCmdUI->Enable(true);
        return true;
    }
    if (!pEntry)
        return false;
    pEntry->handler(nID);
    return true;
}

void CCmdTarget::AddCommand(UINT nFirst, UINT nLast, std::function<void(UINT)> handler)
{
    m_commandTable.push_back({nFirst, nLast, std::move(handler)});
}

// A derived class fills its entries after its bases (constructors run base first), and
// a derived handler must win over the base's, so the tables are searched from the back.
const CCmdTarget::CommandEntry* CCmdTarget::FindCommand(UINT nID) const
{
    auto it = std::find_if(m_commandTable.rbegin(), m_commandTable.rend(),
                           [nID](const CommandEntry& e) { return nID >= e.nFirst && nID <= e.nLast; });
    return it == m_commandTable.rend() ? nullptr : &*it;
}

const CCmdTarget::UpdateEntry* CCmdTarget::FindUpdate(UINT nID) const
{
    auto it = std::find_if(m_updateTable.rbegin(), m_updateTable.rend(),
                           [nID](const UpdateEntry& e) { return e.nID == nID; });
    return it == m_updateTable.rend() ? nullptr : &*it;
}
