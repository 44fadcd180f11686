#include "platform/framework/WinApp.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>

#include "platform/dialogs/ModalWindows.h"
#include "platform/startup/CommandLineInfo.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/automation/TemplateServer.h"
#include "text/Trace.h"
#include "registry/RegistryKey.h"
#include "res/StringTable.h"

namespace {
CWinApp* g_pApp = nullptr;
constexpr DWORD kProfileBufferSize = 4096;
// How long an instance started for a client waits for its first document.
constexpr int kUnusedServerMs = 10000;
}  // namespace

CWinApp::CWinApp(const char* pszAppName)
{
    g_pApp = this;
    m_strAppName = pszAppName ? QString::fromUtf8(pszAppName) : ResourceString(AFX_IDS_APP_TITLE);
    OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

int CWinApp::ExitInstance()
{
    ++m_nStartCount;
    m_nStartupExitCode = 1;
    CTemplateServer::RevokeAll();
    CloseAllDocuments();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    qDeleteAll(m_templates);
    m_templates.clear();
    return 0;
}

int CWinApp::Run()
{
    const int nResult = QApplication::exec();
    ExitInstance();
    return nResult;
}

void CWinApp::SetRegistryKey(const char* pszRegistryKey)
{
    m_strRegistryKey = QString::fromUtf8(pszRegistryKey);
}

QString CWinApp::ProfileKeyPath(const QString& strSection) const
{
    QString strPath = QStringLiteral("Software\\") + m_strRegistryKey + QLatin1Char('\\') + m_strAppName;
    if (!strSection.isEmpty())
        strPath += QLatin1Char('\\') + strSection;
    return strPath;
}

// Only the recent-file count is taken; with a count of 0 no list is kept, read or written.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
}

QString CWinApp::GetProfileString(const QString& strSection, const QString& strEntry,
                                  const QString& strDefault) const
{
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, ProfileKeyPath(strSection).toUtf8().constData()))
        return strDefault;
    QByteArray buffer(kProfileBufferSize, '\0');
    if (!key.ReadString(strEntry.toUtf8().constData(), buffer.data(), kProfileBufferSize))
        return strDefault;
    return QString::fromUtf8(buffer.constData());
}

bool CWinApp::WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue)
{
    const QByteArray path = ProfileKeyPath(strSection).toUtf8();
    if (!CRegistryKey::CreateKey(HKEY_CURRENT_USER, path.constData(), ""))
        return false;
    CRegistryKey key;
    return key.Open(HKEY_CURRENT_USER, path.constData())
        && key.WriteString(strEntry.toUtf8().constData(), strValue.toUtf8().constData());
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* pTemplate)
{
    m_templates.append(pTemplate);
}

CMultiDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.isEmpty() ? nullptr : m_templates.first();
}

CDocument* CWinApp::OpenDocumentFile(const QString& strPathName)
{
    CMultiDocTemplate* pTemplate = GetFirstDocTemplate();
    return pTemplate ? pTemplate->OpenDocumentFile(strPathName) : nullptr;
}

void CWinApp::CloseAllDocuments()
{
    for (CMultiDocTemplate* pTemplate : std::as_const(m_templates))
        pTemplate->CloseAllDocuments();
}

void CWinApp::OnDocumentTitleChanged(CDocument*)
{
    if (m_pMainWnd)
        m_pMainWnd->OnUpdateFrameTitle();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    rCmdInfo.Parse(m_arguments);
    if (rCmdInfo.m_bRunEmbedded || rCmdInfo.m_bRunAutomated) {
        m_bUserCtrl = false;
        EndIfUnused();
    }
}

