// The ranges of clearing browsing data, which cookies they reach, and the report.
#include <QtTest>

#include "browser/ClearRange.h"

Q_DECLARE_METATYPE(ClearRange)

class TestClearRange : public QObject {
    Q_OBJECT
private slots:
    void rangeStart_data();
    void rangeStart();
    void cookies_data();
    void cookies();
    void report_data();
    void report();
};

void TestClearRange::rangeStart_data()
{
    QTest::addColumn<ClearRange>("range");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    const QDateTime now(QDate(2026, 12, 25), QTime(18, 30));
    QTest::newRow("last hour") << ClearRange::LastHour << now << QDateTime(QDate(2026, 12, 25), QTime(17, 30));
    QTest::newRow("last hour over midnight") << ClearRange::LastHour << QDateTime(QDate(2026, 12, 25), QTime(0, 20))
                                             << QDateTime(QDate(2026, 12, 24), QTime(23, 20));
    QTest::newRow("today") << ClearRange::Today << now << QDateTime(QDate(2026, 12, 25), QTime(0, 0));
    QTest::newRow("all") << ClearRange::All << now << QDateTime();
}

void TestClearRange::rangeStart()
{
    QFETCH(ClearRange, range);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    QCOMPARE(ClearRangeStart(range, now), start);
}

void TestClearRange::cookies_data()
{
    QTest::addColumn<QDateTime>("firstSeen");
    QTest::addColumn<QDateTime>("rangeStart");
    QTest::addColumn<bool>("goes");
    const QDateTime runStart(QDate(2026, 12, 25), QTime(12, 0));
    const QDateTime hourAgo(QDate(2026, 12, 25), QTime(17, 30));
    QTest::newRow("new, inside the hour") << QDateTime(QDate(2026, 12, 25), QTime(18, 0)) << hourAgo << true;
    QTest::newRow("new, before the hour") << QDateTime(QDate(2026, 12, 25), QTime(13, 0)) << hourAgo << false;
    QTest::newRow("kept from before, hour inside the run") << QDateTime() << hourAgo << false;
    QTest::newRow("kept from before, today reaches before the run") << QDateTime() << QDateTime(QDate(2026, 12, 25), QTime(0, 0)) << true;
    QTest::newRow("kept from before, all") << QDateTime() << QDateTime() << true;
    QTest::newRow("new, all") << QDateTime(QDate(2026, 12, 25), QTime(13, 0)) << QDateTime() << true;
}

void TestClearRange::cookies()
{
    QFETCH(QDateTime, firstSeen);
    QFETCH(QDateTime, rangeStart);
    QFETCH(bool, goes);
    QCOMPARE(CookieInRange(firstSeen, QDateTime(QDate(2026, 12, 25), QTime(12, 0)), rangeStart), goes);
}

void TestClearRange::report_data()
{
    QTest::addColumn<int>("history");
    QTest::addColumn<int>("cookies");
    QTest::addColumn<bool>("cache");
    QTest::addColumn<int>("downloads");
    QTest::addColumn<QString>("text");
    QTest::newRow("several") << 3 << 2 << true << -1 << "已清除：3 条历史记录、2 个 Cookie、缓存。";
    QTest::newRow("none found") << 0 << 0 << false << 0 << "所选范围内没有可清除的数据。";
    QTest::newRow("downloads only") << -1 << -1 << false << 4 << "已清除：4 条下载记录。";
}

void TestClearRange::report()
{
    QFETCH(int, history);
    QFETCH(int, cookies);
    QFETCH(bool, cache);
    QFETCH(int, downloads);
    QFETCH(QString, text);
    ClearReport report;
    report.nHistory = history;
    report.nCookies = cookies;
    report.bCache = cache;
    report.nDownloads = downloads;
    QCOMPARE(ClearReportText(report), text);
}

QTEST_APPLESS_MAIN(TestClearRange)
#include "tst_clearrange.moc"
