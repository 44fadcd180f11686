#include "platform/framework/MDIFrameWnd.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QUrl>
#include <memory>

#include "platform/framework/ChildPlacer.h"
#include "platform/framework/CommandManager.h"
#include "platform/framework/CoverageWatcher.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "text/FaultInjection.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "res/MenuResources.h"
#include "res/StringTable.h"

CMDIFrameWnd::CMDIFrameWnd()
{
    OnCommand(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew);
    OnCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade);
    OnCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile);
    OnCommand(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange);
    for (UINT nID : {ID_WINDOW_NEW, ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ})
        OnUpdateCommandUI(nID, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    OnCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnBarCheck);
    OnUpdateCommandUI(ID_VIEW_TOOLBAR, &CMDIFrameWnd::OnUpdateControlBarMenu);
    OnUpdateCommandUI(ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnUpdateControlBarMenu);
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Child frames go before the bars they report to.
    if (m_pMDIArea) {
        const QList<QMdiSubWindow*> windows = m_pMDIArea->subWindowList();
        for (QMdiSubWindow* pWindow : windows)
            delete pWindow;
    }
}

void CMDIFrameWnd::OpenWindowAt(const QString&, bool)
{
    SendCommand(ID_FILE_NEW);
}

bool CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle)
{
    m_strTitle = ResourceString(nIDResource).section(QLatin1Char('\n'), 0, 0);
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    if (!PreCreateWindow(cs))
        return false;
    m_dwStyle = cs.style;
    setWindowFlags(FrameWindowFlags(m_dwStyle, Qt::Window));
    if (cs.wndClass)
        ApplyWindowClass(this, *cs.wndClass);
    m_pCommands = new CCommandManager(this, this);
    LoadMenu(nIDResource);
    if (OnCreate(cs) == -1)
        return false;
    m_pCommands->LoadAccelTable(nIDResource);
    OnUpdateFrameTitle();
    return true;
}

bool CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.wndClass)
        cs.wndClass = AfxRegisterWndClass(0, true, true, true);
    return true;
}

int CMDIFrameWnd::OnCreate(CREATESTRUCT&)
{
    if (CFaultInjection::ShouldFail(FaultPoint::FrameCreate))
        return -1;
    m_pMDIArea = new QMdiArea(this);
    m_pMDIArea->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_pMDIArea);
    connect(m_pMDIArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::OnSubWindowActivated);
    m_pPlacer = new CChildPlacer(this, m_pMDIArea);
    new CCoverageWatcher(this, m_pMDIArea);
    return 0;
}

bool CMDIFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        if (CView* pView = pChild->GetActiveView()) {
            if (pView->OnCmdMsg(nID, pCmdUI))
                return true;
            if (CDocument* pDoc = pView->GetDocument(); pDoc && pDoc->OnCmdMsg(nID, pCmdUI))
                return true;
        }
        if (pChild->OnCmdMsg(nID, pCmdUI))
            return true;
    }
    if (CCmdTarget::OnCmdMsg(nID, pCmdUI))
        return true;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, pCmdUI);
}

QMenu* CMDIFrameWnd::GetMenuPopup(int nPos) const
{
    const QList<QAction*> popups = menuBar()->actions();
    if (nPos < 0 || nPos >= popups.size())
        return nullptr;
    return popups.at(nPos)->menu();
}

QMenu* CMDIFrameWnd::LoadPopupMenu(UINT nIDMenu, int nPos, QWidget* pParent)
{
    const std::vector<PopupResource>& popups = MenuResource(nIDMenu);
    if (nPos < 0 || size_t(nPos) >= popups.size())
        return nullptr;
    auto* pMenu = new QMenu(QString::fromUtf8(popups[size_t(nPos)].pszText), pParent);
    FillPopup(pMenu, popups[size_t(nPos)]);
    return pMenu;
}

