#include "app/CommandLineHandover.h"

#include <QDir>

#include "app/Lumo.h"
#include "frame/MainFrm.h"
#include "platform/automation/InstanceHandover.h"
#include "platform/startup/CommandLineAddresses.h"
#include "platform/startup/CommandLineInfo.h"
#include "text/Trace.h"

namespace {
// Only the command lines of a user's own start go: an automation client, printing and
// unregistering keep their own process.
bool OpensWindows(const CCommandLineInfo& cmdInfo)
{
    return !cmdInfo.m_bRunEmbedded && !cmdInfo.m_bRunAutomated
        && (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew || cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen);
}

void BringToFront(QWidget* pWindow)
{
    // An instance started for automation has not shown its window yet.
    if (!pWindow->isVisible() || pWindow->isMinimized())
        pWindow->showMaximized();
    pWindow->raise();
    pWindow->activateWindow();
}
}  // namespace

bool HandOverToRunningInstance(const QStringList& arguments)
{
    CCommandLineInfo cmdInfo;
    cmdInfo.Parse(arguments);
    return OpensWindows(cmdInfo)
        && CInstanceHandover::HandOver(ArgumentsForAnotherProcess(arguments, QDir::currentPath()));
}

void CarryOutHandedOverCommandLine(const QStringList& arguments)
{
    CCommandLineInfo cmdInfo;
    cmdInfo.Parse(arguments);
    auto* pMainFrame = qobject_cast<CMainFrame*>(theApp.m_pMainWnd);
    if (!pMainFrame || !OpensWindows(cmdInfo)) {
        AfxTrace("Handed-over command line ignored: %s\n", arguments.join(QLatin1Char(' ')).toUtf8().constData());
        return;
    }
    // The user has asked for this instance now: it no longer ends with its automation
    // clients' last document.
    theApp.SetUserCtrl(true);
    // A file that cannot be opened is reported by the open path, and this instance
    // keeps running with its windows.
    theApp.ProcessShellCommand(cmdInfo);
    BringToFront(pMainFrame);
}
