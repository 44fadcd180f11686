// 网站权限: the answers the permission bar remembered, per site, each of which the user
// can take back; the site is asked again next time.
#pragma once

#include "app/OptionsPage.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class COptionsPermissionsPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsPermissionsPage(QWidget* pParent = nullptr);

    void Load() override;
    // Takes back the chosen answer.
    void RevokeCurrent();

    QTreeWidget* m_pList;
    QPushButton* m_pRevoke;
    QLabel* m_pEmpty;
};
