// The order in which F6 and Shift+F6 go round the window's main parts.
#include <QtTest>

#include "frame/PaneRing.h"

class TestPaneRing : public QObject {
    Q_OBJECT
private slots:
    void nextPane_data();
    void nextPane();
};

void TestPaneRing::nextPane_data()
{
    QTest::addColumn<QList<bool>>("available");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("next");
    const QList<bool> all = {true, true, true, true};
    const QList<bool> noPage = {true, true, false, true};
    const QList<bool> addressOnly = {true, false, false, false};
    QTest::newRow("address to tabs") << all << int(PaneAddress) << true << int(PaneTabs);
    QTest::newRow("tabs to page") << all << int(PaneTabs) << true << int(PanePage);
    QTest::newRow("page to toolbar") << all << int(PanePage) << true << int(PaneToolBar);
    QTest::newRow("toolbar round to address") << all << int(PaneToolBar) << true << int(PaneAddress);
    QTest::newRow("back from address to toolbar") << all << int(PaneAddress) << false << int(PaneToolBar);
    QTest::newRow("back from page to tabs") << all << int(PanePage) << false << int(PaneTabs);
    QTest::newRow("no window: tabs past the page") << noPage << int(PaneTabs) << true << int(PaneToolBar);
    QTest::newRow("no window, back past the page") << noPage << int(PaneToolBar) << false << int(PaneTabs);
    QTest::newRow("from nowhere forward") << all << -1 << true << int(PaneAddress);
    QTest::newRow("from nowhere back") << all << -1 << false << int(PaneToolBar);
    QTest::newRow("only one stays") << addressOnly << int(PaneAddress) << true << int(PaneAddress);
    QTest::newRow("none") << QList<bool>{false, false, false, false} << int(PaneAddress) << true << -1;
}

void TestPaneRing::nextPane()
{
    QFETCH(QList<bool>, available);
    QFETCH(int, current);
    QFETCH(bool, forward);
    QFETCH(int, next);
    QCOMPARE(NextPane(available, current, forward), next);
}

QTEST_APPLESS_MAIN(TestPaneRing)
#include "tst_panering.moc"
