// The windows of this run, kept in the session file as they change, and the windows of
// the last run brought back: offered in a bar above the first window when that run did
// not end cleanly, or opened at start instead of the start window when the
// RestoreWindows setting asks for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include "browser/SessionFile.h"
#include "view/RestoreBar.h"

class CMainFrame;

class CSessionWriter;

class CSessionKeeper : public QObject {
    Q_OBJECT
public:
    // Reads what the last run left at strPath, then follows pFrame's windows.
    CSessionKeeper(CMainFrame* pFrame, const QString& strPath);
    ~CSessionKeeper() override;

    // The one keeper of the running program; null when none was made.
    static CSessionKeeper* Shared();

    // What the last run left (none after a clean exit or without a file).
    const std::optional<CSessionState>& Previous() const { return m_previous; }
    // Once start-up has made its windows: with bRestoreAtStart the last run's windows
    // take the place of the start window; otherwise, after a run that did not end
    // cleanly, the offer shows above the first window.
    void StartUpDone(bool bRestoreAtStart);
    CRestoreBar* Offer() const { return m_pOffer; }

    // The windows now, as the file keeps them.
    CSessionState Snapshot() const;
    // Opens the windows of state in their order, activates the one that was active and
    // maximises them as they were.
    void Restore(const CSessionState& state);
    // At a clean exit: the windows with the clean mark.
    void WriteAtExit();

private:
    void Follow();

    CMainFrame* m_pFrame;
    CSessionWriter* m_pWriter;
    std::optional<CSessionState> m_previous;
    QPointer<CRestoreBar> m_pOffer;
    QSet<QObject*> m_followed;
    static CSessionKeeper* s_pShared;
};
