#include "browser/History.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "browser/HistoryDatabase.h"
#include "text/Trace.h"

CHistory* CHistory::s_pShared = nullptr;

namespace {
qint64 Ms(const QDateTime& when)
{
    return when.toMSecsSinceEpoch();
}

bool Run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    AfxTrace("History statement failed: %s\n", qUtf8Printable(query.lastError().text()));
    return false;
}

// A title the page never gave is stored as empty text, never as no value.
QString Text(const QString& str)
{
    return str.isNull() ? QStringLiteral("") : str;
}

// The trigram index finds strings of three characters or more; shorter ones are looked
// for in titles and addresses alone.
constexpr int kShortestIndexedFilter = 3;

QString LikePattern(const QString& strFilter)
{
    QString strEscaped = strFilter;
    strEscaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + strEscaped + QLatin1Char('%');
}

// The words as one phrase of the index's query language, whatever they hold.
QString MatchPhrase(const QString& strFilter)
{
    QString strQuoted = strFilter;
    strQuoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + strQuoted + QLatin1Char('"');
}

// The marks the index puts around a match: an excerpt is shown only where the text
// itself matched.
constexpr QChar kMatchStart(0x02);
constexpr QChar kMatchEnd(0x03);

QString Excerpt(const QString& strSnippet)
{
    if (!strSnippet.contains(kMatchStart))
        return QString();
    QString strExcerpt = strSnippet;
    strExcerpt.remove(kMatchStart).remove(kMatchEnd);
    return strExcerpt.simplified();
}

// Excerpts cost the index a pass over each page's text: only the first entries, the
// ones on screen, get them.
constexpr int kMaxExcerpts = 40;

CHistoryEntry EntryFrom(const QSqlQuery& query)
{
    CHistoryEntry entry;
    entry.strUrl = query.value(0).toString();
    entry.strTitle = query.value(1).toString();
    entry.lastVisit = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong());
    entry.nVisits = query.value(3).toInt();
    entry.icon = query.value(4).toByteArray();
    return entry;
}
void AddExcerpts(QSqlDatabase& db, const QString& strWords, const QList<qint64>& ids, QList<CHistoryEntry>* pEntries)
{
    if (ids.isEmpty())
        return;
    QStringList astrIds;
    for (const qint64 nId : ids)
        astrIds << QString::number(nId);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT rowid, snippet(page_text, 2, char(2), char(3), '…', 48) FROM page_text "
                                 "WHERE page_text MATCH ? AND rowid IN (") + astrIds.join(QLatin1Char(',')) + QLatin1Char(')'));
    query.addBindValue(MatchPhrase(strWords));
    if (!query.exec())
        return;
    QHash<qint64, QString> excerpts;
    while (query.next())
        excerpts.insert(query.value(0).toLongLong(), Excerpt(query.value(1).toString()));
    for (qsizetype i = 0; i < ids.size(); ++i)
        (*pEntries)[i].strExcerpt = excerpts.value(ids.at(i));
}
}  // namespace

CHistory::CHistory(CHistoryDatabase* pDatabase, QObject* pParent) : QObject(pParent), m_pDatabase(pDatabase)
{
    connect(pDatabase, &CHistoryDatabase::Written, this, &CHistory::Changed);
    connect(pDatabase, &CHistoryDatabase::SetAside, this, &CHistory::Changed);
}

QStringList CHistory::Schema()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS urls (id INTEGER PRIMARY KEY, url TEXT NOT NULL UNIQUE, "
                       "host TEXT NOT NULL, title TEXT NOT NULL DEFAULT '', visit_count INTEGER NOT NULL DEFAULT 0, "
                       "last_visit INTEGER NOT NULL, icon BLOB)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS urls_last_visit ON urls(last_visit)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS urls_host ON urls(host)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS visits (id INTEGER PRIMARY KEY, "
                       "url_id INTEGER NOT NULL REFERENCES urls(id) ON DELETE CASCADE, visit_time INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS visits_time ON visits(visit_time)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS visits_url ON visits(url_id)"),
        // One row an address (its rowid the address's id): the title, the address and the
        // page's text, searched by strings of three characters, Chinese as well as Latin.
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS page_text USING fts5(title, url, body, tokenize='trigram')"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS urls_gone AFTER DELETE ON urls BEGIN "
                       "DELETE FROM page_text WHERE rowid = old.id; END"),
    };
}

