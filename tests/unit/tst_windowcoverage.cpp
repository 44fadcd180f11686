#include <QtTest>

#include "platform/framework/WindowCoverage.h"

using Rects = QList<QRect>;
using Flags = QList<bool>;

class TestWindowCoverage : public QObject {
    Q_OBJECT
private slots:
    void covered_data();
    void covered();
};

void TestWindowCoverage::covered_data()
{
    QTest::addColumn<Rects>("windows");  // bottom first
    QTest::addColumn<Flags>("expected");
    const QRect a(0, 0, 400, 300);
    QTest::newRow("no windows") << Rects{} << Flags{};
    QTest::newRow("one window") << Rects{a} << Flags{false};
    QTest::newRow("same rectangle above") << Rects{a, a} << Flags{true, false};
    QTest::newRow("above one pixel narrower") << Rects{a, a.adjusted(0, 0, -1, 0)} << Flags{false, false};
    QTest::newRow("maximised above covers all") << Rects{a, QRect(50, 50, 100, 100), QRect(0, 0, 1000, 800)}
                                                << Flags{true, true, false};
    // Neither window above covers it alone; together they do.
    QTest::newRow("two halves above") << Rects{a, QRect(0, 0, 200, 300), QRect(200, 0, 200, 300)}
                                      << Flags{true, false, false};
    QTest::newRow("order matters: small above large") << Rects{QRect(0, 0, 1000, 800), QRect(10, 10, 50, 50)}
                                                      << Flags{false, false};
    QTest::newRow("outside the area") << Rects{QRect(2000, 0, 100, 100)} << Flags{true};
    QTest::newRow("empty rectangle (hidden window)") << Rects{QRect(), a} << Flags{true, false};
    // Only the part inside the area counts: the window above covers all of that.
    QTest::newRow("sticking out of the area") << Rects{QRect(900, 700, 400, 300), QRect(800, 600, 200, 200)}
                                              << Flags{true, false};
    QTest::newRow("staircase leaves edges showing")
        << Rects{QRect(0, 0, 400, 300), QRect(24, 24, 400, 300), QRect(48, 48, 400, 300)}
        << Flags{false, false, false};
}

void TestWindowCoverage::covered()
{
    QFETCH(Rects, windows);
    QFETCH(Flags, expected);
    QCOMPARE(CoveredWindows(QRect(0, 0, 1000, 800), windows), expected);
}

QTEST_APPLESS_MAIN(TestWindowCoverage)
#include "tst_windowcoverage.moc"
