// A program started for the user (the desktop's opener, a registered browser) that this
// process keeps an eye on: its exit status can be read, and what it writes goes to the
// toolkit's logging category instead of the terminal. It is never killed: a program that
// outlives this process goes on running, and its output goes into a file that no longer
// has a name, so that it never writes into a closed pipe.
#pragma once

#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include "text/WinTypes.h"

class CWatchedProgram : public QObject {
    Q_OBJECT
public:
    // Starts the program at strPath with the arguments; null, with *pnCode set to what
    // stopped it, when it could not be started.
    static CWatchedProgram* Start(const QString& strPath, const QStringList& arguments, UINT* pnCode);

    // Runs the event loop (repaints, timers, the pages; user input waits) until the
    // program ends or nTimeoutMs have passed; true when it has ended.
    bool WaitForEnd(int nTimeoutMs);
    bool HasEnded() const { return m_bEnded; }
    bool EndedNormally() const { return m_bEnded && m_process.exitStatus() == QProcess::NormalExit; }
    int ExitCode() const { return m_process.exitCode(); }

    // The caller is done with it: it goes as soon as the program has ended.
    void Release();

private:
    explicit CWatchedProgram(const QString& strName);
    void OnFinished();
    void LogOutput();

    QString m_strName;
    QProcess m_process;
    QFile m_output;
    QByteArray m_partLine;
    bool m_bEnded = false;
    bool m_bReleased = false;
};