QAction* CMDIFrameWnd::TrackPopupMenu(QMenu* pMenu, const QPoint& pt)
{
    // Newer Qt does not open a menu that has no items at all (older Qt opened it with no
    // size). One blank row that cannot be chosen, there only while the popup is open,
    // lets an empty menu open where the user can see it and close it.
    std::unique_ptr<QAction> pBlank;
    if (pMenu->actions().isEmpty()) {
        pBlank = std::make_unique<QAction>();
        pBlank->setEnabled(false);
        pMenu->addAction(pBlank.get());
    }
    QAction* pChosen = pMenu->exec(pt);
    if (pBlank)
        pMenu->removeAction(pBlank.get());
    return pChosen == pBlank.get() ? nullptr : pChosen;
}

void CMDIFrameWnd::LoadMenu(UINT nIDResource)
{
    for (const PopupResource& popup : MenuResource(nIDResource)) {
        QMenu* pMenu = menuBar()->addMenu(QString::fromUtf8(popup.pszText));
        FillPopup(pMenu, popup);
        const bool bWindowMenu = std::any_of(popup.items.begin(), popup.items.end(),
                                             [](const MenuItemResource& item) { return item.nID == ID_WINDOW_NEW; });
        if (bWindowMenu)
            connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { RefreshWindowList(pMenu); });
    }
}

void CMDIFrameWnd::FillPopup(QMenu* pMenu, const PopupResource& popup)
{
    for (const MenuItemResource& item : popup.items) {
        if (item.nFlags & MF_SEPARATOR) {
            pMenu->addSeparator();
            continue;
        }
        QAction* pAction = m_pCommands->Action(item.nID);
        pAction->setText(QString::fromUtf8(item.pszText));
        if (item.nFlags & MF_CHECKED) {
            pAction->setCheckable(true);
            pAction->setChecked(true);
        }
        pMenu->addAction(pAction);
    }
    m_pCommands->WatchMenu(pMenu);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // The current window, not QMdiArea's "active" one: that one is null while the focus
    // is outside the area (in the address box, say), and the commands of the window the
    // user works with must stay reachable then.
    return m_pMDIArea ? qobject_cast<CMDIChildWnd*>(m_pMDIArea->currentSubWindow()) : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? pChild->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* pFrame)
{
    m_pMDIArea->addSubWindow(pFrame, pFrame->windowFlags());
    m_pPlacer->PlaceNew(pFrame);
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pFrame)
{
    if (m_pMDIArea && pFrame)
        m_pMDIArea->setActiveSubWindow(pFrame);
}

void CMDIFrameWnd::MDIMaximize(CMDIChildWnd* pFrame)
{
    if (pFrame)
        pFrame->showMaximized();
}

void CMDIFrameWnd::RegisterControlBar(UINT nID, QWidget* pBar)
{
    m_controlBars.insert(nID, pBar);
}

QString CMDIFrameWnd::FrameTitle() const
{
    const CDocument* pDoc = GetActiveDocument();
    if (!pDoc)
        return m_strTitle;
    if (m_dwStyle & FWS_PREFIXTITLE)
        return pDoc->GetTitle() + QStringLiteral(" - ") + m_strTitle;
    return m_strTitle + QStringLiteral(" - ") + pDoc->GetTitle();
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    if (m_dwStyle & FWS_ADDTOTITLE)
        setWindowTitle(FrameTitle());
}

// A maximised child window writes its own title into the main window's caption; the
// caption keeps its one rule instead: the frame's title, then the active document's.
void CMDIFrameWnd::changeEvent(QEvent* pEvent)
{
    QMainWindow::changeEvent(pEvent);
    if (pEvent->type() != QEvent::WindowTitleChange || !(m_dwStyle & FWS_ADDTOTITLE) || m_bSettingTitle)
        return;
    const QString strTitle = FrameTitle();
    if (windowTitle() != strTitle) {
        QScopedValueRollback<bool> guard(m_bSettingTitle, true);
        setWindowTitle(strTitle);
    }
}

