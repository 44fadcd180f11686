#include "platform/startup/ApplicationStart.h"

#include <QLocale>

#include "platform/dialogs/ModalWindows.h"
#include "platform/startup/AccessibleApplication.h"
#include "platform/startup/MessageRouting.h"
#include "platform/startup/SessionBus.h"
#include "platform/startup/Translations.h"
#include "text/XdgFolders.h"
#include "platform/web/WebEngineSetup.h"

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv)
{
    RouteToolkitMessages();
    IgnoreRelativeXdgValues();
    PrepareSessionBus();
    PrepareWebEngine();
    CAccessibleApplication::Install();
    // The interface is Chinese whatever the user's locale; the engine's own pages (errors,
    // the context menu) and the Accept-Language it sends follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto pApplication = std::make_unique<QApplication>(argc, argv);
    InstallQtTranslations(QLocale());
    CModalWindows::Watch();
    QApplication::setApplicationName(QStringLiteral("lumo"));
    QApplication::setDesktopFileName(QStringLiteral("lumo"));
    return pApplication;
}
