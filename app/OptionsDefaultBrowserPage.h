// 默认浏览器: whether the desktop opens web links in Lumo, and a button that makes it so.
#pragma once

#include "app/OptionsPage.h"

class COptionsDefaultBrowserPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsDefaultBrowserPage(QWidget* pParent = nullptr);
};
