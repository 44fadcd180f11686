// The rules behind what the browser tells its user: what the status bar says when several
// things happen at once, a download's progress, the find count, zoom steps, tab tooltips.
#include <QtTest>

#include "frame/StatusText.h"
#include "view/FindBar.h"
#include "view/ZoomSteps.h"
#include "tabs/TabToolTip.h"

class TestFeedbackRules : public QObject {
    Q_OBJECT
private slots:
    void statusText_data();
    void statusText();
    void downloadProgress_data();
    void downloadProgress();
    void findCount_data();
    void findCount();
    void zoomSteps_data();
    void zoomSteps();
    void tabToolTip_data();
    void tabToolTip();
};

namespace {
StatusFacts Facts(const QString& strLink, bool bLoading, const QString& strNotice, bool bJustLoaded, bool bDownloading)
{
    StatusFacts facts;
    facts.strHoveredLink = strLink;
    facts.bLoading = bLoading;
    facts.strLoadingAddress = QStringLiteral("http://127.0.0.1/slow");
    facts.strDownloadNotice = strNotice;
    facts.bJustLoaded = bJustLoaded;
    facts.bDownloading = bDownloading;
    facts.strDownloadName = QStringLiteral("数据.zip");
    facts.nReceived = 50;
    facts.nTotal = 200;
    return facts;
}
}  // namespace

void TestFeedbackRules::statusText_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("justLoaded");
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<QString>("text");
    const QString strLink = QStringLiteral("http://127.0.0.1/b.html");
    const QString strNotice = QStringLiteral("已下载 a.zip");
    const QString strLoading = QStringLiteral("正在打开网页 http://127.0.0.1/slow …");
    QTest::newRow("nothing: idle") << QString() << false << QString() << false << false << QString();
    QTest::newRow("link over everything") << strLink << true << strNotice << true << true << strLink;
    QTest::newRow("loading over the rest") << QString() << true << strNotice << true << true << strLoading;
    QTest::newRow("download's end over done") << QString() << false << strNotice << true << true << strNotice;
    QTest::newRow("done over a running download") << QString() << false << QString() << true << true << QStringLiteral("完成");
    QTest::newRow("running download") << QString() << false << QString() << false << true << QStringLiteral("正在下载 数据.zip … 25%");
}

void TestFeedbackRules::statusText()
{
    QFETCH(QString, link);
    QFETCH(bool, loading);
    QFETCH(QString, notice);
    QFETCH(bool, justLoaded);
    QFETCH(bool, downloading);
    QFETCH(QString, text);
    QCOMPARE(StatusText(Facts(link, loading, notice, justLoaded, downloading)), text);
}

void TestFeedbackRules::downloadProgress_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("size unknown") << qint64(1000) << qint64(-1) << "正在下载 f.bin …";
    QTest::newRow("size zero") << qint64(0) << qint64(0) << "正在下载 f.bin …";
    QTest::newRow("start") << qint64(0) << qint64(10) << "正在下载 f.bin … 0%";
    QTest::newRow("rounds down") << qint64(999) << qint64(1000) << "正在下载 f.bin … 99%";
    QTest::newRow("all") << qint64(1000) << qint64(1000) << "正在下载 f.bin … 100%";
    QTest::newRow("more than told") << qint64(2000) << qint64(1000) << "正在下载 f.bin … 100%";
    QTest::newRow("large file") << qint64(3) * 1024 * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024 * 1024
                                << "正在下载 f.bin … 75%";
}

void TestFeedbackRules::downloadProgress()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(DownloadProgressText(QStringLiteral("f.bin"), received, total), text);
}

void TestFeedbackRules::findCount_data()
{
    QTest::addColumn<QString>("searched");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("text");
    QTest::newRow("no text") << QString() << 0 << 0 << QString();
    QTest::newRow("no match") << "浏览器" << 0 << 0 << "无匹配";
    QTest::newRow("second of five") << "浏览器" << 2 << 5 << "2 / 5";
}

void TestFeedbackRules::findCount()
{
    QFETCH(QString, searched);
    QFETCH(int, active);
    QFETCH(int, matches);
    QFETCH(QString, text);
    QCOMPARE(CFindBar::CountText(searched, active, matches), text);
}

void TestFeedbackRules::zoomSteps_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<bool>("in");
    QTest::addColumn<double>("next");
    QTest::newRow("in from 100 %") << 1.0 << true << 1.1;
    QTest::newRow("out from 100 %") << 1.0 << false << 0.9;
    QTest::newRow("in from the engine's near 110 %") << 1.0999999 << true << 1.25;
    QTest::newRow("in between steps") << 1.2 << true << 1.25;
    QTest::newRow("out between steps") << 1.2 << false << 1.1;
    QTest::newRow("in at the top") << 5.0 << true << 5.0;
    QTest::newRow("out at the bottom") << 0.25 << false << 0.25;
    QTest::newRow("out from below the bottom") << 0.1 << false << 0.25;
}

void TestFeedbackRules::zoomSteps()
{
    QFETCH(double, current);
    QFETCH(bool, in);
    QFETCH(double, next);
    QCOMPARE(NextZoomFactor(current, in), next);
}

void TestFeedbackRules::tabToolTip_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("tip");
    QTest::newRow("title and address") << "页面 B" << "http://127.0.0.1/b.html" << "页面 B\nhttp://127.0.0.1/b.html";
    QTest::newRow("no title") << "" << "http://127.0.0.1/b.html" << "http://127.0.0.1/b.html";
    QTest::newRow("title is the address") << "127.0.0.1/b.html" << "127.0.0.1/b.html" << "127.0.0.1/b.html";
    QTest::newRow("no address yet") << "页面" << "" << "页面";
}

void TestFeedbackRules::tabToolTip()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, tip);
    QCOMPARE(TabToolTip(title, address), tip);
}

QTEST_APPLESS_MAIN(TestFeedbackRules)
#include "tst_feedbackrules.moc"
