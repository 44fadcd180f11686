#include "platform/startup/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "text/Trace.h"

bool InstallQtTranslations(const QLocale& locale)
{
    const QString strFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool bAny = false;
    for (const char* pszCatalogue : {"qt", "qtwebengine"}) {
        auto* pTranslator = new QTranslator(QCoreApplication::instance());
        if (pTranslator->load(locale, QString::fromLatin1(pszCatalogue), QStringLiteral("_"), strFolder)) {
            QCoreApplication::installTranslator(pTranslator);
            bAny = true;
        } else {
            delete pTranslator;
        }
    }
    if (!bAny)
        AfxTrace("%s", "Qt's translations for the interface language are not installed\n");
    return bAny;
}
