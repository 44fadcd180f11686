#include "browser/BrowserProfile.h"

#include "browser/BrowsingDataCleaner.h"
#include "browser/BuiltinPages.h"
#include "browser/CookieTimes.h"
#include "browser/DownloadHandler.h"
#include "browser/DownloadList.h"
#include "platform/web/WebEngineSetup.h"

QWebEngineProfile* BrowserProfile()
{
    static QWebEngineProfile* s_pPrepared = nullptr;
    // Site data the user cleared while the engine held it open goes before the engine starts.
    if (!s_pPrepared)
        CBrowsingDataCleaner::RemoveMarkedSiteData();
    QWebEngineProfile* pProfile = LumoProfile();
    if (s_pPrepared != pProfile) {
        s_pPrepared = pProfile;
        CDownloadList::Shared()->Follow(CDownloadHandler::Install(pProfile));
        CBuiltinPages::Install(pProfile);
        CCookieTimes::Install(pProfile);
    }
    return pProfile;
}
