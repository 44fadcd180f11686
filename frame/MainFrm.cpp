/*
 * Builds the main window's frame and routes its commands. The constructor only binds commands and
 * signals to handlers; OnCreate then makes the parts in a fixed order: toolbar, status bar,
 * Favorites popup, the rebar with address box and window tabs, and last the status feedback, the
 * docked bars and the key table. Addresses from the address box, the Favorites and the history all
 * open the same way: the address goes into m_strNextURL and ID_FILE_NEW is sent. The Favorites
 * popup and OnFavorite share m_astrFavoriteURLs, where a command's offset from ID_FAVORITES_FIRST
 * is the index of its address.
 */
#include "frame/MainFrm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QWebEngineView>
#include <utility>

#include "browser/History.h"
#include "controls/HyperLink.h"
#include "frame/AddFavoriteDlg.h"
#include "browser/DownloadList.h"
#include "frame/DownloadBar.h"
#include "frame/FavoritesMenu.h"
#include "frame/PaneRing.h"
#include "platform/shell/ShellOpen.h"
#include "frame/HistoryBar.h"
#include "frame/WindowFullScreen.h"
#include "text/ExpandEnvironment.h"
#include "frame/StatusFeedback.h"
#include "platform/framework/CommandManager.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/bars/ImageList.h"
#include "text/Trace.h"
#include "browser/BrowserSettings.h"
#include "browser/TypedUrlHistory.h"
#include "platform/framework/WinApp.h"
#include "registry/RegistryKey.h"
#include "res/StringTable.h"
#include "tabs/TabStripBar.h"
#include "tabs/WindowSwitch.h"
#include "tabs/WindowTabCtrl.h"
#include "view/LumoView.h"

namespace {
// Overlapped window, started maximised, with the active document's title after the
// frame's own (empty) title.
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
// Adds up as 0x00CF0000 for the overlapped window, 0x01000000 for maximised and 0x8000 for the
// title; a changed constant stops the build here.
static_assert(kMainFrameStyle == 0x01CF8000);
// A page of the program's own, so the first window of a fresh installation shows something
// useful with or without a network.

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
    | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
static_assert(kToolBarStyle == 0x50402834);
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
static_assert(kStatusBarStyle == 0x50008200);
constexpr DWORD kReBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP
    | CBRS_BORDER_BOTTOM;
static_assert(kReBarStyle == 0x56002800);
constexpr DWORD kAddressBoxStyle = WS_CHILD | CBS_DROPDOWN;
// Button-like tabs of one fixed width, labels on the left.
constexpr DWORD kTabStripStyle = 0x50000520;
constexpr DWORD kBandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;

constexpr int kToolBarImageWidth = 22;
constexpr int kToolBarImageHeight = 20;
// Pixels of this magenta in the toolbar bitmaps are the transparent ones.
constexpr DWORD kMaskColour = 0x00FF00FF;
// Positions in the toolbar, not command IDs: a button added before them in the toolbar resource
// moves them.
constexpr int kFavoritesEntry = 8;
constexpr int kFontEntry = 12;
constexpr int kFavoritesPopup = 3;

// The separator in front is the pane for messages; the three key indicators follow it.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr DWORD kShellFolderBufferSize = 260;
constexpr DWORD kTypedURLBufferSize = 2048;
// The history's values read into the address box: url1 to url24.
constexpr int kTypedURLCount = 24;
}  // namespace

