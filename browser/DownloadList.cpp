#include "browser/DownloadList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "browser/DownloadHandler.h"
#include "browser/HistoryDatabase.h"
#include "platform/web/WebEngineSetup.h"
#include "res/StringTable.h"

namespace {
enum StateLine { DoneLine, CancelledLine, FailedLine };

qint64 Ms(const QDateTime& when)
{
    return when.toMSecsSinceEpoch();
}

// The table joins the history's file before the file is first opened.
const bool s_bSchemaAdded = [] {
    CHistoryDatabase::AddSchema(CDownloadList::Schema());
    return true;
}();
}  // namespace

QString CDownloadList::Row::Name() const
{
    return QFileInfo(strPath).fileName();
}

QStringList CDownloadList::Schema()
{
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS downloads (id INTEGER PRIMARY KEY, url TEXT NOT NULL, "
                           "path TEXT NOT NULL, started INTEGER NOT NULL, state INTEGER NOT NULL, "
                           "received INTEGER NOT NULL DEFAULT 0, total INTEGER NOT NULL DEFAULT -1, "
                           "reason TEXT NOT NULL DEFAULT '')"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS downloads_started ON downloads(started)")};
}

CDownloadList* CDownloadList::Shared()
{
    static QPointer<CDownloadList> s_pShared;
    if (!s_pShared)
        s_pShared = new CDownloadList(CHistoryDatabase::Shared(), QCoreApplication::instance());
    return s_pShared;
}

CDownloadList::CDownloadList(CHistoryDatabase* pDatabase, QObject* pParent) : QObject(pParent), m_pDatabase(pDatabase)
{
    Q_UNUSED(s_bSchemaAdded);
    m_clock.start();
    Load();
}

void CDownloadList::Load()
{
    if (!m_pDatabase)
        return;
    QSqlDatabase db = m_pDatabase->Reader();
    if (!db.isOpen())
        return;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, url, path, started, state, received, total, reason FROM downloads "
                                   "ORDER BY started, id")))
        return;
    while (query.next()) {
        Row row;
        row.nId = query.value(0).toLongLong();
        row.url = QUrl(query.value(1).toString());
        row.strPath = query.value(2).toString();
        row.started = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong());
        row.state = State(qBound(0, query.value(4).toInt(), 3));
        row.nReceived = query.value(5).toLongLong();
        row.nTotal = query.value(6).toLongLong();
        row.strReason = query.value(7).toString();
        // A download that was running when the last run ended did not finish.
        if (row.state == State::Running)
            row.state = State::Failed;
        m_nNextId = qMax(m_nNextId, row.nId + 1);
        m_rows.append(row);
    }
}

void CDownloadList::Follow(CDownloadHandler* pHandler)
{
    if (m_pHandler == pHandler)
        return;
    m_pHandler = pHandler;
    connect(pHandler, &CDownloadHandler::started, this, &CDownloadList::OnStarted);
    connect(pHandler, &CDownloadHandler::progress, this, &CDownloadList::OnProgress);
    connect(pHandler, &CDownloadHandler::finished, this, &CDownloadList::OnFinished);
}

int CDownloadList::RowOfEngineId(quint32 nEngineId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).nEngineId == nEngineId && m_rows.at(i).pRequest)
            return i;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).nEngineId == nEngineId)
            return i;
    }
    return -1;
}

void CDownloadList::OnStarted(QWebEngineDownloadRequest* pDownload)
{
    // A download started over for a row takes that row.
    int nRow = -1;
    if (const auto it = m_retrying.constFind(pDownload->url()); it != m_retrying.constEnd()) {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).nId == *it)
                nRow = i;
        }
        m_retrying.erase(it);
    }
    const bool bNew = nRow < 0;
    if (bNew) {
        Row row;
        row.nId = m_nNextId++;
        row.started = QDateTime::currentDateTime();
        m_rows.append(row);
        nRow = int(m_rows.size()) - 1;
    }
    Row& row = m_rows[nRow];
    row.nEngineId = pDownload->id();
    row.pRequest = pDownload;
    row.url = pDownload->url();
    row.strPath = QDir(pDownload->downloadDirectory()).filePath(pDownload->downloadFileName());
    row.state = State::Running;
    row.strReason.clear();
    row.nReceived = pDownload->receivedBytes();
    row.nTotal = pDownload->totalBytes();
    row.rate.Reset();
    row.rate.Add(m_clock.elapsed(), row.nReceived);
    Store(row);
    if (bNew)
        emit rowAdded(nRow);
    else
        emit rowChanged(nRow);
}

// The row of a download this list follows, brought up to the engine's figures; -1 for
// one it does not follow.
int CDownloadList::UpdateRow(QWebEngineDownloadRequest* pDownload)
{
    const int nRow = RowOfEngineId(pDownload->id());
    if (nRow < 0)
        return nRow;
    Row& row = m_rows[nRow];
    row.pRequest = pDownload;
    row.nReceived = pDownload->receivedBytes();
    row.nTotal = pDownload->totalBytes();
    return nRow;
}

