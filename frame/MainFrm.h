// The main window: the area of browser windows with its command bars, and the pending
// address through which every new browser window gets its first page.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/bars/ComboBoxEx.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/bars/ReBar.h"
#include "platform/bars/StatusBar.h"
#include "platform/bars/ToolBar.h"

class QMenu;
class CFavoritesMenu;
class CHistoryBar;
class CDownloadBar;
class CStatusFeedback;
class CWindowFullScreen;

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void ShowNotice(const QString& strText, int nMs = -1) override;
    void ShowClickableNotice(const QString& strText, const QString& strDescription, std::function<void()> fnClick,
                             int nMs = -1) override;

    // The one road for a new browser window: strAddress becomes the pending address and
    // New opens the window, whose view loads it. With bKeepPending the user's pending
    // address comes back afterwards, for an address that was no choice of theirs (a page
    // asked for the window), so the next New opens the user's address again.
    void OpenWindowAt(const QString& strAddress, bool bKeepPending) override;
    QString PendingAddress() const override { return m_strNextURL; }

    // Fills the address box's list from the typed-address history; false when the
    // history cannot be read at all.
    bool LoadTypedURLs();
    // Adds an item per shortcut below strPath to pMenu, numbering them from nFirst;
    // returns the next free number.
    int BuildFavoritesMenu(const QString& strPath, int nFirst, QMenu* pMenu);

    void OnAddressEnter();
    void OnAddressSelEndOk();
    void OnFavorite(UINT nID);
    // The arrow of the drop-down button with command nID was pressed.
    void OnToolbarDropDown(UINT nID);
    void OnDropDownButton();
    // Puts the focus in the address box with its text selected.
    void OnFocusAddress();
    // Shows or hides the history bar.
    void OnViewHistory();
    // The dialog that adds the active window's page to the Favorites folder.
    void OnFavoritesAdd();
    void OnUpdateFavoritesAdd(CCmdUI* pCmdUI);
    // The Favorites folder in the desktop's file manager (made first when missing).
    void OnOrganizeFavorites();
    // Shows or hides the download bar.
    void OnViewDownloads();
    // F11: the main window fills the screen, or goes back to how it was.
    void OnViewFullScreen();
    // The window-switching keys: along the tab strip, and in the area's own order.
    void OnWindowTab(UINT nID);
    void OnNextChild();
    void OnPreviousChild();
    // F6 and Shift+F6: the focus round the address box, the tab strip, the page and the
    // toolbar.
    void OnNextPane();
    void OnPreviousPane();

    CToolBar& ToolBar() { return m_wndToolBar; }
    CStatusBar& StatusBar() { return m_wndStatusBar; }
    CReBar& ReBar() { return m_wndReBar; }
    CComboBoxEx& AddressBox() { return m_wndAddress; }
    // The Favorites popup's builder, which also keeps it in step with the folder.
    CFavoritesMenu& Favorites();
    // Null when the program keeps no history.
    CHistoryBar* HistoryBar() const { return m_pHistoryBar; }
    CDownloadBar* DownloadBar() const { return m_pDownloadBar; }

    QString m_strNextURL;
    QStringList m_astrFavoriteURLs;

    // The bars' context menu: which bars show, and the way to the options.
    QMenu* createPopupMenu() override;

protected:
    int OnCreate(CREATESTRUCT& cs) override;

private:
    void MovePaneFocus(bool bForward);
    int FocusedPane() const;
    bool CreateToolBar();
    bool CreateStatusBar();
    void EmptyFavoritesMenu();
    // The Favorites folder's path; empty when the popup is to stay empty.
    QString LocateFavorites();
    bool CreateAddressBand();
    void CreateHistoryBar();
    void CreateDownloadBar();
    // A window for an address the user chose outside the address box: the pending
    // address is the user's again afterwards.
    void OpenChosenAddress(const QString& strAddress);

    CReBar m_wndReBar;
    CComboBoxEx m_wndAddress;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    std::unique_ptr<CFavoritesMenu> m_pFavorites;
    CHistoryBar* m_pHistoryBar = nullptr;
    CDownloadBar* m_pDownloadBar = nullptr;
    CStatusFeedback* m_pStatusFeedback = nullptr;
    std::unique_ptr<CWindowFullScreen> m_pFullScreen;
};
