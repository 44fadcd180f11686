// Lumo's own database, one SQLite file ($XDG_DATA_HOME/lumo/history.sqlite) in WAL mode
// for everything the browser remembers that is a table: history, the page-text index,
// and what other parts add beside them (the download list). Pages never wait on the
// disk: writes are jobs that a thread of the database's own runs in batches, one
// transaction a batch; reads run on the caller's thread through a connection of their
// own, which WAL lets read while a batch is written.
//
// A file that is no database, or is damaged, or cannot be read, is set aside under a
// dated name and a new one is started (one trace line, and SetAside for the one notice
// the user gets). A batch that cannot be written (a full disk) is rolled back and lost
// alone; what earlier batches wrote stays.
#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <vector>

class CHistoryWriter;
class QThread;

class CHistoryDatabase : public QObject {
    Q_OBJECT
public:
    // One write: runs inside the batch's transaction on the database's thread; false
    // when a statement failed, which rolls the batch back.
    using Job = std::function<bool(QSqlDatabase& db)>;

    // What a table owner adds to the file: statements that make its tables and indexes
    // if they are missing (CREATE ... IF NOT EXISTS), run at every open in the order
    // given. Register before the first database is made.
    static void AddSchema(const QStringList& astrStatements);

    // The file is opened (or made, or set aside and made anew) on the database's thread
    // at once; reads wait for that to end.
    explicit CHistoryDatabase(const QString& strPath, QObject* pParent = nullptr);
    // Writes what is still waiting, then closes the file.
    ~CHistoryDatabase() override;

    // $XDG_DATA_HOME/lumo/history.sqlite
    static QString DefaultPath();
    // The one database of the running program (made by the application at start);
    // null before and after.
    static CHistoryDatabase* Shared();
    static void SetShared(CHistoryDatabase* pDatabase);

    QString Path() const { return m_strPath; }

    // Queues a write for the next batch.
    void Post(Job job);
    // Writes every queued job now and returns once they are on the disk.
    void Flush();

    // A connection for reads on the calling thread (the UI's), open once the database's
    // thread has opened the file. Invalid when there is no usable file.
    QSqlDatabase Reader();

    // Empties the named tables (rows only) in one batch; for clearing browsing data.
    void ClearTables(const QStringList& astrTables);

    // How long a batch collects jobs before it is written.
    static constexpr int kBatchMs = 300;

signals:
    // A batch has been written (on the UI thread): readers see its rows now.
    void Written();
    // The old file could not be used and was moved to strAsidePath.
    void SetAside(const QString& strAsidePath);

private:
    void SendBatch();
    void OnSetAside(const QString& strAsidePath);
    void CloseReader();

    QString m_strPath;
    QString m_strReaderName;
    QThread* m_pThread = nullptr;
    CHistoryWriter* m_pWriter = nullptr;
    std::vector<Job> m_pending;
    bool m_bBatchQueued = false;

    static CHistoryDatabase* s_pShared;
};
