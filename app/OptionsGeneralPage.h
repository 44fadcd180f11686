// 常规: the start page, the home page, the search address and whether the last session's
// windows come back at start.
#pragma once

#include "app/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class COptionsGeneralPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsGeneralPage(QWidget* pParent = nullptr);

    void Load() override;
    Problem Check() override;
    Problem Save() override;

    QLineEdit* m_pStart;
    QLineEdit* m_pHome;
    QComboBox* m_pSearchPreset;
    QLineEdit* m_pSearch;
    QCheckBox* m_pRestore;

private:
    void OnPresetChosen(int nIndex);
    // The preset whose address is strAddress; the last one (the user's own) when none is.
    int PresetOf(const QString& strAddress) const;
};
