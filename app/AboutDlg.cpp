#include "app/AboutDlg.h"

#include "browser/BrowserSettings.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOMEPAGE_LINK, m_linkHome);
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_linkHome.SetAddress(CBrowserSettings::AboutHomePage());
    return true;
}
