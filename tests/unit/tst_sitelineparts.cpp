// The site line's mark and the three parts of its address, for every kind of address a
// browser window can show.
#include <QtTest>

#include "browser/SiteLineParts.h"

Q_DECLARE_METATYPE(SiteMark)

class TestSiteLineParts : public QObject {
    Q_OBJECT
private slots:
    void parts_data();
    void parts();
};

void TestSiteLineParts::parts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<SiteMark>("mark");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("after");

    QTest::newRow("https") << "https://example.com/a/b?x=1#top" << false << SiteMark::Secure << "https://"
                           << "example.com" << "/a/b?x=1#top";
    QTest::newRow("https, accepted certificate") << "https://127.0.0.1:8443/" << true << SiteMark::NotSecure
                                                 << "https://" << "127.0.0.1" << ":8443/";
    QTest::newRow("http") << "http://example.com" << false << SiteMark::NotSecure << "http://" << "example.com" << "";
    QTest::newRow("http, flag has no say") << "http://example.com/" << true << SiteMark::NotSecure << "http://"
                                           << "example.com" << "/";
    QTest::newRow("port and path") << "http://127.0.0.1:8080/p.html" << false << SiteMark::NotSecure << "http://"
                                   << "127.0.0.1" << ":8080/p.html";
    QTest::newRow("user info never shown") << "https://bank.example:secret@other.example/login" << false
                                           << SiteMark::Secure << "https://" << "other.example" << "/login";
    QTest::newRow("ipv6 host") << "http://[::1]:8080/" << false << SiteMark::NotSecure << "http://" << "[::1]"
                               << ":8080/";
    QTest::newRow("chinese path readable") << "https://example.com/%E6%96%B0%E9%97%BB" << false << SiteMark::Secure
                                           << "https://" << "example.com" << "/新闻";
    QTest::newRow("upper-case scheme") << "HTTPS://Example.COM/" << false << SiteMark::Secure << "https://"
                                       << "example.com" << "/";
    QTest::newRow("file") << "file:///home/u/a%20b.html" << false << SiteMark::File << "file://"
                          << "/home/u/a b.html" << "";
    QTest::newRow("built-in page") << "lumo:start" << false << SiteMark::Builtin << "lumo:" << "start" << "";
    QTest::newRow("built-in search page with words") << "qrc:/res/pages/search.html?q=a%20b" << false
                                                     << SiteMark::Builtin << "qrc:" << "/res/pages/search.html"
                                                     << "?q=a b";
    QTest::newRow("empty page") << "about:blank" << false << SiteMark::Builtin << "about:" << "blank" << "";
    QTest::newRow("view-source of https") << "view-source:https://example.com/x" << false << SiteMark::Secure
                                          << "view-source:https://" << "example.com" << "/x";
    QTest::newRow("data") << "data:text/html,hello" << false << SiteMark::NotSecure << "data:" << ""
                          << "text/html,hello";
    QTest::newRow("nothing yet") << "" << false << SiteMark::None << "" << "" << "";
}

void TestSiteLineParts::parts()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QFETCH(SiteMark, mark);
    QFETCH(QString, before);
    QFETCH(QString, host);
    QFETCH(QString, after);
    const SiteLineParts parts = SiteLineFor(QUrl(address), accepted);
    QCOMPARE(parts.mark, mark);
    QCOMPARE(parts.strBefore, before);
    QCOMPARE(parts.strHost, host);
    QCOMPARE(parts.strAfter, after);
}

QTEST_APPLESS_MAIN(TestSiteLineParts)
#include "tst_sitelineparts.moc"
