// The main window of a multi-document program: menu bar, accelerators, the area that
// holds the child frames, and the route every command takes.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/WindowStyle.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class CChildPlacer;
class CCommandManager;
class CDocument;
class CMDIChildWnd;
class CView;
struct PopupResource;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Loads menu, accelerators and title string nIDResource and creates the window with
    // the style that the pre-creation hook settles on; false when the hook refuses or
    // OnCreate answers -1.
    bool LoadFrame(UINT nIDResource, DWORD dwDefaultStyle);
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    DWORD GetStyle() const { return m_dwStyle; }

    // The route: the active view, its document, its child frame, this frame, the
    // application. With pCmdUI null the first target that has a handler runs it.
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;
    // Sends command nID and returns when it has been handled.
    bool SendCommand(UINT nID) { return OnCmdMsg(nID, nullptr); }

    CCommandManager* Commands() const { return m_pCommands; }
    QMdiArea* MDIClient() const { return m_pMDIArea; }
    QMenu* GetMenuPopup(int nPos) const;
    // A fresh menu built from popup nPos of menu resource nIDMenu; the caller owns it.
    QMenu* LoadPopupMenu(UINT nIDMenu, int nPos, QWidget* pParent);
    // Runs pMenu as a popup at pt (global) until it closes; the item chosen, or null. A
    // menu without items opens empty too.
    static QAction* TrackPopupMenu(QMenu* pMenu, const QPoint& pt);

    CMDIChildWnd* MDIGetActive() const;
    CDocument* GetActiveDocument() const;
    void AddChildFrame(CMDIChildWnd* pFrame);
    void MDIActivate(CMDIChildWnd* pFrame);
    void MDIMaximize(CMDIChildWnd* pFrame);

    // Bars that the View menu shows and hides by their control number.
    void RegisterControlBar(UINT nID, QWidget* pBar);

    // The address the next new window opens at, which its view reads as it starts; empty
    // in a frame that keeps none.
    virtual QString PendingAddress() const { return QString(); }
    // A new window at strAddress: the pending address, then New. With bKeepPending the
    // pending address that was there before comes back afterwards. A frame that keeps no
    // pending address opens a plain new window.
    virtual void OpenWindowAt(const QString& strAddress, bool bKeepPending);

    // A short notice for the user in the status line (a popup that was blocked, how
    // printing goes): nMs how long it stays, 0 until the next one, negative the usual
    // moment. A frame without a status line shows nothing.
    virtual void ShowNotice(const QString& strText, int nMs = -1)
    {
        Q_UNUSED(strText);
        Q_UNUSED(nMs);
    }
    // A notice the user may act on: a click on it runs fnClick, once, while it shows;
    // strDescription tells a screen reader what the click does. A frame without a status
    // line shows nothing, and the action can then only be had another way.
    virtual void ShowClickableNotice(const QString& strText, const QString& strDescription,
                                     std::function<void()> fnClick, int nMs = -1)
    {
        Q_UNUSED(strText);
        Q_UNUSED(strDescription);
        Q_UNUSED(fnClick);
        Q_UNUSED(nMs);
    }

    const QString& GetTitle() const { return m_strTitle; }
    void OnUpdateFrameTitle();
    void DragAcceptFiles(bool bAccept = true) { setAcceptDrops(bAccept); }

protected:
    // Makes the client area; a derived frame builds its bars after calling it.
    virtual int OnCreate(CREATESTRUCT& cs);

    void changeEvent(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    QString FrameTitle() const;
    void LoadMenu(UINT nIDResource);
    void FillPopup(QMenu* pMenu, const PopupResource& popup);
    void OnSubWindowActivated(QMdiSubWindow* pWindow);
    void ActivateView(CView* pView);
    void RefreshWindowList(QMenu* pMenu);
    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    QMdiArea* m_pMDIArea = nullptr;
    CChildPlacer* m_pPlacer = nullptr;
    CCommandManager* m_pCommands = nullptr;
    QString m_strTitle;
    DWORD m_dwStyle = 0;
    QHash<UINT, QWidget*> m_controlBars;
    QPointer<CView> m_pActiveView;
    QList<QAction*> m_windowListActions;
    bool m_bSettingTitle = false;
};
