#include "platform/shell/ShellOpen.h"

#include <QStringList>

#include "platform/shell/ProcessStart.h"

UINT ShellExecute(const char* pszOperation, const QString& strFile, int)
{
    if (qstrcmp(pszOperation, "open") != 0)
        return SE_ERR_NOASSOC;
    // Neither opener has a way to mark the end of its options that the other shares,
    // so an address that looks like one is not handed over at all.
    if (IsUnsafeOpenArgument(strFile))
        return SE_ERR_FNF;
    UINT nCode;
    if (!FindProgram(QStringLiteral("xdg-open")).isEmpty())
        nCode = StartProgram(QStringLiteral("xdg-open"), {strFile});
    else if (!FindProgram(QStringLiteral("gio")).isEmpty())
        nCode = StartProgram(QStringLiteral("gio"), {QStringLiteral("open"), strFile});
    else
        return SE_ERR_NOASSOC;
    return IsOpenSuccess(nCode) ? SHELL_OPEN_SUCCEEDED : nCode;
}
