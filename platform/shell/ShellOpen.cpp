#include "platform/shell/ShellOpen.h"

#include <QStringList>

#include "platform/shell/ProcessStart.h"
#include "platform/shell/WatchedProgram.h"

namespace {
// Set while an opener is awaited: an open asked for meanwhile (by a page, say) is not
// awaited inside the first one's wait.
bool g_bAwaiting = false;
}  // namespace

UINT OpenerResult(bool bXdgOpen, bool bEndedNormally, int nExitCode)
{
    if (bEndedNormally && nExitCode == 0)
        return SHELL_OPEN_SUCCEEDED;
    if (!bEndedNormally || !bXdgOpen)
        return SE_ERR_ASSOCINCOMPLETE;
    switch (nExitCode) {
    case 2:
        return SE_ERR_FNF;
    case 3:
        return SE_ERR_NOASSOC;
    default:
        return SE_ERR_ASSOCINCOMPLETE;
    }
}

UINT ShellExecute(const char* pszOperation, const QString& strFile, int)
{
    if (qstrcmp(pszOperation, "open") != 0)
        return SE_ERR_NOASSOC;
    // Neither opener has a way to mark the end of its options that the other shares,
    // so an address that looks like one is not handed over at all.
    if (IsUnsafeOpenArgument(strFile))
        return SE_ERR_FNF;
    const bool bXdgOpen = !FindProgram(QStringLiteral("xdg-open")).isEmpty();
    UINT nCode = SE_ERR_NOASSOC;
    CWatchedProgram* pOpener = nullptr;
    if (bXdgOpen)
        pOpener = StartWatchedProgram(QStringLiteral("xdg-open"), {strFile}, &nCode);
    else if (!FindProgram(QStringLiteral("gio")).isEmpty())
        pOpener = StartWatchedProgram(QStringLiteral("gio"), {QStringLiteral("open"), strFile}, &nCode);
    if (!pOpener)
        return nCode;
    nCode = SHELL_OPEN_SUCCEEDED;
    if (!g_bAwaiting) {
        g_bAwaiting = true;
        if (pOpener->WaitForEnd(kOpenerAnswerMs))
            nCode = OpenerResult(bXdgOpen, pOpener->EndedNormally(), pOpener->ExitCode());
        g_bAwaiting = false;
    }
    pOpener->Release();
    return nCode;
}