// The start address is the first pending one, so a New before any other choice opens it.
CMainFrame::CMainFrame() : m_strNextURL(CBrowserSettings::StartAddress())
{
    connect(&m_wndAddress, &CComboBoxEx::SelEndOk, this, &CMainFrame::OnAddressSelEndOk);
    OnCommandRange(ID_FAVORITES_FIRST, ID_FAVORITES_LAST, &CMainFrame::OnFavorite);
    OnCommand(IDOK, &CMainFrame::OnAddressEnter);
    // Enter in the edit field reaches the frame as the default-button command.
    connect(&m_wndAddress, &CComboBoxEx::EditEnter, this, [this] { SendCommand(IDOK); });
    connect(&m_wndToolBar, &CToolBar::DropDown, this, &CMainFrame::OnToolbarDropDown);
    OnCommand(ID_FAVORITES_DROPDOWN, &CMainFrame::OnDropDownButton);
    OnCommand(ID_FONT_DROPDOWN, &CMainFrame::OnDropDownButton);
    OnCommand(ID_VIEW_FOCUS_ADDRESS, &CMainFrame::OnFocusAddress);
    OnCommand(ID_VIEW_HISTORY, &CMainFrame::OnViewHistory);
    OnCommand(ID_FAVORITES_ORGANIZE, &CMainFrame::OnOrganizeFavorites);
    OnCommand(ID_FAVORITES_ADD, &CMainFrame::OnFavoritesAdd);
    OnUpdateCommandUI(ID_FAVORITES_ADD, &CMainFrame::OnUpdateFavoritesAdd);
    OnCommand(ID_VIEW_DOWNLOADS, &CMainFrame::OnViewDownloads);
    OnCommandRange(ID_WINDOW_NEXT_TAB, ID_WINDOW_LAST_TAB, &CMainFrame::OnWindowTab);
    OnCommand(ID_WINDOW_NEXT_CHILD, &CMainFrame::OnNextChild);
    OnCommand(ID_WINDOW_PREVIOUS_CHILD, &CMainFrame::OnPreviousChild);
    OnCommand(ID_NEXT_PANE, &CMainFrame::OnNextPane);
    OnCommand(ID_PREV_PANE, &CMainFrame::OnPreviousPane);
    OnCommand(ID_VIEW_FULL_SCREEN, &CMainFrame::OnViewFullScreen);
}

void CMainFrame::OnViewFullScreen()
{
    if (!m_pFullScreen)
        m_pFullScreen = std::make_unique<CWindowFullScreen>(this);
    m_pFullScreen->Toggle();
}

// Defaulted here, where the types held by unique_ptr are complete, as deleting them needs.
CMainFrame::~CMainFrame() = default;

void CMainFrame::ShowNotice(const QString& strText, int nMs)
{
    // The feedback object is made late in OnCreate; a notice before that is dropped.
    if (m_pStatusFeedback)
        m_pStatusFeedback->ShowNotice(strText, nMs);
}

void CMainFrame::ShowClickableNotice(const QString& strText, const QString& strDescription,
                                     std::function<void()> fnClick, int nMs)
{
    if (m_pStatusFeedback)
        m_pStatusFeedback->ShowNotice(strText, nMs, std::move(fnClick), strDescription);
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.wndClass = AfxRegisterWndClass(0, false, false, false);
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return false;
    // Set after the base class has run, so that nothing it put into the style remains.
    cs.style = kMainFrameStyle;
    return true;
}

int CMainFrame::OnCreate(CREATESTRUCT& cs)
{
    // A result of -1, here and below, ends the creation of the window.
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!CreateToolBar()) {
        AfxTrace("%s", "Failed to create toolbar\n");
        return -1;
    }
    if (!CreateStatusBar()) {
        AfxTrace("%s", "Failed to create status bar\n");
        return -1;
    }
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    // A Qt main window takes bars at all four edges without being asked.
    addToolBar(DockAreaFromStyle(m_wndToolBar.GetBarStyle()), &m_wndToolBar);
    // Follow expects a popup that is already empty, so whatever it holds at first has to go.
    EmptyFavoritesMenu();
    // A folder that cannot be found only leaves the Favorites popup empty: the address
    // box and the window list are still wanted.
    Favorites().Follow(GetMenuPopup(kFavoritesPopup), LocateFavorites());
    if (!m_wndReBar.Create(this, RBS_BANDBORDERS, kReBarStyle, AFX_IDW_REBAR)) {
        AfxTrace("%s", "Failed to create rebar\n");
        return -1;
    }
    if (!CreateAddressBand()) {
        AfxTrace("%s", "Failed to create combobox\n");
        return -1;
    }
    m_pStatusFeedback = new CStatusFeedback(this, &m_wndStatusBar);
    CreateHistoryBar();
    CreateDownloadBar();
    Commands()->LoadKeyTable(IDR_BROWSER_KEYS);
    return 0;
}