// The bus starts the program for any call to its name, also for one that makes no
// document (an introspection, a ping). Nothing would ever release such an instance, so
// one that is still unused after a short while ends, as it does when its last document
// goes.
void CWinApp::EndIfUnused()
{
    const int nStart = m_nStartCount;
    QTimer::singleShot(kUnusedServerMs, qApp, [this, nStart] {
        if (AfxGetApp() != this || nStart != m_nStartCount || m_nObjectCount > 0 || m_bUserCtrl)
            return;
        AfxTrace("%s", "No object made: ending the instance started for automation\n");
        QCoreApplication::exit(0);
    });
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Addresses take the place of the empty window: each is a window of its own.
        if (rCmdInfo.m_astrAddresses.isEmpty())
            OnFileNew();
        for (const QString& strAddress : std::as_const(rCmdInfo.m_astrAddresses))
            OpenAddressWindow(strAddress);
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: {
        // The addresses open whether or not the file does: an instance that goes on
        // running (one that took a later start's command line) loses none of them.
        const bool bOpened = OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
        for (const QString& strAddress : std::as_const(rCmdInfo.m_astrAddresses))
            OpenAddressWindow(strAddress);
        return bOpened;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing needs a printer chosen and the page loaded, which only the window's
        // Print command does; rather than open the document and leave it unprinted,
        // the request is refused before anything opens.
        AfxMessageBox(ResourceString(IDS_PRINT_FROM_COMMAND_LINE).arg(rCmdInfo.m_strFileName));
        return false;
    case CCommandLineInfo::AppUnregister:
        // Unregistering is all that is asked: start-up ends here, successfully if the
        // entry is gone.
        if (CTemplateServer::UnregisterAll())
            m_nStartupExitCode = 0;
        else
            AfxTrace("Automation entry not removed: %s\n", CTemplateServer::ActivationFilePath().toUtf8().constData());
        return false;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        return true;
    }
    return false;
}

void CWinApp::OpenAddressWindow(const QString&)
{
    OnFileNew();
}

void CWinApp::LockApp()
{
    ++m_nObjectCount;
}

void CWinApp::UnlockApp()
{
    if (m_nObjectCount > 0)
        --m_nObjectCount;
    if (m_nObjectCount == 0 && !m_bUserCtrl) {
        AfxTrace("%s", "Last object released: ending the instance started for automation\n");
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

QPrinter* CWinApp::Printer()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_pPrinter.get();
}

void CWinApp::OnFileNew()
{
    if (CMultiDocTemplate* pTemplate = GetFirstDocTemplate())
        pTemplate->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    const QString strPath = QFileDialog::getOpenFileName(m_pMainWnd, ResourceString(IDS_OPEN_TITLE), QString(),
                                                         ResourceString(IDS_OPEN_FILTER));
    if (!strPath.isEmpty())
        OpenDocumentFile(strPath);
}

void CWinApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(Printer(), m_pMainWnd);
    // Qt calls it page setup; the command's own name (its tooltip) is the title the
    // user chose from the menu.
    dialog.setWindowTitle(ResourceString(ID_FILE_PRINT_SETUP).section(QLatin1Char('\n'), 1));
    dialog.exec();
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
    else
        QCoreApplication::quit();
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CMDIFrameWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    return AfxMessageBox(ResourceString(nIDPrompt), nType, nIDHelp);
}

namespace {
QMessageBox::Icon MessageBoxIcon(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
}  // namespace

// The notice goes over the modal dialog that is running, if any, else over the main
// window while that is on screen; at start-up there is none yet, and the box stands alone.
QWidget* AfxMessageBoxParent()
{
    QWidget* pParent = QApplication::activeModalWidget();
    CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
    if (!pParent && pMainWnd && pMainWnd->isVisible())
        pParent = pMainWnd;
    return pParent;
}

int AfxMessageBox(const QString& strText, UINT nType, UINT)
{
    QMessageBox box(MessageBoxIcon(nType), AfxGetApp() ? AfxGetApp()->AppTitle() : QString(), strText,
                    QMessageBox::Ok, AfxMessageBoxParent());
    box.setObjectName(QStringLiteral("AfxMessageBox"));
    box.setWindowFlags(kModalFrameFlags);
    box.exec();
    return 1;
}

void AfxOleLockApp()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->LockApp();
}

void AfxOleUnlockApp()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->UnlockApp();
}
