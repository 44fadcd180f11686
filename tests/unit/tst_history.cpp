// The history in a real SQLite file: what is kept and found, what is deleted, and that
// no fault (a damaged file, a full disk, many writers) loses what was written before.
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "browser/HistoryWriter.h"

namespace {
const QDateTime kNow = QDateTime(QDate(2026, 12, 24), QTime(12, 0));

QStringList Urls(const QList<CHistoryEntry>& entries)
{
    QStringList astr;
    for (const CHistoryEntry& entry : entries)
        astr << entry.strUrl;
    return astr;
}
}  // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { CHistoryDatabase::AddSchema(CHistory::Schema()); }
    void init();
    void cleanup();
    void isRecorded_data();
    void isRecorded();
    void daysFromSetting_data();
    void daysFromSetting();
    void visitsTitlesAndCounts();
    void search_data();
    void search();
    void deleteEntryHostAndAll();
    void oldVisitsArePruned();
    void keptAcrossReopening();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void fullDiskLosesOnlyTheLastBatch();
    void manyWindowsAtOnceLoseNothing();

private:
    void Open();
    QString Path() const { return m_pDir->filePath(QStringLiteral("lumo/history.sqlite")); }

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CHistoryDatabase> m_pDatabase;
    std::unique_ptr<CHistory> m_pHistory;
};

void TestHistory::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
}

void TestHistory::cleanup()
{
    m_pHistory.reset();
    m_pDatabase.reset();
    m_pDir.reset();
}

void TestHistory::Open()
{
    m_pHistory.reset();
    m_pDatabase = std::make_unique<CHistoryDatabase>(Path());
    m_pHistory = std::make_unique<CHistory>(m_pDatabase.get());
}

void TestHistory::isRecorded_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("http") << "http://example.com/a" << true;
    QTest::newRow("https") << "https://example.com/" << true;
    QTest::newRow("file") << "file:///tmp/a.html" << true;
    QTest::newRow("built-in page") << "lumo:start" << false;
    QTest::newRow("data") << "data:text/html,<p>x" << false;
    QTest::newRow("about") << "about:blank" << false;
    QTest::newRow("resource page") << "qrc:/res/pages/home.html" << false;
    QTest::newRow("source view") << "view-source:http://example.com/" << false;
    QTest::newRow("engine page") << "chrome://gpu" << false;
    QTest::newRow("empty") << "" << false;
}

void TestHistory::isRecorded()
{
    QFETCH(QString, url);
    QFETCH(bool, recorded);
    QCOMPARE(CHistory::IsRecorded(QUrl(url)), recorded);
}

void TestHistory::daysFromSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("days");
    QTest::newRow("unset") << "" << 90;
    QTest::newRow("a week") << "7" << 7;
    QTest::newRow("spaces") << " 30 " << 30;
    QTest::newRow("zero") << "0" << 90;
    QTest::newRow("negative") << "-5" << 90;
    QTest::newRow("words") << "forever" << 90;
}

void TestHistory::daysFromSetting()
{
    QFETCH(QString, value);
    QFETCH(int, days);
    QCOMPARE(CHistory::DaysFromSetting(value), days);
}

void TestHistory::visitsTitlesAndCounts()
{
    Open();
    m_pHistory->RecordVisit(QUrl("http://a.example/"), QStringLiteral("甲"), kNow.addSecs(-30));
    m_pHistory->RecordVisit(QUrl("http://b.example/"), QString(), kNow.addSecs(-20));
    m_pHistory->RecordVisit(QUrl("lumo:start"), QStringLiteral("start"), kNow.addSecs(-15));
    m_pHistory->RecordVisit(QUrl("http://a.example/"), QString(), kNow.addSecs(-10));
    m_pHistory->UpdateTitle(QUrl("http://b.example/"), QStringLiteral("乙"));
    QSignalSpy changed(m_pHistory.get(), &CHistory::Changed);
    m_pDatabase->Flush();
    QTRY_VERIFY(changed.count() > 0);
    const QList<CHistoryEntry> entries = m_pHistory->Entries();
    QCOMPARE(Urls(entries), (QStringList{"http://a.example/", "http://b.example/"}));
    QCOMPARE(entries.at(0).strTitle, QStringLiteral("甲"));
    QCOMPARE(entries.at(0).nVisits, 2);
    QCOMPARE(entries.at(0).lastVisit, kNow.addSecs(-10));
    QCOMPARE(entries.at(1).strTitle, QStringLiteral("乙"));
    QCOMPARE(entries.at(1).nVisits, 1);
}

