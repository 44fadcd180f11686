// The rows of a rebar's bands: side by side while they fit, a new row for the band that
// would not, and a row of its own for one that is wider than any row.
#include <QtTest>

#include "platform/bars/BandRows.h"

Q_DECLARE_METATYPE(QList<BandMeasure>)

class TestBandRows : public QObject {
    Q_OBJECT
private slots:
    void rowStarts_data();
    void rowStarts();
};

void TestBandRows::rowStarts_data()
{
    QTest::addColumn<QList<BandMeasure>>("bands");
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<QList<bool>>("starts");

    const QList<BandMeasure> two{{300, false}, {280, false}};
    QTest::newRow("no bands") << QList<BandMeasure>() << 800 << QList<bool>();
    QTest::newRow("one band, narrower than it") << QList<BandMeasure>{{300, false}} << 100 << QList<bool>{false};
    QTest::newRow("two that fit") << two << 800 << QList<bool>{false, false};
    QTest::newRow("two that just fit") << two << 580 << QList<bool>{false, false};
    QTest::newRow("one pixel short") << two << 579 << QList<bool>{false, true};
    QTest::newRow("narrower than either") << two << 100 << QList<bool>{false, true};
    QTest::newRow("no width at all") << two << 0 << QList<bool>{false, true};
    QTest::newRow("a break of its own") << QList<BandMeasure>{{300, false}, {280, true}} << 800
                                        << QList<bool>{false, true};
    QTest::newRow("a break on the first band changes nothing") << QList<BandMeasure>{{300, true}, {280, false}} << 800
                                                               << QList<bool>{false, false};
    // The second row is counted from its own first band.
    QTest::newRow("three, two rows") << QList<BandMeasure>{{300, false}, {280, false}, {200, false}} << 500
                                     << QList<bool>{false, true, false};
    QTest::newRow("three, three rows") << QList<BandMeasure>{{300, false}, {280, false}, {250, false}} << 500
                                       << QList<bool>{false, true, true};
    QTest::newRow("after a break, fit again") << QList<BandMeasure>{{100, false}, {100, true}, {100, false}} << 500
                                              << QList<bool>{false, true, false};
    QTest::newRow("a band wider than the row") << QList<BandMeasure>{{100, false}, {900, false}, {100, false}} << 500
                                               << QList<bool>{false, true, true};
    QTest::newRow("a negative width counts as none") << QList<BandMeasure>{{300, false}, {-50, false}} << 300
                                                     << QList<bool>{false, false};
}

void TestBandRows::rowStarts()
{
    QFETCH(QList<BandMeasure>, bands);
    QFETCH(int, rowWidth);
    QFETCH(QList<bool>, starts);
    QCOMPARE(BandRowStarts(bands, rowWidth), starts);
}

QTEST_APPLESS_MAIN(TestBandRows)
#include "tst_bandrows.moc"
