#include "browser/DefaultBrowser.h"

#include <QProcess>
#include <functional>

#include "platform/shell/ProcessStart.h"

namespace {
constexpr const char* kTool = "xdg-settings";
constexpr const char* kProperty = "default-web-browser";
// The tool's status when the desktop entry or the program it names cannot be found.
constexpr int kFileMissing = 2;
}  // namespace

CDefaultBrowser::State CDefaultBrowser::StateFromAnswer(int nExitCode, const QString& strOutput)
{
    if (nExitCode != 0)
        return State::Unknown;
    const QString strEntry = strOutput.trimmed();
    if (strEntry.isEmpty())
        return State::None;
    return strEntry == QLatin1String(kDesktopEntry) ? State::Lumo : State::Other;
}

CDefaultBrowser::~CDefaultBrowser()
{
    for (QProcess* pProcess : findChildren<QProcess*>()) {
        pProcess->disconnect(this);
        pProcess->kill();
        pProcess->waitForFinished(1000);
    }
}

void CDefaultBrowser::Run(const QStringList& arguments, const std::function<void(int, const QString&, const QString&)>& done)
{
    const QString strTool = FindProgram(QString::fromLatin1(kTool));
    if (strTool.isEmpty()) {
        done(-1, QString(), QStringLiteral("%1 not found (xdg-utils)").arg(QLatin1String(kTool)));
        return;
    }
    auto* pProcess = new QProcess(this);
    connect(pProcess, &QProcess::finished, this, [pProcess, done](int nExitCode, QProcess::ExitStatus status) {
        const QString strOut = QString::fromLocal8Bit(pProcess->readAllStandardOutput());
        const QString strErr = QString::fromLocal8Bit(pProcess->readAllStandardError()).trimmed();
        pProcess->deleteLater();
        done(status == QProcess::NormalExit ? nExitCode : -1, strOut, strErr);
    });
    connect(pProcess, &QProcess::errorOccurred, this, [pProcess, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        pProcess->deleteLater();
        done(-1, QString(), pProcess->errorString());
    });
    pProcess->start(strTool, arguments);
}

void CDefaultBrowser::Query()
{
    Run({QStringLiteral("get"), QString::fromLatin1(kProperty)}, [this](int nExitCode, const QString& strOut, const QString& strErr) {
        const State state = StateFromAnswer(nExitCode, strOut);
        emit stateKnown(state, strOut.trimmed(), state == State::Unknown ? strErr : QString());
    });
}

void CDefaultBrowser::MakeDefault()
{
    Run({QStringLiteral("set"), QString::fromLatin1(kProperty), QString::fromLatin1(kDesktopEntry)},
        [this](int nExitCode, const QString&, const QString& strErr) {
            QString strProblem = strErr;
            if (nExitCode == kFileMissing && strProblem.isEmpty())
                strProblem = QStringLiteral("%1 or the lumo program is not installed").arg(QLatin1String(kDesktopEntry));
            emit madeDefault(nExitCode == 0, nExitCode == 0 ? QString() : strProblem);
            Query();
        });
}
