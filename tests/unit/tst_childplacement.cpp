// Where new child windows go: three quarters of the area, a staircase one step at a
// time, and back to the top left once the next step would not fit.
#include <QtTest>

#include "platform/framework/ChildPlacement.h"

class TestChildPlacement : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void TestChildPlacement::placement_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("before");
    QTest::addColumn<QRect>("expected");

    // 1000 x 800 leaves 250 x 200 beside a 750 x 600 window: 200 / 24 = 8 steps, 9 places.
    const QSize area(1000, 800);
    QTest::newRow("first window") << area << 24 << 0 << QRect(0, 0, 750, 600);
    QTest::newRow("second, one step down") << area << 24 << 1 << QRect(24, 24, 750, 600);
    QTest::newRow("third") << area << 24 << 2 << QRect(48, 48, 750, 600);
    QTest::newRow("last step that fits") << area << 24 << 8 << QRect(192, 192, 750, 600);
    QTest::newRow("wraps to the top left") << area << 24 << 9 << QRect(0, 0, 750, 600);
    QTest::newRow("and steps again") << area << 24 << 10 << QRect(24, 24, 750, 600);
    QTest::newRow("second round wraps too") << area << 24 << 18 << QRect(0, 0, 750, 600);
    // The narrower side sets the room: 1600 x 600 leaves 400 x 150, 150 / 30 = 5 steps.
    QTest::newRow("wide area, height limits") << QSize(1600, 600) << 30 << 5 << QRect(150, 150, 1200, 450);
    QTest::newRow("wide area wraps") << QSize(1600, 600) << 30 << 6 << QRect(0, 0, 1200, 450);
    QTest::newRow("step exactly fills the room") << QSize(400, 400) << 80 << 1 << QRect(80, 80, 320, 300);
    // Small areas still get a usable window, and with no room every window starts at 0.
    QTest::newRow("small area, least size") << QSize(400, 300) << 24 << 0 << QRect(0, 0, 320, 240);
    QTest::newRow("small area, room for two steps") << QSize(400, 300) << 24 << 2 << QRect(48, 48, 320, 240);
    QTest::newRow("small area wraps") << QSize(400, 300) << 24 << 3 << QRect(0, 0, 320, 240);
    QTest::newRow("area smaller than the window") << QSize(300, 200) << 24 << 1 << QRect(0, 0, 320, 240);
    QTest::newRow("area with no size yet") << QSize(0, 0) << 24 << 4 << QRect(0, 0, 320, 240);
    QTest::newRow("no step") << area << 0 << 3 << QRect(0, 0, 750, 600);
    QTest::newRow("negative step") << area << -5 << 3 << QRect(0, 0, 750, 600);
    QTest::newRow("negative count") << area << 24 << -1 << QRect(0, 0, 750, 600);
}

void TestChildPlacement::placement()
{
    QFETCH(QSize, client);
    QFETCH(int, step);
    QFETCH(int, before);
    QFETCH(QRect, expected);
    QCOMPARE(ChildPlacement(client, step, before), expected);
}

QTEST_GUILESS_MAIN(TestChildPlacement)
#include "tst_childplacement.moc"