void TestHistory::search_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("excerpt");   // of the first found
    QTest::newRow("nothing typed") << "" << QStringList{"http://news.example/z", "https://qt.example/docs", "http://tianqi.example/"} << "";
    QTest::newRow("title, latin, any case") << "QT DOC" << QStringList{"https://qt.example/docs"} << "";
    QTest::newRow("address") << "news.exa" << QStringList{"http://news.example/z"} << "";
    QTest::newRow("two chinese characters of a title") << "天气" << QStringList{"http://tianqi.example/"} << "";
    QTest::newRow("chinese words of the page") << "明天有雨" << QStringList{"http://tianqi.example/"} << "预报说明天有雨，记得带伞。";
    QTest::newRow("latin words of the page") << "widget toolkit" << QStringList{"https://qt.example/docs"}
                                             << "The widget toolkit for desktops";
    QTest::newRow("quotes and operators are text") << "\"a\" OR b*" << QStringList{} << "";
    QTest::newRow("percent is text") << "%" << QStringList{} << "";
    QTest::newRow("nowhere") << "不存在的词" << QStringList{} << "";
}

void TestHistory::search()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    QFETCH(QString, excerpt);
    Open();
    m_pHistory->RecordVisit(QUrl("http://tianqi.example/"), QStringLiteral("北京天气"), kNow.addSecs(-300));
    m_pHistory->IndexText(QUrl("http://tianqi.example/"), QStringLiteral("预报说明天有雨，记得带伞。"));
    m_pHistory->RecordVisit(QUrl("https://qt.example/docs"), QStringLiteral("Qt Documentation"), kNow.addSecs(-200));
    m_pHistory->IndexText(QUrl("https://qt.example/docs"), QStringLiteral("The widget toolkit for desktops"));
    m_pHistory->RecordVisit(QUrl("http://news.example/z"), QStringLiteral("Headlines"), kNow.addSecs(-100));
    m_pDatabase->Flush();
    const QList<CHistoryEntry> entries = m_pHistory->Entries(filter);
    QCOMPARE(Urls(entries), found);
    if (!found.isEmpty())
        QCOMPARE(entries.constFirst().strExcerpt, excerpt);
}

void TestHistory::deleteEntryHostAndAll()
{
    Open();
    m_pHistory->RecordVisit(QUrl("http://a.example/1"), QStringLiteral("one"), kNow.addSecs(-3));
    m_pHistory->RecordVisit(QUrl("http://A.example/2"), QStringLiteral("two"), kNow.addSecs(-2));
    m_pHistory->RecordVisit(QUrl("http://b.example/3"), QStringLiteral("three"), kNow.addSecs(-1));
    m_pHistory->IndexText(QUrl("http://a.example/1"), QStringLiteral("searchable words"));
    m_pHistory->Delete(QStringLiteral("http://b.example/3"));
    m_pDatabase->Flush();
    QCOMPARE(Urls(m_pHistory->Entries()), (QStringList{"http://a.example/2", "http://a.example/1"}));
    m_pHistory->DeleteHost(QStringLiteral("A.EXAMPLE"));
    m_pDatabase->Flush();
    QCOMPARE(m_pHistory->Entries().size(), 0);
    // The page's text went with it.
    QCOMPARE(m_pHistory->Entries(QStringLiteral("searchable")).size(), 0);
    m_pHistory->RecordVisit(QUrl("http://c.example/"), QStringLiteral("c"), kNow);
    m_pHistory->IndexText(QUrl("http://c.example/"), QStringLiteral("more words"));
    m_pDatabase->Flush();
    m_pHistory->Clear();
    m_pDatabase->Flush();
    QCOMPARE(m_pHistory->Entries().size(), 0);
    QCOMPARE(m_pHistory->Entries(QStringLiteral("words")).size(), 0);
    QSqlQuery left(m_pDatabase->Reader());
    QVERIFY(left.exec(QStringLiteral("SELECT (SELECT count(*) FROM visits) + (SELECT count(*) FROM page_text)")));
    QVERIFY(left.next());
    QCOMPARE(left.value(0).toInt(), 0);
}

void TestHistory::oldVisitsArePruned()
{
    Open();
    m_pHistory->RecordVisit(QUrl("http://old.example/"), QStringLiteral("old"), kNow.addDays(-91));
    m_pHistory->RecordVisit(QUrl("http://both.example/"), QStringLiteral("both"), kNow.addDays(-100));
    m_pHistory->RecordVisit(QUrl("http://both.example/"), QStringLiteral("both"), kNow.addDays(-2));
    m_pHistory->RecordVisit(QUrl("http://new.example/"), QStringLiteral("new"), kNow.addDays(-89));
    m_pHistory->Prune(90, kNow);
    m_pDatabase->Flush();
    QCOMPARE(Urls(m_pHistory->Entries()), (QStringList{"http://both.example/", "http://new.example/"}));
    QSqlQuery visits(m_pDatabase->Reader());
    QVERIFY(visits.exec(QStringLiteral("SELECT count(*) FROM visits")));
    QVERIFY(visits.next());
    QCOMPARE(visits.value(0).toInt(), 2);
}

