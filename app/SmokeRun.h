// A run that shows the whole program working from start to end, for the smoke test of
// the real binary: with LUMO_SMOKE=1 in the environment, once the first browser window
// has loaded its page, it prints "smoke: loaded ADDRESS" and chooses File, Exit, the
// way a user ends the program. With LUMO_SMOKE=report it keeps running instead and
// prints "smoke: window loaded ADDRESS tab N of COUNT TEXT" once for each browser window that
// finishes its first load, so that a test outside the process can follow what the
// program opens; it starts with "smoke: address item N TEXT" for each item of the
// address box's list.
#pragma once

#include <QObject>
#include <QSet>

class CMainFrame;

class CSmokeRun : public QObject {
    Q_OBJECT
public:
    // Arms the run when the environment asks for it and start-up made a browser window.
    static void StartIfAsked(CMainFrame* pFrame);

private:
    CSmokeRun(CMainFrame* pFrame, bool bReport);
    void OnFirstPageLoaded(bool bOk);
    void WatchNewWindows();

    CMainFrame* m_pFrame;
    QSet<const QObject*> m_watched;
};
