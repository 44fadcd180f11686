// One download in the download bar: its name, a progress bar, the figures (size, speed,
// time left) or how it ended, and the buttons that fit its state.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class CDownloadRow : public QWidget {
    Q_OBJECT
public:
    explicit CDownloadRow(QWidget* pParent = nullptr);

    enum Button { Cancel, Open, ShowInFolder, Retry, ButtonCount };

    // Shows the download as it is now; bRunning, bDone and bRetryable pick the buttons.
    void Display(const QString& strName, const QString& strStatus, qint64 nReceived, qint64 nTotal, bool bRunning,
              bool bDone, bool bRetryable);

    QLabel* m_pName;
    QProgressBar* m_pProgress;
    QLabel* m_pStatus;
    QPushButton* m_apButtons[ButtonCount];

signals:
    void clicked(int nButton);
};
