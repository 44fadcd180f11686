// The strip of button-like tabs that lists the open browser windows, one tab per view.
// The object exists for the whole process; its window only from the main window's
// creation on, so everything asks HasWindow first.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include "platform/framework/WindowStyle.h"
#include "res/Resource.h"
#include "tabs/TabStripBar.h"

class QWidget;
class CLumoView;

// The tab-control style bits the strip's look depends on; CTabStripBar maps them.
constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;

class CWindowTabCtrl : public QObject {
    Q_OBJECT
public:
    CWindowTabCtrl();
    ~CWindowTabCtrl() override;

    // Makes the strip's window; false when it cannot be made.
    virtual bool Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID);
    virtual bool HasWindow() const;
    CTabStripBar* Window() const;

    virtual int GetItemCount() const;
    virtual CLumoView* GetItemData(int nItem) const;
    virtual bool InsertItem(int nItem, const QString& strText, CLumoView* pView);
    virtual bool DeleteItem(int nItem);
    virtual bool SetItem(int nItem, const QString& strText, CLumoView* pView);
    // Selects tab nItem without any selection-change notification.
    virtual int SetCurSel(int nItem);
    virtual int GetCurSel() const;
    virtual void Invalidate(bool bErase = true);
    virtual void ResizeTabs();

    // The width of each of nViews tabs in a strip nClientWidth pixels wide; zero or less
    // when the strip has fewer than four pixels a view.
    static int TabWidth(int nClientWidth, int nViews);

    // The handlers of the strip's window.
    void OnSize();
    void OnSelChange();
    void OnLButtonDblClk();
    // Enter in the strip: the focus goes to the page of the selected tab.
    void OnEnter();
    // A middle click on tab nItem: its window closes.
    void OnMButtonUp(int nItem);

private:
    QPointer<CTabStripBar> m_pWindow;
    // Set while the program itself changes the tabs, so that the tab bar's change of
    // the current tab is not taken for the user's.
    bool m_bSettingSelection = false;
};

extern CWindowTabCtrl theWindowTabCtrl;
