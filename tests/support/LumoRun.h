// One run of the real program (LUMO_BINARY), its output gathered as it comes, for tests
// that follow what it reports (LUMO_SMOKE=report) from outside the process.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "support/TiedProcess.h"

// One run of the program, its output gathered as it comes.
class LumoRun {
public:
    explicit LumoRun(const QProcessEnvironment& env)
    {
        m_process.setProcessEnvironment(env);
        TieToTest(m_process);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_strOut += QString::fromUtf8(m_process.readAllStandardOutput()); });
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                         [this] { m_strErr += QString::fromUtf8(m_process.readAllStandardError()); });
    }
    // What a run that reports needs: the program says what it does on its output
    // (LUMO_SMOKE=report) and nothing else, and sees the given bus (none by default).
    static QProcessEnvironment ReportingEnvironment(
        const QString& strBus = QStringLiteral("unix:path=/nonexistent/lumo-no-bus"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), strBus);
        env.insert(QStringLiteral("LUMO_SMOKE"), QStringLiteral("report"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        return env;
    }

    ~LumoRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void Start(const QStringList& arguments, const QString& strFolder = QString())
    {
        m_process.setWorkingDirectory(strFolder);
        m_process.start(qEnvironmentVariable("LUMO_BINARY"), arguments);
    }
    bool WaitForLine(const QString& strLine, int nTimeoutMs = 60000)
    {
        return QTest::qWaitFor([&] { return Lines().contains(strLine); }, nTimeoutMs);
    }
    // The process's own loop, not a blocking wait: the test's server and bus must go on
    // answering meanwhile.
    bool WaitForEnd(int nTimeoutMs)
    {
        return QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, nTimeoutMs);
    }
    QStringList Lines() const { return m_strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList WindowLines() const { return Lines().filter(QStringLiteral("smoke: window")); }

    QProcess m_process;
    QString m_strOut;
    QString m_strErr;
};
