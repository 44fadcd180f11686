// 网站权限: the permission bar's remembered decisions, each revocable.
#pragma once

#include "app/OptionsPage.h"

class COptionsPermissionsPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsPermissionsPage(QWidget* pParent = nullptr);
};
