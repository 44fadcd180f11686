// What becomes of an offered download: asked about, dropped while the same page's
// question is open, refused for a while after the user said no to the page.
#include <QtTest>

#include "browser/DownloadAdmission.h"

Q_DECLARE_METATYPE(EDownloadAdmission)

class TestDownloadAdmission : public QObject {
    Q_OBJECT
private slots:
    void admission_data();
    void admission();
    void requesterText_data();
    void requesterText();
};

void TestDownloadAdmission::admission_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("pageAsking");
    QTest::addColumn<qint64>("sinceRefused");
    QTest::addColumn<EDownloadAdmission>("admission");
    using A = EDownloadAdmission;
    QTest::newRow("page's first") << false << false << qint64(-1) << A::Ask;
    QTest::newRow("page's, its question open") << false << true << qint64(-1) << A::Drop;
    QTest::newRow("page's, just refused") << false << false << qint64(0) << A::Refuse;
    QTest::newRow("page's, refused a while ago") << false << false << qint64(29999) << A::Refuse;
    QTest::newRow("page's, the period over") << false << false << qint64(30000) << A::Ask;
    QTest::newRow("page's, open and refused") << false << true << qint64(100) << A::Drop;
    QTest::newRow("user's") << true << false << qint64(-1) << A::Ask;
    QTest::newRow("user's, the page's question open") << true << true << qint64(-1) << A::Ask;
    QTest::newRow("user's, just refused the page") << true << false << qint64(0) << A::Ask;
    QTest::newRow("user's, all at once") << true << true << qint64(10) << A::Ask;
}

void TestDownloadAdmission::admission()
{
    QFETCH(bool, byUser);
    QFETCH(bool, pageAsking);
    QFETCH(qint64, sinceRefused);
    QFETCH(EDownloadAdmission, admission);
    QCOMPARE(DownloadAdmission({byUser, pageAsking, sinceRefused}), admission);
}

void TestDownloadAdmission::requesterText_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::newRow("web page") << "http://example.com/a/b.html?q=1#x" << "http://example.com";
    QTest::newRow("port kept") << "http://127.0.0.1:8080/flood.html" << "http://127.0.0.1:8080";
    QTest::newRow("user and password left out") << "https://me:secret@example.com/" << "https://example.com";
    QTest::newRow("international name") << QStringLiteral("http://例子.cn/") << QStringLiteral("http://例子.cn");
    // Where look-alike names are not ruled out, the name is shown as it goes on the wire.
    QTest::newRow("international, unchecked domain") << QStringLiteral("http://例子.测试/") << "http://xn--fsqu00a.xn--0zwm56d";
    QTest::newRow("local page") << "file:///home/me/page.html" << "/home/me/page.html";
    QTest::newRow("empty page") << "about:blank" << "";
    QTest::newRow("no page") << "" << "";
    QTest::newRow("data address") << QStringLiteral("data:text/html,") + QString(5000, QLatin1Char('x')) << "data:";
    QTest::newRow("long host cut")
        << QStringLiteral("http://") + QString(50, QLatin1Char('h')) + QLatin1Char('.') + QString(50, QLatin1Char('h'))
               + QStringLiteral(".com/")
        << QStringLiteral("http://") + QString(50, QLatin1Char('h')) + QLatin1Char('.') + QString(41, QLatin1Char('h'))
               + QStringLiteral("…");
}

void TestDownloadAdmission::requesterText()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QCOMPARE(DownloadRequesterText(QUrl(page)), text);
}

QTEST_APPLESS_MAIN(TestDownloadAdmission)
#include "tst_downloadadmission.moc"
