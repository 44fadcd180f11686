// The figures of a download's row: sizes, durations, the speed over a sliding window and
// the time left.
#include <QtTest>

#include "browser/DownloadFigures.h"

class TestDownloadFigures : public QObject {
    Q_OBJECT
private slots:
    void byteCount_data();
    void byteCount();
    void duration_data();
    void duration();
    void secondsLeft_data();
    void secondsLeft();
    void rateFollowsTheWindow();
    void rateStartsOverWhenTheCountGoesBack();
    void runningFigures_data();
    void runningFigures();
};

void TestDownloadFigures::byteCount_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "0 B";
    QTest::newRow("below a KiB") << qint64(1023) << "1023 B";
    QTest::newRow("one KiB") << qint64(1024) << "1.0 KiB";
    QTest::newRow("32.5 KiB") << qint64(33280) << "32.5 KiB";
    QTest::newRow("rounds up into MiB") << qint64(1024 * 1024 - 10) << "1.0 MiB";
    QTest::newRow("1.5 MiB") << qint64(1572864) << "1.5 MiB";
    QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3.0 GiB";
    QTest::newRow("negative counts as nothing") << qint64(-5) << "0 B";
}

void TestDownloadFigures::byteCount()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ByteCountText(bytes), text);
}

void TestDownloadFigures::duration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 秒";
    QTest::newRow("59") << qint64(59) << "59 秒";
    QTest::newRow("60") << qint64(60) << "1 分 0 秒";
    QTest::newRow("3 min 5 s") << qint64(185) << "3 分 5 秒";
    QTest::newRow("2 h 10 min") << qint64(2 * 3600 + 10 * 60 + 59) << "2 小时 10 分";
}

void TestDownloadFigures::duration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(DurationText(seconds), text);
}

void TestDownloadFigures::secondsLeft_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("speed");
    QTest::addColumn<qint64>("left");
    QTest::newRow("half at 100 B/s") << qint64(500) << qint64(1000) << 100.0 << qint64(5);
    QTest::newRow("rounds up") << qint64(0) << qint64(1001) << 100.0 << qint64(11);
    QTest::newRow("no total") << qint64(500) << qint64(-1) << 100.0 << qint64(-1);
    QTest::newRow("no speed") << qint64(500) << qint64(1000) << 0.0 << qint64(-1);
    QTest::newRow("complete") << qint64(1000) << qint64(1000) << 100.0 << qint64(-1);
}

void TestDownloadFigures::secondsLeft()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(double, speed);
    QFETCH(qint64, left);
    QCOMPARE(SecondsLeft(received, total, speed), left);
}

void TestDownloadFigures::rateFollowsTheWindow()
{
    CTransferRate rate;
    QCOMPARE(rate.BytesPerSecond(), 0.0);
    rate.Add(0, 0);
    QCOMPARE(rate.BytesPerSecond(), 0.0);
    // 1000 B/s for ten seconds.
    for (qint64 n = 1; n <= 10; ++n)
        rate.Add(n * 1000, n * 1000);
    QCOMPARE(rate.BytesPerSecond(), 1000.0);
    // Then nothing for two seconds: half the window without bytes.
    rate.Add(11000, 10000);
    rate.Add(12000, 10000);
    QCOMPARE(rate.BytesPerSecond(), 500.0);
    // And a long pause: the window holds no bytes at all.
    rate.Add(20000, 10000);
    QCOMPARE(rate.BytesPerSecond(), 0.0);
}

void TestDownloadFigures::rateStartsOverWhenTheCountGoesBack()
{
    CTransferRate rate;
    rate.Add(0, 0);
    rate.Add(1000, 5000);
    rate.Add(2000, 100);
    QCOMPARE(rate.BytesPerSecond(), 0.0);
    rate.Add(3000, 300);
    QCOMPARE(rate.BytesPerSecond(), 200.0);
}

void TestDownloadFigures::runningFigures_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("text");
    QTest::newRow("all figures") << qint64(33280) << qint64(1572864) << 102400.0
                                 << "32.5 KiB / 1.5 MiB · 100.0 KiB/秒 · 剩余 16 秒";
    QTest::newRow("no total") << qint64(33280) << qint64(-1) << 102400.0 << "32.5 KiB · 100.0 KiB/秒";
    QTest::newRow("not moving") << qint64(0) << qint64(2048) << 0.0 << "0 B / 2.0 KiB";
}

void TestDownloadFigures::runningFigures()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(double, speed);
    QFETCH(QString, text);
    QCOMPARE(RunningFiguresText(received, total, speed), text);
}

QTEST_APPLESS_MAIN(TestDownloadFigures)
#include "tst_downloadfigures.moc"
