#include "browser/BrowserSettings.h"

#include "browser/BuiltinPages.h"
#include "platform/framework/WinApp.h"

QString CBrowserSettings::StartAddress()
{
    return Read("StartAddress", QString::fromLatin1(CBuiltinPages::kStartAddress));
}

QString CBrowserSettings::HomePage()
{
    return Read("HomePage", QStringLiteral("qrc:/res/pages/home.html"));
}

QString CBrowserSettings::SearchPage()
{
    return Read("SearchPage", QStringLiteral("qrc:/res/pages/search.html"));
}

QString CBrowserSettings::AboutHomePage()
{
    return Read("AboutHomePage", QStringLiteral("https://corvel.example/"));
}

QString CBrowserSettings::Effective(const QString& strStored, const QString& strDefault)
{
    const QString strTrimmed = strStored.trimmed();
    return strTrimmed.isEmpty() ? strDefault : strTrimmed;
}

QString CBrowserSettings::Read(const char* pszEntry, const QString& strDefault)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return strDefault;
    return Effective(pApp->GetProfileString(QString::fromLatin1(kSection), QString::fromLatin1(pszEntry), QString()),
                     strDefault);
}