void CMDIFrameWnd::OnSubWindowActivated(QMdiSubWindow* pWindow)
{
    // While the focus is outside the area the window stays current; that is no change.
    if (!pWindow && m_pMDIArea->currentSubWindow())
        return;
    auto* pChild = qobject_cast<CMDIChildWnd*>(pWindow);
    ActivateView(pChild ? pChild->GetActiveView() : nullptr);
    OnUpdateFrameTitle();
}

void CMDIFrameWnd::ActivateView(CView* pView)
{
    CView* pOld = m_pActiveView;
    if (pOld == pView)
        return;
    m_pActiveView = pView;
    if (pOld)
        pOld->OnActivateView(false, pView, pOld);
    if (pView)
        pView->OnActivateView(true, pView, pOld);
}

void CMDIFrameWnd::RefreshWindowList(QMenu* pMenu)
{
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_pMDIArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(pMenu->addSeparator());
    int nNumber = 1;
    for (QMdiSubWindow* pWindow : windows) {
        const QString strPrefix = nNumber <= 9 ? QStringLiteral("&%1 ").arg(nNumber) : QStringLiteral("%1 ").arg(nNumber);
        QString strTitle = pWindow->windowTitle();
        strTitle.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* pAction = pMenu->addAction(strPrefix + strTitle);
        pAction->setCheckable(true);
        pAction->setChecked(pWindow == m_pMDIArea->currentSubWindow());
        QPointer<QMdiSubWindow> pTarget = pWindow;
        connect(pAction, &QAction::triggered, this, [this, pTarget] {
            if (pTarget)
                m_pMDIArea->setActiveSubWindow(pTarget);
        });
        m_windowListActions.append(pAction);
        ++nNumber;
    }
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    if (!pDoc || !pDoc->GetDocTemplate())
        return;
    CMultiDocTemplate* pTemplate = pDoc->GetDocTemplate();
    if (CMDIChildWnd* pFrame = pTemplate->CreateNewFrame(pDoc))
        pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

void CMDIFrameWnd::OnWindowCascade()
{
    m_pPlacer->Cascade();
}

void CMDIFrameWnd::OnWindowTile()
{
    m_pMDIArea->tileSubWindows();
}

// Lines the minimised windows up along the bottom edge of the client area.
void CMDIFrameWnd::OnWindowArrange()
{
    int x = 0;
    const int nBottom = m_pMDIArea->viewport()->height();
    const QList<QMdiSubWindow*> windows = m_pMDIArea->subWindowList();
    for (QMdiSubWindow* pWindow : windows) {
        if (!pWindow->isMinimized())
            continue;
        pWindow->move(x, nBottom - pWindow->height());
        x += pWindow->width();
    }
}

// The window commands act on child windows, so they wait for one to exist.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnBarCheck(UINT nID)
{
    if (QWidget* pBar = m_controlBars.value(nID))
        pBar->setVisible(!pBar->isVisible());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    QWidget* pBar = m_controlBars.value(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->isVisibleTo(this));
}

void CMDIFrameWnd::closeEvent(QCloseEvent* pEvent)
{
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this)
        pApp->CloseAllDocuments();
    QMainWindow::closeEvent(pEvent);
}

namespace {
QStringList DroppedFiles(const QMimeData* pData)
{
    QStringList files;
    const QList<QUrl> urls = pData->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}
}  // namespace

void CMDIFrameWnd::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!DroppedFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

// A file dropped on the window opens as a document, as if chosen with File, Open. The
// opening waits until the drop is over: a file that cannot be opened shows a message,
// which must not hold the program that the file came from.
void CMDIFrameWnd::dropEvent(QDropEvent* pEvent)
{
    const QStringList files = DroppedFiles(pEvent->mimeData());
    if (files.isEmpty())
        return;
    pEvent->acceptProposedAction();
    QMetaObject::invokeMethod(this, [files] {
        for (const QString& strFile : files) {
            if (CWinApp* pApp = AfxGetApp())
                pApp->OpenDocumentFile(strFile);
        }
    }, Qt::QueuedConnection);
}
