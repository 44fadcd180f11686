// 下载: the folder downloads go to, and whether each download asks where to save it.
#pragma once

#include "app/OptionsPage.h"

class QCheckBox;
class QLineEdit;

class COptionsDownloadsPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsDownloadsPage(QWidget* pParent = nullptr);

    void Load() override;
    Problem Check() override;
    Problem Save() override;

    QLineEdit* m_pFolder;
    QCheckBox* m_pAsk;

private:
    void OnBrowse();
};
