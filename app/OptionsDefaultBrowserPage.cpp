#include "app/OptionsDefaultBrowserPage.h"

COptionsDefaultBrowserPage::COptionsDefaultBrowserPage(QWidget* pParent) : COptionsPage(pParent) {}
