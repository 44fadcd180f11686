#include "app/AboutDlg.h"

#include "platform/framework/WinApp.h"

namespace {
constexpr const char* kDefaultHomePage = "https://corvel.example/";
}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}

CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::HomePageAddress()
{
    const QString strDefault = QString::fromLatin1(kDefaultHomePage);
    CWinApp* pApp = AfxGetApp();
    const QString strValue = pApp ? pApp->GetProfileString(QStringLiteral("Settings"), QStringLiteral("AboutHomePage"), strDefault)
                                  : strDefault;
    return strValue.trimmed().isEmpty() ? strDefault : strValue.trimmed();
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOMEPAGE_LINK, m_linkHome);
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_linkHome.SetAddress(HomePageAddress());
    return true;
}
