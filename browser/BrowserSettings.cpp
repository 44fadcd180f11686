#include "browser/BrowserSettings.h"

#include "browser/BuiltinPages.h"
#include "browser/DownloadNames.h"
#include "browser/OptionValues.h"
#include "platform/framework/WinApp.h"

QString CBrowserSettings::DefaultStartAddress()
{
    return QString::fromLatin1(CBuiltinPages::kStartAddress);
}

QString CBrowserSettings::DefaultHomePage()
{
    return QStringLiteral("qrc:/res/pages/home.html");
}

QString CBrowserSettings::DefaultSearchPage()
{
    return QStringLiteral("qrc:/res/pages/search.html");
}

QString CBrowserSettings::StartAddress()
{
    return Read(COptionValues::kStartAddress, DefaultStartAddress());
}

QString CBrowserSettings::HomePage()
{
    return Read(COptionValues::kHomePage, DefaultHomePage());
}

QString CBrowserSettings::SearchPage()
{
    return Read(COptionValues::kSearchPage, DefaultSearchPage());
}

QString CBrowserSettings::DownloadFolder()
{
    return Read(COptionValues::kDownloadFolder, UserDownloadFolder());
}

bool CBrowserSettings::AskWhereToSave()
{
    return COptionValues::Flag(COptionValues::kAskWhereToSave, true);
}

bool CBrowserSettings::RestoreWindows()
{
    return COptionValues::Flag(COptionValues::kRestoreWindows, false);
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