// Steps 2 to 9 of the toolbar: created, loaded, then images, drop-down buttons, labels
// and one button size for all, the size the first labelled button takes.
bool CMainFrame::CreateToolBar()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, QMargins(0, 0, 0, 0), AFX_IDW_TOOLBAR)
        || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return false;
    RegisterControlBar(ID_VIEW_TOOLBAR, &m_wndToolBar);
    m_wndToolBar.SetButtonWidth(40, 150);
    m_wndToolBar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    CImageList hotImages;
    hotImages.Create(IDB_TOOLBAR_HOT, kToolBarImageWidth, 0, kMaskColour);
    m_wndToolBar.SetHotImageList(hotImages);
    CImageList normalImages;
    normalImages.Create(IDB_TOOLBAR_NORMAL, kToolBarImageWidth, 0, kMaskColour);
    m_wndToolBar.SetImageList(normalImages);
    m_wndToolBar.SetButtonStyle(kFavoritesEntry, TBSTYLE_DROPDOWN);
    m_wndToolBar.SetButtonStyle(kFontEntry, TBSTYLE_DROPDOWN);
    // A command string is the status text, a line break and the short tip. Only strings with a tip
    // give a label.
    for (int i = 0; i < m_wndToolBar.GetCount(); ++i) {
        QString strCommand;
        if (LoadResourceString(m_wndToolBar.GetItemID(i), strCommand) && strCommand.contains(QLatin1Char('\n')))
            m_wndToolBar.SetButtonText(i, CommandTip(strCommand));
    }
    // Measured after the labels are set, since a label changes its button's size; SetSizes then
    // gives all buttons this size.
    const QRect rcFirst = m_wndToolBar.GetItemRect(0);
    m_wndToolBar.SetSizes(rcFirst.size(), QSize(kToolBarImageWidth, kToolBarImageHeight));
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR)
        || !m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators))))
        return false;
    RegisterControlBar(ID_VIEW_STATUS_BAR, &m_wndStatusBar);
    return true;
}

void CMainFrame::EmptyFavoritesMenu()
{
    QMenu* pPopup = GetMenuPopup(kFavoritesPopup);
    // removeAction takes an action off the popup without deleting it, so one that belongs
    // elsewhere lives on. The list is read anew each time because it shrinks.
    while (pPopup && !pPopup->actions().isEmpty())
        pPopup->removeAction(pPopup->actions().constFirst());
}

// The store's shell-folders value where it has one; without it (the usual case on this
// platform, where no other program writes it) the folder a Windows profile keeps, below
// the home folder.
QString CMainFrame::LocateFavorites()
{
    const QString strHomeFavorites = QDir::homePath() + QStringLiteral("/Favorites");
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kShellFoldersKey)) {
        AfxTrace("%s", "Favorites folder not found\n");
        return strHomeFavorites;
    }
    QString strFolder;
    DWORD dwError = ERROR_SUCCESS;
    if (!key.ReadString("Favorites", strFolder, kShellFolderBufferSize, &dwError)) {
        key.Close();
        // Only a missing value falls back to the home folder; another error gives the empty path,
        // with which the popup stays empty and nothing is watched.
        return dwError == ERROR_FILE_NOT_FOUND ? strHomeFavorites : QString();
    }
    key.Close();
    // The limit below counts UTF-8 bytes and one for the terminator: 259 bytes pass, 260 give the
    // empty path.
    const QByteArray expanded = ExpandEnvironmentText(strFolder.toUtf8());
    // The expanded path keeps the limit of the buffer it was once written into.
    if (DWORD(expanded.size()) + 1 > kShellFolderBufferSize)
        return QString();
    return QString::fromUtf8(expanded);
}

CFavoritesMenu& CMainFrame::Favorites()
{
    // Made on first use. The object keeps pointers to the command manager and to
    // m_astrFavoriteURLs, so it must not use them once either is gone.
    if (!m_pFavorites)
        m_pFavorites = std::make_unique<CFavoritesMenu>(Commands(), &m_astrFavoriteURLs);
    return *m_pFavorites;
}

int CMainFrame::BuildFavoritesMenu(const QString& strPath, int nFirst, QMenu* pMenu)
{
    return Favorites().Build(strPath, nFirst, pMenu);
}

