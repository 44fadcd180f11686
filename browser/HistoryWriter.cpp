#include "browser/HistoryWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "text/Trace.h"

namespace {
// SQLite's result codes for a file it cannot use: SQLITE_CORRUPT, SQLITE_CANTOPEN,
// SQLITE_NOTADB; and SQLITE_IOERR_SHORT_READ-like answers come through as SQLITE_IOERR
// only for a failing disk, which setting aside would not cure.
constexpr int kCorrupt = 11;
constexpr int kCantOpen = 14;
constexpr int kNotADatabase = 26;

bool Exec(QSqlDatabase& db, const QString& strStatement, QSqlError* pError = nullptr)
{
    QSqlQuery query(db);
    if (query.exec(strStatement))
        return true;
    if (pError)
        *pError = query.lastError();
    AfxTrace("History statement failed: %s\n", qUtf8Printable(query.lastError().text() + QStringLiteral(" (")
                                                              + strStatement.left(80) + QLatin1Char(')')));
    return false;
}
}  // namespace

CHistoryWriter::CHistoryWriter(const QString& strPath, const QStringList& astrSchema)
    : m_strPath(strPath), m_astrSchema(astrSchema),
      m_strName(QStringLiteral("lumo-history-writer-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

CHistoryWriter::~CHistoryWriter() = default;

QString CHistoryWriter::AsidePath(const QString& strPath, const QDateTime& when)
{
    return strPath + QStringLiteral(".corrupt-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool CHistoryWriter::IsUnusableFile(const QString& strNativeCode)
{
    bool bNumber = false;
    // Extended codes carry the primary one in their low byte.
    const int nCode = strNativeCode.toInt(&bNumber) & 0xff;
    return bNumber && (nCode == kCorrupt || nCode == kCantOpen || nCode == kNotADatabase);
}

void CHistoryWriter::WaitUntilOpen()
{
    m_opened.acquire();
    m_opened.release();
}

void CHistoryWriter::Open()
{
    QDir().mkpath(QFileInfo(m_strPath).absolutePath());
    m_bOpen = OpenFile();
    if (!m_bOpen && QFileInfo::exists(m_strPath)) {
        PutAside();
        m_bOpen = OpenFile();
    }
    if (!m_bOpen)
        AfxTrace("History database cannot be used: %s\n", qUtf8Printable(m_strPath));
    m_opened.release();
}

bool CHistoryWriter::OpenFile()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strName);
    m_db.setDatabaseName(m_strPath);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (m_db.open() && SetUp())
        return true;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_strName);
    return false;
}

// Reading the schema is what finds a file that is no database or is damaged at its
// start; a damage further in shows when a batch meets it.
bool CHistoryWriter::SetUp()
{
    if (!Exec(m_db, QStringLiteral("PRAGMA journal_mode=WAL")) || !Exec(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"))
        || !Exec(m_db, QStringLiteral("PRAGMA foreign_keys=ON")) || !Exec(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return false;
    if (!m_db.transaction())
        return false;
    for (const QString& strStatement : std::as_const(m_astrSchema)) {
        if (!Exec(m_db, strStatement)) {
            m_db.rollback();
            return false;
        }
    }
    return m_db.commit();
}

void CHistoryWriter::PutAside()
{
    const QString strAside = AsidePath(m_strPath, QDateTime::currentDateTime());
    bool bMoved = QFile::rename(m_strPath, strAside);
    for (const char* pszPart : {"-wal", "-shm"}) {
        const QString strPart = m_strPath + QLatin1String(pszPart);
        if (QFileInfo::exists(strPart) && !QFile::rename(strPart, strAside + QLatin1String(pszPart)))
            QFile::remove(strPart);
    }
    AfxTrace("History database set aside as %s\n", qUtf8Printable(bMoved ? strAside : m_strPath + QStringLiteral(" (could not be moved)")));
    if (bMoved)
        emit SetAside(strAside);
}

void CHistoryWriter::RunBatch(const std::vector<Job>& jobs)
{
    if (!m_bOpen || jobs.empty())
        return;
    QSqlError error;
    bool bDone = m_db.transaction();
    for (const Job& job : jobs) {
        if (!bDone)
            break;
        bDone = job(m_db);
    }
    if (bDone && m_db.commit()) {
        emit Written();
        return;
    }
    error = m_db.lastError();
    m_db.rollback();
    AfxTrace("History batch lost: %s\n", qUtf8Printable(error.text()));
    // A file that turned out damaged is replaced, so later batches are kept again.
    QSqlQuery check(m_db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check(1)")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok") || IsUnusableFile(error.nativeErrorCode())) {
        Close();
        PutAside();
        m_bOpen = OpenFile();
    }
}

void CHistoryWriter::Close()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_strName);
}
