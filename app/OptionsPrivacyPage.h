// 隐私: clearing browsing data, kind by kind, within a range of time, with a report of
// what went.
#pragma once

#include "app/OptionsPage.h"
#include "browser/BrowsingDataCleaner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class COptionsPrivacyPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsPrivacyPage(QWidget* pParent = nullptr);

    // Clears the kinds that are ticked in the chosen range; the report shows below.
    void ClearNow();

    QCheckBox* m_apKinds[6];
    QComboBox* m_pRange;
    QPushButton* m_pClear;
    QLabel* m_pResult;
};
