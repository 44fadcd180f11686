#include "browser/HistoryDatabase.h"

#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include "browser/HistoryWriter.h"
#include "text/XdgFolders.h"

CHistoryDatabase* CHistoryDatabase::s_pShared = nullptr;

namespace {
QStringList& Schema()
{
    static QStringList astrSchema;
    return astrSchema;
}
}  // namespace

void CHistoryDatabase::AddSchema(const QStringList& astrStatements)
{
    for (const QString& strStatement : astrStatements) {
        if (!Schema().contains(strStatement))
            Schema() << strStatement;
    }
}

QString CHistoryDatabase::DefaultPath()
{
    return XdgDataHome() + QStringLiteral("/lumo/history.sqlite");
}

CHistoryDatabase* CHistoryDatabase::Shared()
{
    return s_pShared;
}

void CHistoryDatabase::SetShared(CHistoryDatabase* pDatabase)
{
    s_pShared = pDatabase;
}

CHistoryDatabase::CHistoryDatabase(const QString& strPath, QObject* pParent)
    : QObject(pParent), m_strPath(strPath),
      m_strReaderName(QStringLiteral("lumo-history-reader-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_pThread = new QThread(this);
    m_pThread->setObjectName(QStringLiteral("lumo-history"));
    m_pWriter = new CHistoryWriter(strPath, Schema());
    m_pWriter->moveToThread(m_pThread);
    connect(m_pWriter, &CHistoryWriter::Written, this, &CHistoryDatabase::Written);
    connect(m_pWriter, &CHistoryWriter::SetAside, this, &CHistoryDatabase::OnSetAside);
    m_pThread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_pWriter, [pWriter = m_pWriter] { pWriter->Open(); }, Qt::QueuedConnection);
}

CHistoryDatabase::~CHistoryDatabase()
{
    Flush();
    CloseReader();
    QMetaObject::invokeMethod(m_pWriter, [pWriter = m_pWriter] { pWriter->Close(); }, Qt::BlockingQueuedConnection);
    m_pThread->quit();
    m_pThread->wait();
    delete m_pWriter;
    if (s_pShared == this)
        s_pShared = nullptr;
}

void CHistoryDatabase::Post(Job job)
{
    m_pending.push_back(std::move(job));
    if (m_bBatchQueued)
        return;
    m_bBatchQueued = true;
    QTimer::singleShot(kBatchMs, this, &CHistoryDatabase::SendBatch);
}

void CHistoryDatabase::SendBatch()
{
    m_bBatchQueued = false;
    if (m_pending.empty())
        return;
    std::vector<Job> batch;
    batch.swap(m_pending);
    QMetaObject::invokeMethod(m_pWriter, [pWriter = m_pWriter, batch = std::move(batch)] { pWriter->RunBatch(batch); },
                              Qt::QueuedConnection);
}

void CHistoryDatabase::Flush()
{
    SendBatch();
    // Everything sent before runs before this.
    QMetaObject::invokeMethod(m_pWriter, [] {}, Qt::BlockingQueuedConnection);
}

void CHistoryDatabase::ClearTables(const QStringList& astrTables)
{
    for (const QString& strTable : astrTables) {
        Post([strTable](QSqlDatabase& db) {
            QSqlQuery query(db);
            return query.exec(QStringLiteral("DELETE FROM ") + strTable);
        });
    }
}

QSqlDatabase CHistoryDatabase::Reader()
{
    if (QSqlDatabase::contains(m_strReaderName))
        return QSqlDatabase::database(m_strReaderName);
    m_pWriter->WaitUntilOpen();
    if (!m_pWriter->IsOpen())
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strReaderName);
    db.setDatabaseName(m_strPath);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        return QSqlDatabase();
    return db;
}

void CHistoryDatabase::CloseReader()
{
    if (!QSqlDatabase::contains(m_strReaderName))
        return;
    QSqlDatabase::database(m_strReaderName).close();
    QSqlDatabase::removeDatabase(m_strReaderName);
}

// The reader still has the old file open; the next read opens the new one.
void CHistoryDatabase::OnSetAside(const QString& strAsidePath)
{
    CloseReader();
    emit SetAside(strAsidePath);
}
