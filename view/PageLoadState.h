// How a page's loading stands now: whether it loads, how far it has come and which
// address it is opening. The engine tells these only as they change, so whoever looks
// later (the status bar, when the user switches windows) asks this object.
#pragma once

#include <QObject>
#include <QUrl>

class QWebEnginePage;

class CPageLoadState : public QObject {
    Q_OBJECT
public:
    // Lives as long as pPage, as its child.
    explicit CPageLoadState(QWebEnginePage* pPage);

    bool IsLoading() const { return m_bLoading; }
    int Progress() const { return m_nProgress; }
    QUrl Address() const { return m_address; }

signals:
    // A load started, went on or ended.
    void changed();
    // The page's load ended; bSucceeded false when it failed or was stopped.
    void finished(bool bSucceeded);

private:
    bool m_bLoading = false;
    int m_nProgress = 0;
    QUrl m_address;
};
