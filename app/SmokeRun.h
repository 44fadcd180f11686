// A run that shows the whole program working from start to end, for the smoke test of
// the real binary: with LUMO_SMOKE=1 in the environment, once the first browser window
// has loaded its page, it prints "smoke: loaded ADDRESS" and chooses File, Exit, the
// way a user ends the program.
#pragma once

#include <QObject>

class CMainFrame;

class CSmokeRun : public QObject {
    Q_OBJECT
public:
    // Arms the run when the environment asks for it and start-up made a browser window.
    static void StartIfAsked(CMainFrame* pFrame);

private:
    explicit CSmokeRun(CMainFrame* pFrame);
    void OnFirstPageLoaded(bool bOk);

    CMainFrame* m_pFrame;
};
