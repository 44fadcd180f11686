// Where a label goes when it is fitted to its text, by its style bits.
#include <QtTest>

#include "controls/FitToText.h"
#include "res/DialogResources.h"

class TestFitToText : public QObject {
    Q_OBJECT
private slots:
    void fitRect_data();
    void fitRect();
};

void TestFitToText::fitRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<uint>("style");
    QTest::addColumn<QRect>("fitted");

    const QSize text(60, 13);
    QTest::newRow("left keeps the top-left corner") << QRect(10, 20, 100, 30) << text << uint(SS_LEFT)
                                                    << QRect(10, 20, 60, 13);
    QTest::newRow("left grows to a wider text") << QRect(10, 20, 40, 8) << text << uint(SS_LEFT)
                                                << QRect(10, 20, 60, 13);
    QTest::newRow("centre, odd difference of 11") << QRect(10, 20, 71, 30) << text << uint(SS_CENTER)
                                                  << QRect(15, 20, 61, 13);
    QTest::newRow("centre, even difference") << QRect(10, 20, 80, 30) << text << uint(SS_CENTER)
                                             << QRect(20, 20, 60, 13);
    // (40 - 47) / 2 is -3 toward zero, not -4: the rectangle grows by 3 on each side.
    QTest::newRow("centre, text wider by an odd amount") << QRect(10, 20, 40, 30) << QSize(47, 13)
                                                         << uint(SS_CENTER) << QRect(7, 20, 46, 13);
    QTest::newRow("centre, text wider by an even amount") << QRect(10, 20, 50, 30) << QSize(60, 13)
                                                          << uint(SS_CENTER) << QRect(5, 20, 60, 13);
    QTest::newRow("right keeps the right edge") << QRect(10, 20, 100, 30) << text << uint(SS_RIGHT)
                                                << QRect(50, 20, 60, 13);
    QTest::newRow("right grows leftwards") << QRect(10, 20, 40, 30) << text << uint(SS_RIGHT)
                                           << QRect(-10, 20, 60, 13);
    QTest::newRow("centre is tested before right") << QRect(10, 20, 71, 30) << text << uint(SS_CENTER | SS_RIGHT)
                                                   << QRect(15, 20, 61, 13);
    QTest::newRow("centred image, odd difference") << QRect(10, 20, 100, 30) << text << uint(SS_CENTERIMAGE)
                                                   << QRect(10, 28, 60, 14);
    QTest::newRow("centred image, taller text") << QRect(10, 20, 100, 10) << text << uint(SS_CENTERIMAGE)
                                                << QRect(10, 19, 60, 12);
    QTest::newRow("both centred") << QRect(0, 0, 71, 30) << text << uint(SS_CENTER | SS_CENTERIMAGE)
                                  << QRect(5, 8, 61, 14);
    QTest::newRow("other bits change nothing") << QRect(10, 20, 100, 30) << text
                                               << uint(SS_NOTIFY | SS_NOPREFIX | WS_GROUP) << QRect(10, 20, 60, 13);
    QTest::newRow("negative place in the parent") << QRect(-20, -5, 45, 10) << QSize(30, 13) << uint(SS_CENTER)
                                                  << QRect(-13, -5, 31, 13);
    QTest::newRow("empty text") << QRect(10, 20, 100, 30) << QSize(0, 13) << uint(SS_LEFT)
                                << QRect(10, 20, 0, 13);
}

void TestFitToText::fitRect()
{
    QFETCH(QRect, rect);
    QFETCH(QSize, text);
    QFETCH(uint, style);
    QFETCH(QRect, fitted);
    QCOMPARE(FitRectToText(rect, text, DWORD(style)), fitted);
}

QTEST_GUILESS_MAIN(TestFitToText)

#include "tst_fittotext.moc"