QStringList CHistory::Tables()
{
    return {QStringLiteral("visits"), QStringLiteral("urls"), QStringLiteral("page_text")};
}

CHistory* CHistory::StartShared(const QString& strPath)
{
    StopShared();
    CHistoryDatabase::AddSchema(Schema());
    auto* pDatabase = new CHistoryDatabase(strPath);
    CHistoryDatabase::SetShared(pDatabase);
    s_pShared = new CHistory(pDatabase, pDatabase);
    return s_pShared;
}

void CHistory::StopShared()
{
    if (!s_pShared)
        return;
    CHistoryDatabase* pDatabase = s_pShared->m_pDatabase;
    s_pShared = nullptr;
    delete pDatabase;
}

CHistory* CHistory::Shared()
{
    return s_pShared;
}

bool CHistory::IsRecorded(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString strScheme = url.scheme().toLower();
    return strScheme == QLatin1String("http") || strScheme == QLatin1String("https") || strScheme == QLatin1String("file")
        || strScheme == QLatin1String("ftp");
}

int CHistory::DaysFromSetting(const QString& strValue)
{
    bool bNumber = false;
    const int nDays = strValue.trimmed().toInt(&bNumber);
    return bNumber && nDays > 0 ? nDays : kDefaultDays;
}

void CHistory::RecordVisit(const QUrl& url, const QString& strTitle, const QDateTime& when)
{
    if (!IsRecorded(url))
        return;
    const QString strUrl = url.toString(QUrl::FullyEncoded);
    const QString strHost = Text(url.host().toLower());
    const QString strTitleText = Text(strTitle);
    const qint64 nWhen = Ms(when);
    m_pDatabase->Post([strUrl, strHost, strTitle = strTitleText, nWhen](QSqlDatabase& db) {
        QSqlQuery upsert(db);
        upsert.prepare(QStringLiteral(
            "INSERT INTO urls (url, host, title, visit_count, last_visit) VALUES (?, ?, ?, 1, ?) "
            "ON CONFLICT(url) DO UPDATE SET visit_count = visit_count + 1, last_visit = excluded.last_visit, "
            "title = CASE WHEN excluded.title <> '' THEN excluded.title ELSE title END"));
        upsert.addBindValue(strUrl);
        upsert.addBindValue(strHost);
        upsert.addBindValue(strTitle);
        upsert.addBindValue(nWhen);
        if (!Run(upsert))
            return false;
        QSqlQuery id(db);
        id.prepare(QStringLiteral("SELECT id, title FROM urls WHERE url = ?"));
        id.addBindValue(strUrl);
        if (!Run(id) || !id.next())
            return false;
        const qint64 nId = id.value(0).toLongLong();
        const QString strStoredTitle = id.value(1).toString();
        QSqlQuery visit(db);
        visit.prepare(QStringLiteral("INSERT INTO visits (url_id, visit_time) VALUES (?, ?)"));
        visit.addBindValue(nId);
        visit.addBindValue(nWhen);
        QSqlQuery text(db);
        text.prepare(QStringLiteral("INSERT INTO page_text (rowid, title, url, body) SELECT ?, ?, ?, '' "
                                    "WHERE NOT EXISTS (SELECT 1 FROM page_text WHERE rowid = ?)"));
        text.addBindValue(nId);
        text.addBindValue(strStoredTitle);
        text.addBindValue(strUrl);
        text.addBindValue(nId);
        return Run(visit) && Run(text);
    });
}

void CHistory::UpdateTitle(const QUrl& url, const QString& strTitle)
{
    if (!IsRecorded(url))
        return;
    const QString strUrl = url.toString(QUrl::FullyEncoded);
    m_pDatabase->Post([strUrl, strTitle = Text(strTitle)](QSqlDatabase& db) {
        QSqlQuery title(db);
        title.prepare(QStringLiteral("UPDATE urls SET title = ? WHERE url = ?"));
        title.addBindValue(strTitle);
        title.addBindValue(strUrl);
        QSqlQuery text(db);
        text.prepare(QStringLiteral("UPDATE page_text SET title = ? WHERE rowid = (SELECT id FROM urls WHERE url = ?)"));
        text.addBindValue(strTitle);
        text.addBindValue(strUrl);
        return Run(title) && Run(text);
    });
}