void CDownloadList::OnProgress(QWebEngineDownloadRequest* pDownload)
{
    const int nRow = UpdateRow(pDownload);
    if (nRow < 0)
        return;
    Row& row = m_rows[nRow];
    row.rate.Add(m_clock.elapsed(), row.nReceived);
    emit rowChanged(nRow);
}

void CDownloadList::OnFinished(QWebEngineDownloadRequest* pDownload, bool bCompleted)
{
    const int nRow = UpdateRow(pDownload);
    if (nRow < 0)
        return;
    Row& row = m_rows[nRow];
    if (bCompleted)
        row.state = State::Done;
    else if (pDownload->state() == QWebEngineDownloadRequest::DownloadCancelled)
        row.state = State::Cancelled;
    else {
        row.state = State::Failed;
        row.strReason = pDownload->interruptReasonString();
    }
    Store(row);
    emit rowChanged(nRow);
}

void CDownloadList::Store(const Row& row)
{
    if (!m_pDatabase)
        return;
    const qint64 nId = row.nId;
    const QString strUrl = row.url.toString(QUrl::FullyEncoded);
    const QString strPath = row.strPath;
    const qint64 nStarted = Ms(row.started);
    const int nState = int(row.state);
    const qint64 nReceived = row.nReceived;
    const qint64 nTotal = row.nTotal;
    const QString strReason = row.strReason;
    m_pDatabase->Post([=](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO downloads (id, url, path, started, state, received, total, reason) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant& value : {QVariant(nId), QVariant(strUrl), QVariant(strPath), QVariant(nStarted),
                                      QVariant(nState), QVariant(nReceived), QVariant(nTotal), QVariant(strReason)})
            query.addBindValue(value);
        return query.exec();
    });
}

void CDownloadList::Cancel(int nRow)
{
    if (nRow < 0 || nRow >= m_rows.size() || m_rows.at(nRow).state != State::Running)
        return;
    if (QWebEngineDownloadRequest* pRequest = m_rows.at(nRow).pRequest)
        pRequest->cancel();
}

void CDownloadList::Retry(int nRow)
{
    if (nRow < 0 || nRow >= m_rows.size())
        return;
    const Row& row = m_rows.at(nRow);
    if (row.state != State::Failed && row.state != State::Cancelled)
        return;
    QWebEngineDownloadRequest* pRequest = row.pRequest;
    if (pRequest && pRequest->state() == QWebEngineDownloadRequest::DownloadInterrupted && row.state == State::Failed) {
        // The engine goes on from what it has where the server lets it; it reports the
        // download again under its id.
        pRequest->resume();
        return;
    }
    if (!row.url.isValid() || !m_pHandler)
        return;
    // Started over: the engine offers it as a new download, which the handler sends to
    // the same file and this list gives the same row.
    m_retrying.insert(row.url, row.nId);
    m_pHandler->ExpectDownload(row.url, row.strPath);
    QWebEngineProfile* pProfile = LumoProfile();
    auto* pPage = new QWebEnginePage(pProfile, this);
    pPage->download(row.url, QFileInfo(row.strPath).fileName());
    // The page only carries the request; the download lives on without it.
    connect(m_pHandler, &CDownloadHandler::started, pPage, &QObject::deleteLater);
}

int CDownloadList::Clear(const QDateTime& since)
{
    QList<qint64> gone;
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        const Row& row = m_rows.at(i);
        if (row.state == State::Running || (since.isValid() && row.started < since))
            continue;
        gone.append(row.nId);
        m_rows.removeAt(i);
    }
    if (gone.isEmpty())
        return 0;
    if (m_pDatabase) {
        m_pDatabase->Post([gone](QSqlDatabase& db) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("DELETE FROM downloads WHERE id = ?"));
            for (const qint64 nId : gone) {
                query.addBindValue(nId);
                if (!query.exec())
                    return false;
            }
            return true;
        });
    }
    emit rowsReset();
    return int(gone.size());
}

QString CDownloadList::StatusText(const Row& row)
{
    switch (row.state) {
    case State::Running: return RunningFiguresText(row.nReceived, row.nTotal, row.rate.BytesPerSecond());
    case State::Done: return ByteCountText(row.nReceived) + QStringLiteral(" · ") + ResourceStringLine(IDS_DOWNLOAD_STATES, DoneLine);
    case State::Cancelled: return ResourceStringLine(IDS_DOWNLOAD_STATES, CancelledLine);
    case State::Failed:
        return ResourceStringLine(IDS_DOWNLOAD_STATES, FailedLine)
            .arg(row.strReason.isEmpty() ? ResourceString(IDS_DOWNLOAD_EMPTY) : row.strReason);
    }
    return QString();
}
