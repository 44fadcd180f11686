// The database's own thread's side: it holds the writing connection, opens the file
// (setting a bad one aside), and runs batches of jobs in one transaction each.
#pragma once

#include <QObject>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <vector>

class CHistoryWriter : public QObject {
    Q_OBJECT
public:
    using Job = std::function<bool(QSqlDatabase& db)>;

    CHistoryWriter(const QString& strPath, const QStringList& astrSchema);
    ~CHistoryWriter() override;

    // On the writer's thread.
    void Open();
    void RunBatch(const std::vector<Job>& jobs);
    void Close();

    // Released once Open has ended; true when a file is open for use.
    void WaitUntilOpen();
    bool IsOpen() const { return m_bOpen; }

    // The name a damaged file is moved to: beside it, with the date and time.
    static QString AsidePath(const QString& strPath, const QDateTime& when);
    // SQLite's answers that mean the file itself cannot be used.
    static bool IsUnusableFile(const QString& strNativeCode);

signals:
    void Written();
    void SetAside(const QString& strAsidePath);

private:
    bool OpenFile();
    bool SetUp();
    void PutAside();

    QString m_strPath;
    QStringList m_astrSchema;
    QString m_strName;
    QSqlDatabase m_db;
    QSemaphore m_opened;
    bool m_bOpen = false;
};
