// 隐私: clearing browsing data.
#pragma once

#include "app/OptionsPage.h"

class COptionsPrivacyPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsPrivacyPage(QWidget* pParent = nullptr);
};
