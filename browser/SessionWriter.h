// Keeps the session file up to date: a change is written at most once a second, always
// whole and atomically (a new file renamed over the old one, so a crash in the middle of
// a write leaves the old file), and once more at a clean exit with the clean mark.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "browser/SessionFile.h"

class CSessionWriter : public QObject {
    Q_OBJECT
public:
    using Snapshot = std::function<CSessionState()>;

    CSessionWriter(const QString& strPath, Snapshot snapshot, QObject* pParent = nullptr);

    // The windows changed: they are written within a second.
    void Changed();
    // Writes the windows now, with the clean mark when bClean; false when the file could
    // not be written (the old one then stays).
    bool WriteNow(bool bClean);

    // What the last run left; a file that does not parse is set aside (with a trace line)
    // and counts as none.
    static std::optional<CSessionState> ReadPrevious(const QString& strPath);

    // After the write at exit: the windows that close then are no change to keep.
    void Stop() { m_bStopped = true; m_timer.stop(); }

    static constexpr int kIntervalMs = 1000;

signals:
    void Written();

private:
    QString m_strPath;
    Snapshot m_snapshot;
    QTimer m_timer;
    bool m_bStopped = false;
};
