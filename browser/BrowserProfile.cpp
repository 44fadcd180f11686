#include "browser/BrowserProfile.h"

#include "browser/BuiltinPages.h"
#include "browser/DownloadHandler.h"
#include "browser/DownloadList.h"
#include "platform/web/WebEngineSetup.h"

QWebEngineProfile* BrowserProfile()
{
    static QWebEngineProfile* s_pPrepared = nullptr;
    QWebEngineProfile* pProfile = LumoProfile();
    if (s_pPrepared != pProfile) {
        s_pPrepared = pProfile;
        CDownloadList::Shared()->Follow(CDownloadHandler::Install(pProfile));
        CBuiltinPages::Install(pProfile);
    }
    return pProfile;
}
