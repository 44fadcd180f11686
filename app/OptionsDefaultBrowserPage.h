// 默认浏览器: whether the desktop opens web links in Lumo, and a button that makes it so.
#pragma once

#include "app/OptionsPage.h"
#include "browser/DefaultBrowser.h"

class QLabel;
class QPushButton;

class COptionsDefaultBrowserPage : public COptionsPage {
    Q_OBJECT
public:
    explicit COptionsDefaultBrowserPage(QWidget* pParent = nullptr);

    // Asks the desktop again.
    void Load() override;

    QLabel* m_pState;
    QPushButton* m_pMakeDefault;
    CDefaultBrowser* m_pDesktop;

signals:
    // The state shows (after each question to the desktop).
    void shown();

private:
    void OnState(CDefaultBrowser::State state, const QString& strEntry, const QString& strProblem);
};
