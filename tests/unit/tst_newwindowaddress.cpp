// Which addresses a page may open in a window of their own, and what the page's dialogs
// say above the page's text.
#include <QtTest>

#include "browser/NewWindowAddress.h"
#include "browser/PageDialog.h"

class TestNewWindowAddress : public QObject {
    Q_OBJECT
private slots:
    void mayOpen_data();
    void mayOpen();
    void dialogCaption_data();
    void dialogCaption();
    void dialogMessage();
};

void TestNewWindowAddress::mayOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("mayOpen");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1:8080/a.html") << true;
    QTest::newRow("https") << QStringLiteral("https://example.org/") << true;
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://example.org/") << true;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/f") << true;
    QTest::newRow("blob") << QStringLiteral("blob:http://127.0.0.1/5d1a") << true;
    QTest::newRow("about:blank") << QStringLiteral("about:blank") << true;
    QTest::newRow("no address") << QString() << true;
    QTest::newRow("data html") << QStringLiteral("data:text/html,<title>sign in</title>") << false;
    QTest::newRow("data base64") << QStringLiteral("data:text/html;base64,PGgxPmhpPC9oMT4=") << false;
    QTest::newRow("data, upper case") << QStringLiteral("DATA:text/html,x") << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("view-source") << QStringLiteral("view-source:http://127.0.0.1/") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("chrome") << QStringLiteral("chrome://version") << false;
    QTest::newRow("chrome-error") << QStringLiteral("chrome-error://chromewebdata/") << false;
    QTest::newRow("devtools") << QStringLiteral("devtools://devtools/bundled/inspector.html") << false;
    QTest::newRow("qrc, the program's own pages") << QStringLiteral("qrc:/res/pages/home.html") << false;
    QTest::newRow("the program's built-in pages") << QStringLiteral("lumo:start") << false;
    QTest::newRow("about, other than blank") << QStringLiteral("about:version") << false;
    QTest::newRow("the engine's refused address") << QStringLiteral("about:blank#blocked") << false;
    QTest::newRow("about:blank with a query") << QStringLiteral("about:blank?x") << false;
    QTest::newRow("filesystem") << QStringLiteral("filesystem:http://127.0.0.1/temporary/x") << false;
    QTest::newRow("websocket") << QStringLiteral("ws://127.0.0.1/") << false;
}

void TestNewWindowAddress::mayOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, mayOpen);
    QCOMPARE(MayPageOpenWindowAt(QUrl(address)), mayOpen);
}

void TestNewWindowAddress::dialogCaption_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("caption");
    QTest::newRow("web origin") << QStringLiteral("http://127.0.0.1:8080") << QStringLiteral("来自 http://127.0.0.1:8080 的网页消息");
    QTest::newRow("path and user dropped") << QStringLiteral("https://me:pw@example.org/a?b#c")
                                           << QStringLiteral("来自 https://example.org 的网页消息");
    QTest::newRow("no origin") << QString() << QStringLiteral("网页消息");
    QTest::newRow("local file") << QStringLiteral("file:///") << QStringLiteral("网页消息");
    QTest::newRow("opaque") << QStringLiteral("null") << QStringLiteral("网页消息");
}

void TestNewWindowAddress::dialogCaption()
{
    QFETCH(QString, origin);
    QFETCH(QString, caption);
    QCOMPARE(CPageDialog::CaptionFor(QUrl(origin)), caption);
}

void TestNewWindowAddress::dialogMessage()
{
    QCOMPARE(CPageDialog::ShownMessage(QStringLiteral("hello")), QStringLiteral("hello"));
    const QString strExact(CPageDialog::kMaxMessageLength, QLatin1Char('a'));
    QCOMPARE(CPageDialog::ShownMessage(strExact), strExact);
    const QString strLong = CPageDialog::ShownMessage(QString(1000000, QLatin1Char('a')));
    QCOMPARE(strLong.size(), CPageDialog::kMaxMessageLength + 1);
    QVERIFY(strLong.endsWith(QChar(0x2026)));
    // A character outside the basic plane is never cut in half.
    const QString strEmoji = QString(CPageDialog::kMaxMessageLength - 1, QLatin1Char('a')) + QStringLiteral("😀😀");
    const QString strShown = CPageDialog::ShownMessage(strEmoji);
    QVERIFY(!strShown.at(strShown.size() - 2).isHighSurrogate());
}

QTEST_APPLESS_MAIN(TestNewWindowAddress)
#include "tst_newwindowaddress.moc"
