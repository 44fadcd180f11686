// Keeps every child window's view told whether anyone can see it. A window wholly
// covered by others, or in a minimised main window, is as hidden from its user as a
// background tab is, and costs what one costs once its view knows; the moment any part
// of it shows again, it is told so.
#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QMdiArea;

class CCoverageWatcher : public QObject {
    Q_OBJECT
public:
    CCoverageWatcher(QMainWindow* pFrame, QMdiArea* pArea);

    // Works the coverage out now and tells every view whose state changed.
    void Update();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // Many changes come in bursts (a cascade moves every window); one look after the
    // burst is enough, and it comes before anything is painted.
    void Schedule();
    void Watch(QObject* pWindow);

    QMainWindow* m_pFrame;
    QPointer<QMdiArea> m_pArea;
    bool m_bScheduled = false;
};
