#include "platform/shell/ProcessStart.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/shell/CommandLineSplit.h"
#include "platform/shell/WatchedProgram.h"

namespace {
std::uint64_t g_nStarts = 0;
}  // namespace

UINT StartFailureCode(const QString& strPath)
{
    const QFileInfo info(strPath);
    if (!info.exists())
        return SE_ERR_FNF;
    if (!info.isExecutable() || info.isDir())
        return SE_ERR_ACCESSDENIED;
    return ERROR_BAD_FORMAT;
}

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

CWatchedProgram* StartWatchedProgram(const QString& strProgram, const QStringList& arguments, UINT* pnCode)
{
    const QString strPath = FindProgram(strProgram);
    if (strPath.isEmpty()) {
        *pnCode = strProgram.contains(QLatin1Char('/')) ? StartFailureCode(strProgram) : SE_ERR_FNF;
        return nullptr;
    }
    ++g_nStarts;
    return CWatchedProgram::Start(strPath, arguments, pnCode);
}

UINT StartProgram(const QString& strProgram, const QStringList& arguments)
{
    UINT nCode = SE_ERR_FNF;
    // Nobody waits for it: it outlives this call, and this process too.
    if (CWatchedProgram* pProgram = StartWatchedProgram(strProgram, arguments, &nCode))
        pProgram->Release();
    return nCode;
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