// Steps 15 to 19: the address box and the tab strip, each in a band of its own, and the
// history read in between, once the box has its band.
bool CMainFrame::CreateAddressBand()
{
    if (!m_wndAddress.Create(kAddressBoxStyle, QRect(0, 0, 200, 120), this, AFX_IDW_STATUS_BAR))
        return false;
    theWindowTabCtrl.Create(kTabStripStyle, QRect(0, 0, 200, 25), this, IDC_WINDOW_TABS);
    m_wndReBar.AddBar(&m_wndAddress, QStringLiteral("地址:"), QPixmap(), kBandStyle);
    // Screen readers name the box and its field by the band's label, without its colon.
    m_wndAddress.setAccessibleName(ResourceString(IDS_ADDRESS_NAME));
    if (QLineEdit* pEdit = m_wndAddress.lineEdit())
        pEdit->setAccessibleName(ResourceString(IDS_ADDRESS_NAME));
    // The result is not looked at, as a missing history only leaves the box without entries.
    LoadTypedURLs();
    m_wndReBar.AddBar(theWindowTabCtrl.Window(), QStringLiteral("窗口列表:"), QPixmap(), kBandStyle);
    return true;
}

bool CMainFrame::LoadTypedURLs()
{
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, CTypedUrlHistory::kKey))
        return false;
    QString strURL;
    // The values are numbered from 1, and reading stops at the first that fails: with url1, url2
    // and url4 stored, two are loaded. Index -1 appends, which keeps their order.
    for (int n = 1; n <= kTypedURLCount; ++n) {
        const QByteArray name = "url" + QByteArray::number(n);
        if (!key.ReadString(name.constData(), strURL, kTypedURLBufferSize))
            break;
        m_wndAddress.InsertItem(-1, strURL);
    }
    key.Close();
    return true;
}

void CMainFrame::OpenWindowAt(const QString& strAddress, bool bKeepPending)
{
    // The window may go while New runs (an automation client's last release).
    const QPointer<CMainFrame> pSelf(this);
    // Kept for a caller that passes bKeepPending true: its address then serves this one New and
    // the earlier one is put back. With false the new address stays pending.
    const QString strUsersNextURL = m_strNextURL;
    m_strNextURL = strAddress;
    SendCommand(ID_FILE_NEW);
    if (bKeepPending && pSelf)
        m_strNextURL = strUsersNextURL;
}

void CMainFrame::OnAddressEnter()
{
    // Handling New can destroy this frame, after which no member may be touched. The entry for the
    // box is read back from m_strNextURL, which OpenWindowAt does not restore when bKeepPending is
    // false.
    const QPointer<CMainFrame> pSelf(this);
    OpenWindowAt(m_wndAddress.GetWindowText(), false);
    if (pSelf)
        m_wndAddress.InsertItem(-1, m_strNextURL);
}

void CMainFrame::OnAddressSelEndOk()
{
    const int nItem = m_wndAddress.GetCurSel();
    if (nItem < 0)
        return;
    OpenWindowAt(m_wndAddress.GetItemText(nItem), false);
}

void CMainFrame::OnFavorite(UINT nID)
{
    // The items' commands start at ID_FAVORITES_FIRST, so that command plus 3 means entry 3. The
    // handler covers the whole range, which may be longer than the list; numbers past the list's
    // end do nothing.
    const qsizetype nEntry = qsizetype(nID - ID_FAVORITES_FIRST);
    if (nEntry >= m_astrFavoriteURLs.size())
        return;
    OpenWindowAt(m_astrFavoriteURLs.at(nEntry), false);
}

QMenu* CMainFrame::createPopupMenu()
{
    // The base class gives null when it has no bars to list; a menu of the frame's own then takes
    // its place.
    QMenu* pMenu = CMDIFrameWnd::createPopupMenu();
    if (!pMenu)
        pMenu = new QMenu(this);
    if (!pMenu->isEmpty())
        pMenu->addSeparator();
    QAction* pOptions = Commands()->Action(ID_TOOLS_OPTIONS);
    pOptions->setText(ResourceString(IDS_OPTIONS_TITLE) + QStringLiteral("(&O)…"));
    pMenu->addAction(pOptions);
    Commands()->WatchMenu(pMenu);
    return pMenu;
}