void TestHistory::keptAcrossReopening()
{
    Open();
    m_pHistory->RecordVisit(QUrl("http://kept.example/"), QStringLiteral("kept"), kNow);
    // No flush: closing writes what waits.
    m_pHistory.reset();
    m_pDatabase.reset();
    Open();
    QCOMPARE(Urls(m_pHistory->Entries()), QStringList{"http://kept.example/"});
    QFile wal(Path() + QStringLiteral("-wal"));
    QSqlQuery mode(m_pDatabase->Reader());
    QVERIFY(mode.exec(QStringLiteral("PRAGMA journal_mode")));
    QVERIFY(mode.next());
    QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
}

void TestHistory::damagedFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no database") << QByteArray("this is not a database, just some text\n").repeated(200);
    QByteArray header("SQLite format 3");
    header.append('\0');
    QTest::newRow("damaged after its header") << header + QByteArray(8192, '\xee');
}

void TestHistory::damagedFileIsSetAside()
{
    QFETCH(QByteArray, content);
    QVERIFY(QDir().mkpath(QFileInfo(Path()).absolutePath()));
    QFile file(Path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^History database set aside as .*\\.corrupt-\\d{8}-\\d{6}$")));
    m_pDatabase = std::make_unique<CHistoryDatabase>(Path());
    QSignalSpy setAside(m_pDatabase.get(), &CHistoryDatabase::SetAside);
    m_pHistory = std::make_unique<CHistory>(m_pDatabase.get());
    QTRY_COMPARE(setAside.count(), 1);
    const QString strAside = setAside.at(0).at(0).toString();
    QFile aside(strAside);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);
    m_pHistory->RecordVisit(QUrl("http://after.example/"), QStringLiteral("after"), kNow);
    m_pDatabase->Flush();
    QCOMPARE(Urls(m_pHistory->Entries()), QStringList{"http://after.example/"});
    QCOMPARE(setAside.count(), 1);
}

// The file may grow no further: the batch that needs room is rolled back, and what was
// there before stays, in a file that is still the history's.
void TestHistory::fullDiskLosesOnlyTheLastBatch()
{
    Open();
    m_pHistory->RecordVisit(QUrl("http://before.example/"), QStringLiteral("before"), kNow.addSecs(-1));
    m_pDatabase->Flush();
    m_pDatabase->Post([](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("PRAGMA max_page_count = 1")) || true;
    });
    m_pDatabase->Flush();
    QSignalSpy setAside(m_pDatabase.get(), &CHistoryDatabase::SetAside);
    m_pHistory->RecordVisit(QUrl("http://lost.example/"), QStringLiteral("lost"), kNow);
    m_pHistory->IndexText(QUrl("http://lost.example/"), QString(60000, QLatin1Char('x')));
    m_pDatabase->Flush();
    QCOMPARE(Urls(m_pHistory->Entries()), QStringList{"http://before.example/"});
    QCOMPARE(setAside.count(), 0);
    QVERIFY(QFileInfo::exists(Path()));
}

// Windows record their visits and titles as they come, interleaved; every one counts.
void TestHistory::manyWindowsAtOnceLoseNothing()
{
    Open();
    constexpr int kWindows = 30;
    constexpr int kVisits = 40;
    for (int n = 0; n < kVisits; ++n) {
        for (int w = 0; w < kWindows; ++w) {
            const QUrl url(QStringLiteral("http://w%1.example/").arg(w));
            m_pHistory->RecordVisit(url, QString(), kNow.addSecs(n * kWindows + w));
            m_pHistory->UpdateTitle(url, QStringLiteral("窗口 %1").arg(w));
        }
        if (n % 7 == 0)
            QCoreApplication::processEvents();
    }
    m_pDatabase->Flush();
    const QList<CHistoryEntry> entries = m_pHistory->Entries();
    QCOMPARE(entries.size(), kWindows);
    for (const CHistoryEntry& entry : entries)
        QCOMPARE(entry.nVisits, kVisits);
    QSqlQuery visits(m_pDatabase->Reader());
    QVERIFY(visits.exec(QStringLiteral("SELECT count(*) FROM visits")));
    QVERIFY(visits.next());
    QCOMPARE(visits.value(0).toInt(), kWindows * kVisits);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
