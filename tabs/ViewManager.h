// The list of open browser views with their titles, kept in step with the window tab
// strip: one tab per view, the tab's item data the view's pointer.
#pragma once

#include <QList>
#include <QString>

class CLumoView;
class CWindowTabCtrl;

class CViewManager {
public:
    CViewManager();
    virtual ~CViewManager();
    CViewManager(const CViewManager&) = delete;
    CViewManager& operator=(const CViewManager&) = delete;

    void AddView(const QString& strTitle, CLumoView* pView);
    void SetViewName(const QString& strTitle, CLumoView* pView);
    void OnActivateView(bool bActivate, CLumoView* pView);
    void RemoveView(CLumoView* pView);
    int GetCount() const;
    void RemoveAll();

    // The strip this manager drives; theWindowTabCtrl unless a test hands in another.
    void SetTabCtrl(CWindowTabCtrl* pTabCtrl) { m_pTabCtrl = pTabCtrl; }

    QList<CLumoView*> m_apViews;
    QList<QString> m_astrTitles;
    bool m_bFrozen;

private:
    bool StripHasWindow() const;
    int FindTab(const CLumoView* pView) const;

    CWindowTabCtrl* m_pTabCtrl;
};

extern CViewManager theViewManager;
