#include "app/OptionsPermissionsPage.h"

COptionsPermissionsPage::COptionsPermissionsPage(QWidget* pParent) : COptionsPage(pParent) {}
