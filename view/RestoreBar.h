// The offer at the top of the first window after a run that did not end cleanly:
// "Lumo 上次没有正常关闭。" [恢复 N 个窗口] [不用了]. Either button closes it.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

class CRestoreBar : public QFrame {
    Q_OBJECT
public:
    CRestoreBar(int nWindows, QWidget* pParent);

    QPushButton* RestoreButton() const { return m_pRestore; }
    QPushButton* DismissButton() const { return m_pDismiss; }
    QString Text() const;

signals:
    void Restore();
    void Dismissed();

private:
    QLabel* m_pText;
    QPushButton* m_pRestore;
    QPushButton* m_pDismiss;
};