// The face of a drop-down button: nothing to do, but the handler keeps it enabled.
void CMainFrame::OnDropDownButton() {}

void CMainFrame::OnFocusAddress()
{
    m_wndAddress.setFocus(Qt::ShortcutFocusReason);
    if (QLineEdit* pEdit = m_wndAddress.lineEdit())
        pEdit->selectAll();
}

void CMainFrame::CreateDownloadBar()
{
    m_pDownloadBar = new CDownloadBar(CDownloadList::Shared(), this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pDownloadBar);
    m_pDownloadBar->hide();
    // A download that starts brings the bar, as the user expects to follow it there; the
    // status bar keeps its short notice beside it.
    connect(CDownloadList::Shared(), &CDownloadList::rowAdded, m_pDownloadBar, [this] { m_pDownloadBar->show(); });
}

void CMainFrame::OnViewDownloads()
{
    if (m_pDownloadBar)
        m_pDownloadBar->setVisible(!m_pDownloadBar->isVisible());
}

void CMainFrame::CreateHistoryBar()
{
    // Without a shared history no bar is made, and OnViewHistory does nothing.
    CHistory* pHistory = CHistory::Shared();
    if (!pHistory)
        return;
    m_pHistoryBar = new CHistoryBar(pHistory, this);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistoryBar);
    m_pHistoryBar->hide();
    connect(m_pHistoryBar, &CHistoryBar::OpenAddress, this, &CMainFrame::OpenChosenAddress);
}

namespace {
CLumoView* ActiveBrowserView(const CMDIFrameWnd* pFrame)
{
    const CMDIChildWnd* pChild = pFrame->MDIGetActive();
    // Null for a child whose view is of another kind, as well as without a child.
    return pChild ? dynamic_cast<CLumoView*>(pChild->GetActiveView()) : nullptr;
}
}  // namespace

void CMainFrame::OnFavoritesAdd()
{
    CLumoView* pView = ActiveBrowserView(this);
    const QString strFolder = Favorites().Path();
    // The update handler enables the command for any active browser view, so a view without a
    // browser and an empty folder path are caught here.
    if (!pView || !pView->Browser() || strFolder.isEmpty()) {
        QApplication::beep();
        return;
    }
    // This is the folder the popup follows, so a shortcut saved there reaches the menu through the
    // folder watch.
    CAddFavoriteDlg dialog(strFolder, pView->Browser()->title(), pView->GetLocationURL(), this);
    dialog.exec();
}

void CMainFrame::OnUpdateFavoritesAdd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ActiveBrowserView(this) != nullptr);
}

void CMainFrame::OnOrganizeFavorites()
{
    const QString strFolder = Favorites().Path();
    // A missing folder is made first. mkpath also succeeds when the folder is already there, so
    // this beep means no path or a folder that cannot be made.
    if (strFolder.isEmpty() || !QDir().mkpath(strFolder)) {
        QApplication::beep();
        return;
    }
    const UINT nCode = ShellExecute("open", strFolder, SW_SHOW);
    if (!IsOpenSuccess(nCode)) {
        QApplication::beep();
        CHyperLink::ShowOpenError(nCode);
    }
}

void CMainFrame::OnViewHistory()
{
    if (m_pHistoryBar)
        m_pHistoryBar->Toggle();
}

void CMainFrame::OpenChosenAddress(const QString& strAddress)
{
    const QString strUsersNextURL = m_strNextURL;
    m_strNextURL = strAddress;
    SendCommand(ID_FILE_NEW);
    m_strNextURL = strUsersNextURL;
}

void CMainFrame::OnWindowTab(UINT nID)
{
    const int nTab = WindowTabFor(nID, theWindowTabCtrl.GetCurSel(), theWindowTabCtrl.GetItemCount());
    if (CLumoView* pView = theWindowTabCtrl.GetItemData(nTab))
        MDIActivate(pView->GetParentFrame());
}

void CMainFrame::OnNextChild()
{
    MDIClient()->activateNextSubWindow();
}