void CHistory::SetIcon(const QUrl& url, const QByteArray& png)
{
    if (!IsRecorded(url))
        return;
    const QString strUrl = url.toString(QUrl::FullyEncoded);
    m_pDatabase->Post([strUrl, png](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE urls SET icon = ? WHERE url = ?"));
        query.addBindValue(png);
        query.addBindValue(strUrl);
        return Run(query);
    });
}

void CHistory::IndexText(const QUrl& url, const QString& strText)
{
    if (!IsRecorded(url))
        return;
    const QString strUrl = url.toString(QUrl::FullyEncoded);
    QByteArray utf8 = strText.toUtf8();
    if (utf8.size() > kMaxTextBytes) {
        utf8.truncate(kMaxTextBytes);
        // Not in the middle of a character.
        while (!utf8.isEmpty() && (uchar(utf8.back()) & 0xC0) == 0x80)
            utf8.chop(1);
        if (!utf8.isEmpty() && uchar(utf8.back()) >= 0xC0)
            utf8.chop(1);
    }
    const QString strBody = Text(QString::fromUtf8(utf8));
    m_pDatabase->Post([strUrl, strBody](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE page_text SET body = ? WHERE rowid = (SELECT id FROM urls WHERE url = ?)"));
        query.addBindValue(strBody);
        query.addBindValue(strUrl);
        return Run(query);
    });
}

void CHistory::Delete(const QString& strUrl)
{
    m_pDatabase->Post([strUrl](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM urls WHERE url = ?"));
        query.addBindValue(strUrl);
        return Run(query);
    });
}

void CHistory::DeleteHost(const QString& strHost)
{
    const QString strLower = strHost.toLower();
    m_pDatabase->Post([strLower](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM urls WHERE host = ?"));
        query.addBindValue(strLower);
        return Run(query);
    });
}

void CHistory::Clear()
{
    m_pDatabase->ClearTables(Tables());
}

void CHistory::Prune(int nDays, const QDateTime& now)
{
    const qint64 nCutoff = Ms(now.addDays(-nDays));
    m_pDatabase->Post([nCutoff](QSqlDatabase& db) {
        QSqlQuery visits(db);
        visits.prepare(QStringLiteral("DELETE FROM visits WHERE visit_time < ?"));
        visits.addBindValue(nCutoff);
        QSqlQuery urls(db);
        urls.prepare(QStringLiteral("DELETE FROM urls WHERE last_visit < ?"));
        urls.addBindValue(nCutoff);
        return Run(visits) && Run(urls);
    });
}

QList<CHistoryEntry> CHistory::Entries(const QString& strFilter, int nLimit) const
{
    QList<CHistoryEntry> entries;
    QSqlDatabase db = m_pDatabase->Reader();
    if (!db.isOpen())
        return entries;
    const QString strWords = strFilter.trimmed();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (strWords.isEmpty()) {
        query.prepare(QStringLiteral("SELECT url, title, last_visit, visit_count, icon FROM urls "
                                     "ORDER BY last_visit DESC LIMIT ?"));
        query.addBindValue(nLimit);
    } else if (strWords.size() < kShortestIndexedFilter) {
        query.prepare(QStringLiteral("SELECT url, title, last_visit, visit_count, icon FROM urls "
                                     "WHERE title LIKE ? ESCAPE '\\' OR url LIKE ? ESCAPE '\\' "
                                     "ORDER BY last_visit DESC LIMIT ?"));
        query.addBindValue(LikePattern(strWords));
        query.addBindValue(LikePattern(strWords));
        query.addBindValue(nLimit);
    } else {
        query.prepare(QStringLiteral(
            "SELECT u.url, u.title, u.last_visit, u.visit_count, u.icon, u.id FROM page_text "
            "JOIN urls u ON u.id = page_text.rowid WHERE page_text MATCH ? ORDER BY u.last_visit DESC LIMIT ?"));
        query.addBindValue(MatchPhrase(strWords));
        query.addBindValue(nLimit);
    }
    if (!query.exec())
        return entries;
    const bool bMatched = query.record().count() > 5;
    QList<qint64> ids;
    while (query.next()) {
        entries << EntryFrom(query);
        if (bMatched)
            ids << query.value(5).toLongLong();
    }
    if (bMatched)
        AddExcerpts(db, strWords, ids.mid(0, kMaxExcerpts), &entries);
    return entries;
}
