#include "app/OptionsPrivacyPage.h"

COptionsPrivacyPage::COptionsPrivacyPage(QWidget* pParent) : COptionsPage(pParent) {}
