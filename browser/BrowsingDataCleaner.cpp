#include "browser/BrowsingDataCleaner.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include "browser/CookieTimes.h"
#include "browser/DownloadList.h"
#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "browser/PermissionStore.h"
#include "browser/TypedUrlHistory.h"
#include "platform/web/WebEngineSetup.h"
#include "registry/RegistryKey.h"

namespace {
// What the engine keeps for sites beside cookies, below its storage folder.
const char* const kSiteDataFolders[] = {"Local Storage", "Session Storage", "IndexedDB", "databases", "Service Worker",
                                        "File System", "blob_storage", "shared_proto_db", "WebStorage"};

QString SiteDataMark()
{
    return EngineDataFolder() + QStringLiteral("/clear-site-data");
}

QString EngineStorageFolder()
{
    return EngineDataFolder() + QStringLiteral("/engine");
}
}  // namespace

ClearReport CBrowsingDataCleaner::Clear(const QSet<ClearKind>& kinds, ClearRange range, const QDateTime& now)
{
    const QDateTime since = ClearRangeStart(range, now);
    ClearReport report;
    if (kinds.contains(ClearKind::History))
        report.nHistory = ClearHistory(since);
    if (kinds.contains(ClearKind::TypedAddresses)) {
        report.nTypedAddresses = int(CTypedUrlHistory::Read().size());
        CRegistryKey::DeleteKey(HKEY_CURRENT_USER, CTypedUrlHistory::kKey);
    }
    if (kinds.contains(ClearKind::Cookies)) {
        report.nCookies = ClearCookies(since);
        MarkSiteData();
        report.bSiteDataAtNextStart = true;
    }
    if (kinds.contains(ClearKind::Cache)) {
        LumoProfile()->clearHttpCache();
        report.bCache = true;
    }
    if (kinds.contains(ClearKind::Permissions)) {
        const QList<SRememberedPermission> remembered = CPermissionStore::List();
        report.nPermissions = 0;
        for (const SRememberedPermission& permission : remembered) {
            if (CPermissionStore::Revoke(permission.strOrigin, permission.kind))
                ++report.nPermissions;
        }
    }
    if (kinds.contains(ClearKind::Downloads))
        report.nDownloads = CDownloadList::Shared()->Clear(since);
    return report;
}

int CBrowsingDataCleaner::ClearHistory(const QDateTime& since)
{
    CHistory* pHistory = CHistory::Shared();
    if (!pHistory)
        return 0;
    CHistoryDatabase* pDatabase = pHistory->Database();
    // The addresses visited in the range, as the history bar lists them; counted from
    // what is kept now, so the report does not wait for the write.
    int nVisits = 0;
    {
        QSqlDatabase db = pDatabase->Reader();
        QSqlQuery count(db);
        count.prepare(QStringLiteral("SELECT COUNT(DISTINCT url_id) FROM visits WHERE visit_time >= ?"));
        count.addBindValue(since.isValid() ? since.toMSecsSinceEpoch() : qint64(0));
        if (db.isOpen() && count.exec() && count.next())
            nVisits = count.value(0).toInt();
    }
    if (!since.isValid()) {
        pHistory->Clear();
        return nVisits;
    }
    const qint64 nSince = since.toMSecsSinceEpoch();
    pDatabase->Post([nSince](QSqlDatabase& db) {
        QSqlQuery visits(db);
        visits.prepare(QStringLiteral("DELETE FROM visits WHERE visit_time >= ?"));
        visits.addBindValue(nSince);
        // An address keeps its older visits, and shows the last of them.
        QSqlQuery last(db);
        last.prepare(QStringLiteral("UPDATE urls SET last_visit = (SELECT MAX(visit_time) FROM visits WHERE url_id = urls.id) "
                                    "WHERE last_visit >= ? AND EXISTS (SELECT 1 FROM visits WHERE url_id = urls.id)"));
        last.addBindValue(nSince);
        QSqlQuery urls(db);
        urls.prepare(QStringLiteral("DELETE FROM urls WHERE last_visit >= ?"));
        urls.addBindValue(nSince);
        return visits.exec() && last.exec() && urls.exec();
    });
    return nVisits;
}

int CBrowsingDataCleaner::ClearCookies(const QDateTime& since)
{
    QWebEngineCookieStore* pStore = LumoProfile()->cookieStore();
    CCookieTimes* pTimes = CCookieTimes::Install(LumoProfile());
    int nCookies = 0;
    if (!since.isValid()) {
        nCookies = int(pTimes->Cookies().size());
        pStore->deleteAllCookies();
        return nCookies;
    }
    for (const CCookieTimes::Known& known : pTimes->Cookies()) {
        if (!CookieInRange(known.firstSeen, pTimes->RunStart(), since))
            continue;
        pStore->deleteCookie(known.cookie);
        ++nCookies;
    }
    return nCookies;
}

void CBrowsingDataCleaner::MarkSiteData()
{
    QDir().mkpath(EngineDataFolder());
    QFile mark(SiteDataMark());
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
}

bool CBrowsingDataCleaner::RemoveMarkedSiteData()
{
    if (!QFile::exists(SiteDataMark()))
        return false;
    const QDir storage(EngineStorageFolder());
    for (const char* pszFolder : kSiteDataFolders)
        QDir(storage.filePath(QString::fromLatin1(pszFolder))).removeRecursively();
    QFile::remove(SiteDataMark());
    return true;
}
