// The application object: start-up hook, message loop, document types, settings, the
// application's commands and its lock count.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/framework/CmdTarget.h"

class QPrinter;
class QWidget;
class CCommandLineInfo;
class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;

class CWinApp : public CCmdTarget {
public:
    // The title is string 57344 unless a name is given.
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    // Ends what start-up made: documents, the main window, the document types.
    virtual int ExitInstance();
    // The message loop, until the main window closes or the lock says so.
    int Run();

    const QString& AppTitle() const { return m_strAppName; }

    // Settings live under the current user's software branch, then this key, then the
    // application title.
    void SetRegistryKey(const char* pszRegistryKey);
    const QString& RegistryKey() const { return m_strRegistryKey; }
    QString ProfileKeyPath(const QString& strSection) const;
    void LoadStdProfileSettings(UINT nMaxMRU);
    UINT RecentFileCount() const { return m_nMaxMRU; }
    QString GetProfileString(const QString& strSection, const QString& strEntry,
                             const QString& strDefault = QString()) const;
    bool WriteProfileString(const QString& strSection, const QString& strEntry, const QString& strValue);

    void AddDocTemplate(CMultiDocTemplate* pTemplate);
    CMultiDocTemplate* GetFirstDocTemplate() const;
    CDocument* OpenDocumentFile(const QString& strPathName);
    void CloseAllDocuments();
    virtual void OnDocumentTitleChanged(CDocument* pDoc);

    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    bool ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The status of a process whose start-up ended before the message loop: a failure,
    // unless the command line asked for no more than start-up did (unregistering).
    int StartupExitCode() const { return m_nStartupExitCode; }
    // One window at an address from the command line; the program knows the road an
    // address takes to a new window.
    virtual void OpenAddressWindow(const QString& strAddress);

    // The lock count of component objects: an instance started for a client ends when
    // the last lock goes, unless the user has taken control of it.
    void LockApp();
    void UnlockApp();
    int LockCount() const { return m_nObjectCount; }
    void SetUserCtrl(bool bUserCtrl) { m_bUserCtrl = bUserCtrl; }
    bool UserCtrl() const { return m_bUserCtrl; }

    // The printer that Print Setup configures and every print uses.
    QPrinter* Printer();

    CMDIFrameWnd* m_pMainWnd = nullptr;
    // The arguments after the program's name, as the command line gave them.
    QStringList m_arguments;

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

private:
    void EndIfUnused();

    QString m_strAppName;
    QString m_strRegistryKey;
    UINT m_nMaxMRU = 0;
    QList<CMultiDocTemplate*> m_templates;
    int m_nObjectCount = 0;
    bool m_bUserCtrl = true;
    int m_nStartupExitCode = 1;
    int m_nStartCount = 0;
    std::unique_ptr<QPrinter> m_pPrinter;
};

CWinApp* AfxGetApp();
CMDIFrameWnd* AfxGetMainWnd();

// Message box types: the buttons in the low bits, the icon in the next four.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;

// A notice with string nIDPrompt, captioned with the application title; nType picks the
// icon (plain with 0). Only the OK button is offered.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = UINT(-1));
int AfxMessageBox(const QString& strText, UINT nType = 0, UINT nIDHelp = UINT(-1));
// What a message box goes over: the modal dialog that runs, else the main window while it
// is on screen, else nothing.
QWidget* AfxMessageBoxParent();

void AfxOleLockApp();
void AfxOleUnlockApp();
