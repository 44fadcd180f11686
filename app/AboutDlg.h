// The About box: the program's name and version, its icon, the copyright and author lines,
// and a link to the maker's home page. A new box, with an unvisited link, each time.
#pragma once

#include "controls/HyperLink.h"
#include "platform/dialogs/Dialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    CAboutDlg();
    ~CAboutDlg() override;

    CHyperLink m_linkHome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
