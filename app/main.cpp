#include <QApplication>
#include <QLocale>

#include "app/Lumo.h"
#include "platform/startup/Translations.h"
#include "platform/web/WebEngineSetup.h"

int main(int argc, char* argv[])
{
    PrepareWebEngine();
    // The interface is Chinese whatever the user's locale; the engine's own pages (errors,
    // the context menu) and the Accept-Language it sends follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication application(argc, argv);
    InstallQtTranslations(QLocale());
    QApplication::setApplicationName(QStringLiteral("lumo"));
    QApplication::setDesktopFileName(QStringLiteral("lumo"));
    theApp.m_arguments = QApplication::arguments().mid(1);
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    return theApp.Run();
}
