#include "app/Lumo.h"
#include "app/SmokeRun.h"
#include "frame/MainFrm.h"
#include "platform/startup/ApplicationStart.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> pApplication = StartApplication(argc, argv);
    theApp.m_arguments = QApplication::arguments().mid(1);
    if (!theApp.InitInstance()) {
        const int nStatus = theApp.StartupExitCode();
        theApp.ExitInstance();
        return nStatus;
    }
    CSmokeRun::StartIfAsked(qobject_cast<CMainFrame*>(theApp.m_pMainWnd));
    return theApp.Run();
}
