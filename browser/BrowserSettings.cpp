#include "browser/BrowserSettings.h"

#include "browser/BuiltinPages.h"
#include "browser/DownloadNames.h"
#include "browser/OptionValues.h"
#include "browser/History.h"
#include "platform/framework/WinApp.h"
#include "registry/RegistryKey.h"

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

QString CBrowserSettings::AboutHomePage()
{
    return Read("AboutHomePage", QStringLiteral("https://corvel.example/"));
}

int CBrowserSettings::HistoryDays()
{
    return CHistory::DaysFromSetting(Read("HistoryDays", QString()));
}

// A switch may be stored as text or, as a registry editor writes it, as a number.
bool CBrowserSettings::RestoreWindows()
{
    if (Read("RestoreWindows", QString()) == QLatin1String("1"))
        return true;
    CWinApp* pApp = AfxGetApp();
    CRegistryKey key;
    DWORD dwValue = 0;
    return pApp && key.Open(HKEY_CURRENT_USER, pApp->ProfileKeyPath(QString::fromLatin1(kSection)).toUtf8().constData())
        && key.ReadDWORD("RestoreWindows", &dwValue) && dwValue == 1;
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