void CMainFrame::OnPreviousChild()
{
    MDIClient()->activatePreviousSubWindow();
}

void CMainFrame::OnNextPane()
{
    MovePaneFocus(true);
}

void CMainFrame::OnPreviousPane()
{
    MovePaneFocus(false);
}

namespace {
QWidget* ActivePage(CMDIFrameWnd* pFrame)
{
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    auto* pView = pChild ? dynamic_cast<CLumoView*>(pChild->GetActiveView()) : nullptr;
    return pView ? pView->Browser() : nullptr;
}

bool Holds(const QWidget* pPart, const QWidget* pFocus)
{
    // The focus is often in an inner widget, such as the address box's edit field, so a parent
    // counts as holding it.
    return pPart && pFocus && (pPart == pFocus || pPart->isAncestorOf(pFocus));
}
}  // namespace

int CMainFrame::FocusedPane() const
{
    const QWidget* pFocus = QApplication::focusWidget();
    if (Holds(&m_wndAddress, pFocus))
        return PaneAddress;
    if (Holds(theWindowTabCtrl.Window(), pFocus))
        return PaneTabs;
    if (Holds(&m_wndToolBar, pFocus))
        return PaneToolBar;
    if (Holds(MDIClient(), pFocus))
        return PanePage;
    // Focus elsewhere, in a docked bar for instance, or nowhere.
    return -1;
}

void CMainFrame::MovePaneFocus(bool bForward)
{
    QWidget* pPage = ActivePage(this);
    CTabStripBar* pTabs = theWindowTabCtrl.Window();
    // Position in this list is the pane's number, so the order has to match the Pane constants.
    const QList<bool> available = {m_wndAddress.isVisible(), pTabs && pTabs->isVisible() && pTabs->count() > 0,
                                   pPage != nullptr, m_wndToolBar.isVisible()};
    int nPane = FocusedPane();
    // A toolbar whose buttons are all disabled has nothing to take the focus; go on past it.
    for (int nTries = 0; nTries < PaneCount; ++nTries) {
        // Each try goes on from the pane just left, and PaneCount tries end the search when the
        // toolbar is all there is and takes no focus. The cases use pTabs and pPage unchecked:
        // NextPane is expected to return only panes marked available.
        nPane = NextPane(available, nPane, bForward);
        switch (nPane) {
        case PaneAddress: OnFocusAddress(); return;
        case PaneTabs: pTabs->setFocus(Qt::TabFocusReason); return;
        case PanePage: pPage->setFocus(Qt::TabFocusReason); return;
        case PaneToolBar:
            if (m_wndToolBar.FocusFirstButton())
                return;
            // Leaves the switch, not the loop, so the next pane is tried.
            break;
        default: return;
        }
    }
}

void CMainFrame::OnToolbarDropDown(UINT nID)
{
    const QRect rc = m_wndToolBar.GetRect(nID);
    // The bar's rectangles end on their last row; the edge below the button is the row
    // after it, and the menu starts one pixel further down.
    const QPoint ptAnchor = m_wndToolBar.mapToGlobal(QPoint(rc.left(), rc.top() + rc.height()));
    // For a button with top 0 and height 40, covering rows 0 to 39, the anchor is row 40 and the
    // menu starts at 41.
    const QPoint ptMenu(ptAnchor.x(), ptAnchor.y() + 1);
    QWidget* pOwner = AfxGetMainWnd() ? static_cast<QWidget*>(AfxGetMainWnd()) : this;
    if (nID == ID_FONT_DROPDOWN) {
        // Loaded for each drop and deleted at the end of this block, so nothing may use it after
        // TrackPopupMenu returns.
        std::unique_ptr<QMenu> pMenu(LoadPopupMenu(IDR_FONT_MENU, 0, pOwner));
        if (pMenu)
            TrackPopupMenu(pMenu.get(), ptMenu);
    } else if (nID == ID_FAVORITES_DROPDOWN) {
        // The menu bar's own popup, not a copy: its items and numbers are the same, and it is not
        // deleted here.
        if (QMenu* pFavorites = GetMenuPopup(kFavoritesPopup))
            TrackPopupMenu(pFavorites, ptMenu);
    }
}
