// The Settings key of the store, read in this one place and by one rule: a value that is
// missing, empty or only blanks counts as not set and gives the default; any other value
// counts without its surrounding blanks. Each setting has its reader here, with its
// default beside it.
#pragma once

#include <QString>

class CBrowserSettings {
public:
    // What the first window and File, New load: the built-in start page unless set.
    static QString StartAddress();
    // The pages the Home and Search buttons go to; words typed as an address go to the
    // search page too.
    static QString HomePage();
    static QString SearchPage();
    // What the About box's home-page link opens.
    static QString AboutHomePage();
    // The built-in pages that stand for the three page settings while they are not set.
    static QString DefaultStartAddress();
    static QString DefaultHomePage();
    static QString DefaultSearchPage();

    // Where downloads go: the desktop's download folder unless set.
    static QString DownloadFolder();
    // Whether each download asks where to save it: yes unless set to 0.
    static bool AskWhereToSave();
    // How many days of visits the history keeps (HistoryDays): 90 unless a positive number.
    static int HistoryDays();
    // Whether the windows of the last run open at start instead of the start window
    // (RestoreWindows = 1); off unless set.
    static bool RestoreWindows();

    // The rule: strStored as read (null when missing) against strDefault.
    static QString Effective(const QString& strStored, const QString& strDefault);
    // Value pszEntry of the key by the rule; strDefault without an application object.
    static QString Read(const char* pszEntry, const QString& strDefault);

    static constexpr const char* kSection = "Settings";
};
