#include "platform/shell/WatchedProgram.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <unistd.h>

#include "platform/shell/ProcessStart.h"
#include "platform/startup/MessageRouting.h"
#include "text/Trace.h"

CWatchedProgram::CWatchedProgram(const QString& strName) : m_strName(strName)
{
    connect(&m_process, &QProcess::finished, this, &CWatchedProgram::OnFinished);
}

CWatchedProgram* CWatchedProgram::Start(const QString& strPath, const QStringList& arguments, UINT* pnCode)
{
    auto* pProgram = new CWatchedProgram(QFileInfo(strPath).fileName());
    QProcess& process = pProgram->m_process;
    process.setProgram(strPath);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // Both channels into one file that this object reads; the file loses its name once
    // the program has it open.
    QTemporaryFile output(QDir::tempPath() + QStringLiteral("/lumo-output-XXXXXX"));
    output.setAutoRemove(false);
    if (output.open()) {
        pProgram->m_output.setFileName(output.fileName());
        pProgram->m_output.open(QIODevice::ReadOnly);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(output.fileName(), QIODevice::Append);
    } else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    process.start();
    const bool bStarted = process.waitForStarted(-1);
    if (!pProgram->m_output.fileName().isEmpty())
        ::unlink(QFile::encodeName(pProgram->m_output.fileName()).constData());
    if (!bStarted) {
        *pnCode = StartFailureCode(strPath);
        delete pProgram;
        return nullptr;
    }
    *pnCode = PROCESS_START_SUCCEEDED;
    return pProgram;
}

bool CWatchedProgram::WaitForEnd(int nTimeoutMs)
{
    if (!m_bEnded) {
        QEventLoop loop;
        connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(nTimeoutMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    LogOutput();
    return m_bEnded;
}

void CWatchedProgram::Release()
{
    m_bReleased = true;
    if (m_bEnded)
        deleteLater();
}

void CWatchedProgram::OnFinished()
{
    m_bEnded = true;
    LogOutput();
    if (!m_partLine.isEmpty())
        qCInfo(lcToolkit, "%s: %s", qUtf8Printable(m_strName), m_partLine.constData());
    m_partLine.clear();
    const int nStatus = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    AfxTrace("%s\n", QStringLiteral("%1 ended with status %2").arg(m_strName).arg(nStatus).toUtf8().constData());
    if (m_bReleased)
        deleteLater();
}

// Whole lines only; the rest waits for its end.
void CWatchedProgram::LogOutput()
{
    if (!m_output.isOpen())
        return;
    m_partLine += m_output.readAll();
    qsizetype nEnd;
    while ((nEnd = m_partLine.indexOf('\n')) >= 0) {
        qCInfo(lcToolkit, "%s: %s", qUtf8Printable(m_strName), m_partLine.left(nEnd).constData());
        m_partLine.remove(0, nEnd + 1);
    }
}
