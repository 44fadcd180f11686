// The answer bar at the top of a browser window's page, below its site line: what the
// window's page asks for ("127.0.0.1 想要获取您的位置信息"), [允许] [拒绝] and
// "记住我的选择". It never holds the rest of the program; questions wait in it in turn,
// also while the window is covered, and go when their page goes elsewhere. Where the
// engine gives one answer to several questions of an origin, the bar asks them together.
#pragma once

#include <QFrame>

#include "browser/PermissionQueue.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWebEnginePage;

class CPermissionBar : public QFrame {
    Q_OBJECT
public:
    CPermissionBar(QWebEnginePage* pPage, QWidget* pParent);

    const CPermissionQueue& Queue() const { return m_queue; }
    QString Text() const;

signals:
    // The bar shows a new question, or shows none any more.
    void questionChanged();

private:
    void OnAsked(const CPermissionRequest& request);
    void OnWithdrawn(const CPermissionRequest& request);
    void OnAnswer(bool bAllow);
    void ShowFront();

    CPermissionQueue m_queue;
    QWebEnginePage* m_pPage;
    QLabel* m_pText;
    QLabel* m_pMore;
    QPushButton* m_pAllow;
    QPushButton* m_pDeny;
    QCheckBox* m_pRemember;
};
