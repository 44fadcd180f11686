// The history bar's groups: today, yesterday, this week (from Monday), earlier.
#include <QtTest>

#include "browser/HistoryDays.h"

Q_DECLARE_METATYPE(HistoryDay)

class TestHistoryDays : public QObject {
    Q_OBJECT
private slots:
    void dayOf_data();
    void dayOf();
    void names();
};

void TestHistoryDays::dayOf_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<HistoryDay>("group");
    const QDate thursday(2026, 12, 24);
    const QDate monday(2026, 12, 21);
    QTest::newRow("today") << thursday << thursday << HistoryDay::Today;
    QTest::newRow("a clock set back") << thursday.addDays(3) << thursday << HistoryDay::Today;
    QTest::newRow("yesterday") << thursday.addDays(-1) << thursday << HistoryDay::Yesterday;
    QTest::newRow("monday of this week") << monday << thursday << HistoryDay::ThisWeek;
    QTest::newRow("sunday before") << monday.addDays(-1) << thursday << HistoryDay::Earlier;
    QTest::newRow("monday: sunday is yesterday") << monday.addDays(-1) << monday << HistoryDay::Yesterday;
    QTest::newRow("monday: saturday is earlier") << monday.addDays(-2) << monday << HistoryDay::Earlier;
    QTest::newRow("sunday: monday is this week") << monday << monday.addDays(6) << HistoryDay::ThisWeek;
    QTest::newRow("a year ago") << thursday.addYears(-1) << thursday << HistoryDay::Earlier;
    QTest::newRow("over the new year") << QDate(2026, 12, 31) << QDate(2027, 1, 1) << HistoryDay::Yesterday;
}

void TestHistoryDays::dayOf()
{
    QFETCH(QDate, day);
    QFETCH(QDate, today);
    QFETCH(HistoryDay, group);
    QCOMPARE(HistoryDayOf(day, today), group);
}

void TestHistoryDays::names()
{
    QCOMPARE(HistoryDayName(HistoryDay::Today), QStringLiteral("今天"));
    QCOMPARE(HistoryDayName(HistoryDay::Yesterday), QStringLiteral("昨天"));
    QCOMPARE(HistoryDayName(HistoryDay::ThisWeek), QStringLiteral("本周"));
    QCOMPARE(HistoryDayName(HistoryDay::Earlier), QStringLiteral("更早"));
}

QTEST_GUILESS_MAIN(TestHistoryDays)
#include "tst_historydays.moc"
