// Command targets: each class keeps a table that maps command numbers (or ranges) to its
// handlers. A command that no target along the route handles is shown disabled.
#pragma once

#include <functional>
#include <vector>

#include "res/Resource.h"

// The state that a target reports for one command while menus and bars are refreshed.
class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(int nCheck = 1)
    {
        m_bCheckSet = true;
        m_bChecked = nCheck != 0;
    }

    UINT m_nID;
    bool m_bEnabled = true;
    bool m_bCheckSet = false;
    bool m_bChecked = false;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // With pCmdUI null, runs the handler of nID; otherwise only fills pCmdUI. Either way
    // the result tells whether this target has a handler for nID.
    virtual bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

protected:
    template <class T>
    void OnCommand(UINT nID, void (T::*pfn)())
    {
        T* pThis = static_cast<T*>(this);
        AddCommand(nID, nID, [pThis, pfn](UINT) { (pThis->*pfn)(); });
    }
    template <class T>
    void OnCommandRange(UINT nFirst, UINT nLast, void (T::*pfn)(UINT))
    {
        T* pThis = static_cast<T*>(this);
        AddCommand(nFirst, nLast, [pThis, pfn](UINT nID) { (pThis->*pfn)(nID); });
    }
    template <class T>
    void OnUpdateCommandUI(UINT nID, void (T::*pfn)(CCmdUI*))
    {
        T* pThis = static_cast<T*>(this);
        m_updateTable.push_back({nID, [pThis, pfn](CCmdUI* pCmdUI) { (pThis->*pfn)(pCmdUI); }});
    }

private:
    struct CommandEntry {
        UINT nFirst;
        UINT nLast;
        std::function<void(UINT)> handler;
    };
    struct UpdateEntry {
        UINT nID;
        std::function<void(CCmdUI*)> update;
    };

    void AddCommand(UINT nFirst, UINT nLast, std::function<void(UINT)> handler);
    const CommandEntry* FindCommand(UINT nID) const;
    const UpdateEntry* FindUpdate(UINT nID) const;

    std::vector<CommandEntry> m_commandTable;
    std::vector<UpdateEntry> m_updateTable;
};
