// The tab each window-switching key goes to.
#include <QtTest>

#include "tabs/WindowSwitch.h"

class TestWindowSwitch : public QObject {
    Q_OBJECT
private slots:
    void tabFor_data();
    void tabFor();
};

void TestWindowSwitch::tabFor_data()
{
    QTest::addColumn<uint>("command");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("tab");
    QTest::newRow("next") << uint(ID_WINDOW_NEXT_TAB) << 1 << 3 << 2;
    QTest::newRow("next from the last goes round") << uint(ID_WINDOW_NEXT_TAB) << 2 << 3 << 0;
    QTest::newRow("next with none current") << uint(ID_WINDOW_NEXT_TAB) << -1 << 3 << 0;
    QTest::newRow("next of one stays") << uint(ID_WINDOW_NEXT_TAB) << 0 << 1 << 0;
    QTest::newRow("previous") << uint(ID_WINDOW_PREVIOUS_TAB) << 2 << 3 << 1;
    QTest::newRow("previous from the first goes round") << uint(ID_WINDOW_PREVIOUS_TAB) << 0 << 3 << 2;
    QTest::newRow("previous with none current") << uint(ID_WINDOW_PREVIOUS_TAB) << -1 << 3 << 2;
    QTest::newRow("first") << uint(ID_WINDOW_TAB_1) << 2 << 3 << 0;
    QTest::newRow("third") << uint(ID_WINDOW_TAB_1 + 2) << 0 << 3 << 2;
    QTest::newRow("fourth of three") << uint(ID_WINDOW_TAB_1 + 3) << 0 << 3 << -1;
    QTest::newRow("eighth of thirty") << uint(ID_WINDOW_TAB_8) << 0 << 30 << 7;
    QTest::newRow("last") << uint(ID_WINDOW_LAST_TAB) << 0 << 30 << 29;
    QTest::newRow("last of one") << uint(ID_WINDOW_LAST_TAB) << 0 << 1 << 0;
    QTest::newRow("no tabs") << uint(ID_WINDOW_NEXT_TAB) << -1 << 0 << -1;
    QTest::newRow("no tabs, last") << uint(ID_WINDOW_LAST_TAB) << -1 << 0 << -1;
    QTest::newRow("another command") << uint(ID_FILE_NEW) << 0 << 3 << -1;
}

void TestWindowSwitch::tabFor()
{
    QFETCH(uint, command);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, tab);
    QCOMPARE(WindowTabFor(command, current, count), tab);
}

QTEST_APPLESS_MAIN(TestWindowSwitch)
#include "tst_windowswitch.moc"
