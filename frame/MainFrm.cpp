#include "frame/MainFrm.h"

#include "platform/WinApp.h"

namespace {
// Overlapped window, started maximised, with the active document's title after the
// frame's own (empty) title.
constexpr DWORD kMainFrameStyle = 0x01CF8000;
constexpr const char* kDefaultStartAddress = "corvel.example";
}  // namespace

CMainFrame::CMainFrame() : m_strNextURL(DefaultStartAddress()) {}

CMainFrame::~CMainFrame() = default;

QString CMainFrame::DefaultStartAddress()
{
    CWinApp* pApp = AfxGetApp();
    const QString strDefault = QString::fromLatin1(kDefaultStartAddress);
    return pApp ? pApp->GetProfileString(QStringLiteral("Settings"), QStringLiteral("StartAddress"), strDefault)
                : strDefault;
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = AfxRegisterWndClass(0, false, false, false);
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return false;
    cs.style = kMainFrameStyle;
    return true;
}

int CMainFrame::OnCreate(CREATESTRUCT& cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    return 0;
}
