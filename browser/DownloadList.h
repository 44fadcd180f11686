// Every download the user accepted, one row each, in the order they started: those of
// this run as the download handler reports them, and those of earlier runs from the
// history database, where each row is kept until the user clears the list.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "browser/DownloadFigures.h"
#include "browser/HistoryDatabase.h"

class CDownloadHandler;
class CHistoryDatabase;
class QWebEngineDownloadRequest;

class CDownloadList : public QObject {
    Q_OBJECT
public:
    enum class State { Running = 0, Done = 1, Cancelled = 2, Failed = 3 };

    struct Row {
        qint64 nId = 0;            // the row's key in the database
        quint32 nEngineId = 0;     // the engine's id in this run; 0 for earlier runs
        QUrl url;
        QString strPath;
        QDateTime started;
        State state = State::Running;
        qint64 nReceived = 0;
        qint64 nTotal = -1;
        QString strReason;         // why it failed
        CTransferRate rate;
        QPointer<QWebEngineDownloadRequest> pRequest;
        QString Name() const;
    };

    // The table in the history database.
    static QStringList Schema();

    // The list the program shows, made on first use with the shared history database
    // (none: the list lives only as long as the run).
    static CDownloadList* Shared();

    CDownloadList(CHistoryDatabase* pDatabase, QObject* pParent = nullptr);

    // Follows the downloads of pHandler from now on.
    void Follow(CDownloadHandler* pHandler);

    const QList<Row>& Rows() const { return m_rows; }

    void Cancel(int nRow);
    // Takes a download that failed up again: where the engine can go on from what it has,
    // it does; otherwise it starts over into the same file, without asking again.
    void Retry(int nRow);
    // Removes every row that is not running whose download started at since or later
    // (every one with a null since); how many went.
    int Clear(const QDateTime& since = QDateTime());

    // The line under the row's name.
    static QString StatusText(const Row& row);

signals:
    void rowAdded(int nRow);
    void rowChanged(int nRow);
    // Rows went; the list is to be shown again from the start.
    void rowsReset();

private:
    void Load();
    void OnStarted(QWebEngineDownloadRequest* pDownload);
    void OnProgress(QWebEngineDownloadRequest* pDownload);
    void OnFinished(QWebEngineDownloadRequest* pDownload, bool bCompleted);
    int RowOfEngineId(quint32 nEngineId) const;
    int UpdateRow(QWebEngineDownloadRequest* pDownload);
    void Store(const Row& row);

    QPointer<CHistoryDatabase> m_pDatabase;
    QPointer<CDownloadHandler> m_pHandler;
    QList<Row> m_rows;
    qint64 m_nNextId = 1;
    QElapsedTimer m_clock;
    // Rows being retried by starting over, by address: the next download of that address
    // takes the row.
    QHash<QUrl, qint64> m_retrying;
};
