#include "tabs/ViewManager.h"

#include "tabs/WindowTabCtrl.h"

CViewManager::CViewManager() : m_bFrozen(false), m_pTabCtrl(&theWindowTabCtrl) {}

// Views belong to their frames, and the strip's window to the main window: the manager
// lets go of its lists only.
CViewManager::~CViewManager()
{
    RemoveAll();
}

bool CViewManager::StripHasWindow() const
{
    return m_pTabCtrl && m_pTabCtrl->HasWindow();
}

int CViewManager::FindTab(const CLumoView* pView) const
{
    const int nTabs = m_pTabCtrl->GetItemCount();
    for (int i = 0; i < nTabs; ++i) {
        if (m_pTabCtrl->GetItemData(i) == pView)
            return i;
    }
    return -1;
}

void CViewManager::AddView(const QString& strTitle, CLumoView* pView)
{
    if (m_bFrozen)
        return;
    const QString strCopy = strTitle;
    m_apViews.append(pView);
    m_astrTitles.append(strCopy);
    if (StripHasWindow()) {
        m_pTabCtrl->InsertItem(m_pTabCtrl->GetItemCount(), strCopy, pView);
        m_pTabCtrl->ResizeTabs();
    }
}

void CViewManager::SetViewName(const QString& strTitle, CLumoView* pView)
{
    if (m_bFrozen || m_apViews.isEmpty())
        return;
    const QString strCopy = strTitle;
    if (StripHasWindow()) {
        const int nTab = FindTab(pView);
        if (nTab >= 0) {
            m_pTabCtrl->SetItem(nTab, strCopy, pView);
            m_pTabCtrl->Invalidate(true);
        }
    }
    const qsizetype nIndex = m_apViews.indexOf(pView);
    if (nIndex >= 0)
        m_astrTitles[nIndex] = strCopy;
}

// Selecting the tab from here raises no selection change, so an activation never comes
// back to activate the window a second time.
void CViewManager::OnActivateView(bool bActivate, CLumoView* pView)
{
    if (!bActivate || !StripHasWindow())
        return;
    const int nTab = FindTab(pView);
    if (nTab < 0)
        return;
    m_pTabCtrl->SetCurSel(nTab);
    m_pTabCtrl->Invalidate(true);
}

// The remaining tabs keep their width until the next new view or resize of the strip.
void CViewManager::RemoveView(CLumoView* pView)
{
    if (m_bFrozen || m_apViews.isEmpty())
        return;
    if (StripHasWindow()) {
        const int nTab = FindTab(pView);
        if (nTab >= 0)
            m_pTabCtrl->DeleteItem(nTab);
    }
    const qsizetype nIndex = m_apViews.indexOf(pView);
    if (nIndex >= 0) {
        m_astrTitles.removeAt(nIndex);
        m_apViews.removeAt(nIndex);
    }
}

int CViewManager::GetCount() const
{
    return int(m_apViews.size());
}

void CViewManager::RemoveAll()
{
    m_apViews.clear();
    m_astrTitles.clear();
}
