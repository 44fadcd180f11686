#include "platform/shell/ProcessStart.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/shell/CommandLineSplit.h"

namespace {
std::uint64_t g_nStarts = 0;

UINT StartFailureCode(const QString& strPath)
{
    const QFileInfo info(strPath);
    if (!info.exists())
        return SE_ERR_FNF;
    if (!info.isExecutable() || info.isDir())
        return SE_ERR_ACCESSDENIED;
    return ERROR_BAD_FORMAT;
}
}  // namespace

QString FindProgram(const QString& strProgram)
{
    if (strProgram.isEmpty())
        return QString();
    if (strProgram.contains(QLatin1Char('/'))) {
        const QFileInfo info(strProgram);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(strProgram);
}

UINT StartProgram(const QString& strProgram, const QStringList& arguments)
{
    const QString strPath = FindProgram(strProgram);
    if (strPath.isEmpty())
        return strProgram.contains(QLatin1Char('/')) ? StartFailureCode(strProgram) : SE_ERR_FNF;
    QProcess process;
    process.setProgram(strPath);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    ++g_nStarts;
    // Detached: the started program outlives this call and this process, and nobody
    // waits for it.
    if (!process.startDetached())
        return StartFailureCode(strPath);
    return PROCESS_START_SUCCEEDED;
}

bool IsUnsafeOpenArgument(const QString& strArgument)
{
    return strArgument.isEmpty() || strArgument.startsWith(QLatin1Char('-'));
}

UINT WinExecWithArgument(const QString& strCommand, const QString& strArgument, int)
{
    if (IsUnsafeOpenArgument(strArgument))
        return SE_ERR_FNF;
    QStringList words;
    if (!SplitCommandLine(strCommand, &words) || words.isEmpty() || words.first().isEmpty())
        return SE_ERR_ASSOCINCOMPLETE;
    const QString strProgram = words.takeFirst();
    words.append(strArgument);
    return StartProgram(strProgram, words);
}

std::uint64_t ProcessStartCount()
{
    return g_nStarts;
}
