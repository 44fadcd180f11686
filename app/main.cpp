#include "app/CommandLineHandover.h"
#include "app/Lumo.h"
#include "app/SmokeRun.h"
#include "frame/MainFrm.h"
#include "platform/startup/ApplicationStart.h"
#include "platform/startup/CommandLineOptions.h"
#include "platform/startup/StartupNotification.h"

int main(int argc, char* argv[])
{
    // Help, version and a mistyped switch need no display and start nothing.
    if (const int nExit = AnswerCommandLineOptions(argc, argv); nExit >= 0)
        return nExit;
    const QByteArray startupId = LauncherStartupId();
    const std::unique_ptr<QApplication> pApplication = StartApplication(argc, argv);
    theApp.m_arguments = ProgramArguments(QApplication::arguments().mid(1));
    if (HandOverToRunningInstance(theApp.m_arguments)) {
        EndStartupNotification(startupId);
        return 0;
    }
    if (!theApp.InitInstance()) {
        const int nStatus = theApp.StartupExitCode();
        theApp.ExitInstance();
        return nStatus;
    }
    CSmokeRun::StartIfAsked(qobject_cast<CMainFrame*>(theApp.m_pMainWnd));
    return theApp.Run();
}
