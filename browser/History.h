// The pages the user visited: one row an address (its title, icon, the time of its last
// visit and how often it was visited), one row a visit, and the page-text index that
// lets a search find a page by what it said. Writes go through the database's batches;
// reads answer at once on the calling thread.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class CHistoryDatabase;

struct CHistoryEntry {
    QString strUrl;
    QString strTitle;
    QDateTime lastVisit;
    int nVisits = 0;
    QByteArray icon;      // PNG; empty when the page gave none
    QString strExcerpt;   // the page's words around a match of its text; empty otherwise
};

class CHistory : public QObject {
    Q_OBJECT
public:
    explicit CHistory(CHistoryDatabase* pDatabase, QObject* pParent = nullptr);

    // The statements that make the history's tables in the database's file.
    static QStringList Schema();
    // The tables that clearing the history empties.
    static QStringList Tables();

    // The one history of the running program, in the database at strPath with every
    // table registered so far; null before StartShared and after StopShared, which
    // writes what waits and closes the file.
    static CHistory* StartShared(const QString& strPath);
    static void StopShared();
    static CHistory* Shared();

    // Whether a page at url belongs in the history: the program's own pages, data:,
    // about: and the engine's pages are not kept.
    static bool IsRecorded(const QUrl& url);
    // How many days of visits are kept: the HistoryDays setting when it is a positive
    // number, else 90.
    static int DaysFromSetting(const QString& strValue);
    static constexpr int kDefaultDays = 90;
    // The text of a page that goes into the index, at most this many bytes of UTF-8.
    static constexpr int kMaxTextBytes = 64 * 1024;
    // A search shows at most this many entries.
    static constexpr int kMaxEntries = 500;

    void RecordVisit(const QUrl& url, const QString& strTitle, const QDateTime& when);
    void UpdateTitle(const QUrl& url, const QString& strTitle);
    void SetIcon(const QUrl& url, const QByteArray& png);
    void IndexText(const QUrl& url, const QString& strText);

    void Delete(const QString& strUrl);
    // Every address of that host.
    void DeleteHost(const QString& strHost);
    void Clear();
    // Drops visits before now minus nDays, and addresses with no visit left.
    void Prune(int nDays, const QDateTime& now);

    // The newest entries first; with strFilter only those whose title, address or page
    // text holds it (case does not count for Latin letters).
    QList<CHistoryEntry> Entries(const QString& strFilter = QString(), int nLimit = kMaxEntries) const;

    CHistoryDatabase* Database() const { return m_pDatabase; }

signals:
    // The stored history changed (a batch was written).
    void Changed();

private:
    CHistoryDatabase* m_pDatabase;
    static CHistory* s_pShared;
};
