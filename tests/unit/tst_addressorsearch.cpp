// Typed text: words go to the search page with themselves as the query, everything that
// may be an address is read as one, as before.
#include <QtTest>

#include "browser/AddressOrSearch.h"

namespace {
const QString kSearchPage = QStringLiteral("qrc:/res/pages/search.html");
// What a hosts file of the machine would name.
const QStringList kKnownHosts = {QStringLiteral("printer"), QStringLiteral("nas")};
}

class TestAddressOrSearch : public QObject {
    Q_OBJECT
private slots:
    void addressOrSearch_data();
    void addressOrSearch();
    void searchUrl_data();
    void searchUrl();
    void markerWordsKeepTheirSigns();
    void searchStart_data();
    void searchStart();
    void hostsFileNames();
};

void TestAddressOrSearch::addressOrSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("search");
    QTest::addColumn<QString>("loaded");   // empty: an invalid URL

    QTest::newRow("words") << "a b c" << true << "qrc:/res/pages/search.html?q=a%20b%20c";
    QTest::newRow("words, spaces around") << "  hello world " << true << "qrc:/res/pages/search.html?q=hello%20world";
    QTest::newRow("chinese words") << "天气 预报" << true
                                   << "qrc:/res/pages/search.html?q=%E5%A4%A9%E6%B0%94%20%E9%A2%84%E6%8A%A5";
    QTest::newRow("plus and ampersand") << "c++ & qt" << true << "qrc:/res/pages/search.html?q=c%2B%2B%20%26%20qt";
    QTest::newRow("question") << "什么是 Qt?" << true << "qrc:/res/pages/search.html?q=%E4%BB%80%E4%B9%88%E6%98%AF%20Qt%3F";
    QTest::newRow("tab inside") << "a\tb" << true << "qrc:/res/pages/search.html?q=a%09b";
    QTest::newRow("single word") << "weather" << true << "qrc:/res/pages/search.html?q=weather";
    QTest::newRow("single chinese word") << "天气" << true << "qrc:/res/pages/search.html?q=%E5%A4%A9%E6%B0%94";
    QTest::newRow("single word, spaces around") << "  intranet " << true << "qrc:/res/pages/search.html?q=intranet";
    QTest::newRow("single word with a question mark") << "qt?" << true << "qrc:/res/pages/search.html?q=qt%3F";
    // Address-like: read as before.
    QTest::newRow("word and slash") << "intranet/" << false << "http://intranet/";
    QTest::newRow("word and port") << "intranet:8080" << false << "http://intranet:8080";
    QTest::newRow("localhost") << "localhost" << false << "http://localhost";
    QTest::newRow("localhost in capitals") << "LocalHost" << false << "http://localhost";
    QTest::newRow("name in the hosts file") << "printer" << false << "http://printer";
    QTest::newRow("name in the hosts file, capitals") << "NAS" << false << "http://nas";
    QTest::newRow("scheme and word") << "http://intranet" << false << "http://intranet";
    QTest::newRow("host with dot") << "www.example.com" << false << "http://www.example.com";
    QTest::newRow("dot and spaces") << "a b.c" << false << QString();
    QTest::newRow("scheme and spaces") << "foo:bar baz" << false << "foo:bar%20baz";
    QTest::newRow("host and port and spaces") << "localhost:8080/a b" << false << "http://localhost:8080/a%20b";
    QTest::newRow("absolute path with spaces") << "/tmp/a b" << false << "file:///tmp/a%20b";
    QTest::newRow("empty") << "" << false << "about:blank";
    QTest::newRow("blank") << "   " << false << "about:blank";
}

void TestAddressOrSearch::addressOrSearch()
{
    QFETCH(QString, typed);
    QFETCH(bool, search);
    QFETCH(QString, loaded);
    QCOMPARE(IsSearchText(typed, kKnownHosts), search);
    const QUrl url = AddressOrSearch(typed, kSearchPage, kKnownHosts);
    if (loaded.isEmpty()) {
        QVERIFY(!url.isValid());
        return;
    }
    QCOMPARE(url.toString(QUrl::FullyEncoded), loaded);
}

void TestAddressOrSearch::searchUrl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("url");
    QTest::newRow("user's page without scheme") << "127.0.0.1:8080/find" << "http://127.0.0.1:8080/find?q=a%20b";
    QTest::newRow("page with a query of its own") << "https://search.example/s?lang=zh" << "https://search.example/s?lang=zh&q=a%20b";
    QTest::newRow("words at the marker") << "https://search.example/s?wd=%s&ie=utf-8" << "https://search.example/s?wd=a%20b&ie=utf-8";
    QTest::newRow("marker in the path") << "https://search.example/find/%s" << "https://search.example/find/a%20b";
    QTest::newRow("marker, no scheme") << "127.0.0.1:8080/s?w=%s" << "http://127.0.0.1:8080/s?w=a%20b";
}

void TestAddressOrSearch::searchUrl()
{
    QFETCH(QString, page);
    QFETCH(QString, url);
    QCOMPARE(SearchUrl(page, QStringLiteral(" a b ")).toString(QUrl::FullyEncoded), url);
}

void TestAddressOrSearch::markerWordsKeepTheirSigns()
{
    // The words cannot end the query item early or start another.
    QCOMPARE(SearchUrl(QStringLiteral("https://s.example/?q=%s&x=1"), QStringLiteral("a&b=c %s")).toString(QUrl::FullyEncoded),
             QStringLiteral("https://s.example/?q=a%26b%3Dc%20%25s&x=1"));
}

void TestAddressOrSearch::searchStart_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("start");
    QTest::newRow("built-in") << "qrc:/res/pages/search.html" << "qrc:/res/pages/search.html";
    QTest::newRow("marker") << "https://s.example/s?wd=%s" << "https://s.example/s?wd=";
}

void TestAddressOrSearch::searchStart()
{
    QFETCH(QString, page);
    QFETCH(QString, start);
    QCOMPARE(SearchStartText(page), start);
}

void TestAddressOrSearch::hostsFileNames()
{
    const QByteArray text = "127.0.0.1\tlocalhost\n"
                            "# a comment line\n"
                            "::1     localhost ip6-localhost ip6-loopback\n"
                            "192.168.1.5  Printer printer.lan  # the office printer\n"
                            "   \n"
                            "10.0.0.2\n";
    QCOMPARE(HostsFileNames(text), (QStringList{"localhost", "localhost", "ip6-localhost", "ip6-loopback", "printer",
                                                "printer.lan"}));
}

QTEST_APPLESS_MAIN(TestAddressOrSearch)
#include "tst_addressorsearch.moc"
