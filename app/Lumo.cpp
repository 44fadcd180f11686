#include "app/Lumo.h"

#include <QDateTime>
#include <QMessageBox>

#include "app/AboutDlg.h"
#include "app/ChildFrm.h"
#include "app/CommandLineHandover.h"
#include "app/LumoDoc.h"
#include "app/OptionsDlg.h"
#include "app/SessionKeeper.h"
#include "browser/BrowserSettings.h"
#include "browser/DownloadHandler.h"
#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "frame/MainFrm.h"
#include "platform/automation/InstanceHandover.h"
#include "platform/startup/CommandLineInfo.h"
#include "platform/framework/DocTemplate.h"
#include "platform/startup/PlatformInit.h"
#include "res/StringTable.h"
#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"
#include "view/LumoView.h"

// The three process-wide objects are defined here, in this order, because the order of
// construction is only defined within one file; they are destroyed in reverse.
CLumoApp theApp;
CViewManager theViewManager;
CWindowTabCtrl theWindowTabCtrl;

// The main window's own pre-creation hook replaces this style (and adds the maximise bit);
// the window is shown maximised at the end of start-up either way.
static_assert(CLumoApp::kMainFrameStyle == 0x00CF8000);

CLumoApp::CLumoApp()
{
    OnCommand(ID_FILE_NEW, &CLumoApp::OnFileNew);
    OnCommand(ID_FILE_OPEN, &CLumoApp::OnFileOpen);
    OnCommand(ID_FILE_PRINT_SETUP, &CLumoApp::OnFilePrintSetup);
    OnCommand(ID_APP_ABOUT, &CLumoApp::OnHelpAbout);
    OnCommand(ID_TOOLS_OPTIONS, &CLumoApp::OnToolsOptions);
}

CLumoApp::~CLumoApp() = default;

void CLumoApp::OnHelpAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CLumoApp::OnToolsOptions()
{
    COptionsDlg::Show(AfxGetMainWnd());
}

bool CLumoApp::InitPlatformLayers()
{
    if (!AfxSocketInit()) {
        AfxMessageBox(IDP_SOCKETS_INIT_FAILED);
        return false;
    }
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return false;
    }
    AfxEnableControlContainer();
    Enable3dControls();
    return true;
}

bool CLumoApp::InitInstance()
{
    if (!InitPlatformLayers())
        return false;
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(0);

    auto* pDocTemplate = CMultiDocTemplate::Create<CLumoDoc, CChildFrame, CLumoView>(IDR_LUMOTYPE);
    AddDocTemplate(pDocTemplate);
    m_server.ConnectTemplate(kClassId, pDocTemplate, false);
    CTemplateServer::RegisterAll();

    StartHistory();
    CMainFrame* pMainFrame = CreateMainFrame();
    if (!pMainFrame)
        return false;
    pMainFrame->DragAcceptFiles();
    // Later starts of the program in this session hand their command lines to this one.
    (new CInstanceHandover(CarryOutHandedOverCommandLine, pMainFrame))->Register();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return true;

    m_server.UpdateRegistry();
    if (!ProcessShellCommand(cmdInfo))
        return false;
    pMainFrame->showMaximized();
    pMainFrame->repaint();
    // The windows of the last run come back only as extra windows, or when the settings
    // ask for them in place of a start window that nothing on the command line replaced.
    const bool bPlainStart = cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew && cmdInfo.m_astrAddresses.isEmpty();
    (new CSessionKeeper(pMainFrame, CSessionFile::DefaultPath()))->StartUpDone(bPlainStart && CBrowserSettings::RestoreWindows());
    CDownloadHandler::RecoverReplacedFiles(pMainFrame);
    return true;
}

int CLumoApp::ExitInstance()
{
    if (CSessionKeeper* pKeeper = CSessionKeeper::Shared())
        pKeeper->WriteAtExit();
    const int nResult = CWinApp::ExitInstance();
    CHistory::StopShared();
    return nResult;
}

void CLumoApp::StartHistory()
{
    CHistory* pHistory = CHistory::StartShared(CHistoryDatabase::DefaultPath());
    pHistory->Prune(CBrowserSettings::HistoryDays(), QDateTime::currentDateTime());
    // Said once, when it happens; the browser goes on with a new, empty history.
    QObject::connect(pHistory->Database(), &CHistoryDatabase::SetAside, pHistory, [this](const QString& strAside) {
        auto* pBox = new QMessageBox(QMessageBox::Warning, ResourceString(AFX_IDS_APP_TITLE),
                                     ResourceString(IDS_HISTORY_SET_ASIDE).arg(strAside), QMessageBox::Ok, m_pMainWnd);
        pBox->setAttribute(Qt::WA_DeleteOnClose);
        pBox->open();
    });
}

CMainFrame* CLumoApp::CreateMainFrame()
{
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle)) {
        delete pMainFrame;
        return nullptr;
    }
    m_pMainWnd = pMainFrame;
    return pMainFrame;
}

void CLumoApp::OpenAddressWindow(const QString& strAddress)
{
    if (auto* pMainFrame = qobject_cast<CMainFrame*>(m_pMainWnd))
        pMainFrame->OpenWindowAt(strAddress, false);
}
