#include <QApplication>

#include "app/Lumo.h"
#include "platform/WebEngineSetup.h"

int main(int argc, char* argv[])
{
    PrepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));
    QApplication::setDesktopFileName(QStringLiteral("lumo"));
    theApp.m_arguments = QApplication::arguments().mid(1);
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    return theApp.Run();
}
