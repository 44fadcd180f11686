// What the options dialog lets through to the store: addresses a window can start at,
// search addresses with room for the words, and absolute download folders.
#include <QDir>
#include <QtTest>

#include "browser/SettingRules.h"

Q_DECLARE_METATYPE(SettingProblem)

class TestSettingRules : public QObject {
    Q_OBJECT
private slots:
    void pageAddress_data();
    void pageAddress();
    void searchAddress_data();
    void searchAddress();
    void downloadFolder_data();
    void downloadFolder();
};

void TestSettingRules::pageAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SettingProblem>("problem");
    QTest::addColumn<QString>("stored");
    const auto ok = SettingProblem::None;
    QTest::newRow("empty: the built-in page") << "" << ok << "";
    QTest::newRow("blank") << "   " << ok << "";
    QTest::newRow("web address") << "https://www.example.org/" << ok << "https://www.example.org/";
    QTest::newRow("trimmed") << "  https://a.example/x  " << ok << "https://a.example/x";
    QTest::newRow("no scheme") << "www.example.org" << ok << "www.example.org";
    QTest::newRow("host and port") << "localhost:8080/start.html" << ok << "localhost:8080/start.html";
    QTest::newRow("address with its port") << "http://127.0.0.1:8080/" << ok << "http://127.0.0.1:8080/";
    QTest::newRow("single-word host") << "intranet" << ok << "intranet";
    QTest::newRow("IPv6") << "http://[::1]:8080/" << ok << "http://[::1]:8080/";
    QTest::newRow("local file") << "/srv/www/start.html" << ok << "/srv/www/start.html";
    QTest::newRow("file address") << "file:///srv/www/start.html" << ok << "file:///srv/www/start.html";
    QTest::newRow("built-in page") << "lumo:start" << ok << "lumo:start";
    QTest::newRow("built-in resource") << "qrc:/res/pages/home.html" << ok << "qrc:/res/pages/home.html";
    QTest::newRow("empty page") << "about:blank" << ok << "about:blank";
    QTest::newRow("words") << "我的 主页" << SettingProblem::NotAnAddress << "";
    QTest::newRow("no host") << "http://" << SettingProblem::NotAnAddress << "";
    QTest::newRow("empty label") << "http://a..example/" << SettingProblem::NotAnAddress << "";
    QTest::newRow("space in host") << "http://exa mple.org/" << SettingProblem::NotAnAddress << "";
    QTest::newRow("bad port") << "http://example.org:99999/" << SettingProblem::NotAnAddress << "";
    QTest::newRow("control character") << "http://a.example/\x01" << SettingProblem::NotAnAddress << "";
    QTest::newRow("script") << "javascript:alert(1)" << SettingProblem::NotAPageAddress << "";
    QTest::newRow("mail") << "mailto:a@example.org" << SettingProblem::NotAPageAddress << "";
    QTest::newRow("data") << "data:text/plain,x" << SettingProblem::NotAPageAddress << "";
    QTest::newRow("other about page") << "about:settings" << SettingProblem::NotAPageAddress << "";
    QTest::newRow("built-in scheme alone") << "lumo:" << SettingProblem::NotAnAddress << "";
}

void TestSettingRules::pageAddress()
{
    QFETCH(QString, text);
    QFETCH(SettingProblem, problem);
    QFETCH(QString, stored);
    const SettingCheck check = CheckPageAddress(text);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.strStored, stored);
}

void TestSettingRules::searchAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SettingProblem>("problem");
    const auto ok = SettingProblem::None;
    QTest::newRow("empty: the built-in page") << "" << ok;
    QTest::newRow("marker in the query") << "https://s.example/search?q=%s" << ok;
    QTest::newRow("marker among items") << "https://s.example/s?ie=utf-8&wd=%s" << ok;
    QTest::newRow("marker in the path") << "https://s.example/find/%s" << ok;
    QTest::newRow("no scheme") << "127.0.0.1:8080/s?w=%s" << ok;
    QTest::newRow("without marker: the words as q") << "https://s.example/search" << ok;
    QTest::newRow("built-in page") << "qrc:/res/pages/search.html" << ok;
    QTest::newRow("marker as the host") << "https://%s/" << ok;
    QTest::newRow("marker alone") << "%s" << ok;  // the words are read as an address
    QTest::newRow("words") << "搜索 %s" << SettingProblem::SearchNotAnAddress;
    QTest::newRow("no host") << "https:///?q=%s" << SettingProblem::SearchNotAnAddress;
    QTest::newRow("script") << "javascript:find('%s')" << SettingProblem::SearchNotAnAddress;
    QTest::newRow("ftp") << "ftp://s.example/%s" << SettingProblem::SearchNotAnAddress;
    QTest::newRow("empty page") << "about:blank" << SettingProblem::SearchNotAnAddress;
}

void TestSettingRules::searchAddress()
{
    QFETCH(QString, text);
    QFETCH(SettingProblem, problem);
    const SettingCheck check = CheckSearchAddress(text);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.strStored, check.Ok() ? text.trimmed() : QString());
}

void TestSettingRules::downloadFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SettingProblem>("problem");
    QTest::addColumn<QString>("stored");
    const auto ok = SettingProblem::None;
    QTest::newRow("empty: the desktop's folder") << "" << ok << "";
    QTest::newRow("absolute") << "/srv/downloads" << ok << "/srv/downloads";
    QTest::newRow("cleaned") << " /srv//downloads/./x/../ " << ok << "/srv/downloads";
    QTest::newRow("home") << "~/下载" << ok << QDir::homePath() + QStringLiteral("/下载");
    QTest::newRow("relative") << "downloads" << SettingProblem::FolderNotAbsolute << "";
    QTest::newRow("other user's home") << "~bob/x" << SettingProblem::FolderNotAbsolute << "";
    QTest::newRow("control character") << "/srv/a\nb" << SettingProblem::FolderHasControls << "";
}

void TestSettingRules::downloadFolder()
{
    QFETCH(QString, text);
    QFETCH(SettingProblem, problem);
    QFETCH(QString, stored);
    const SettingCheck check = CheckDownloadFolder(text);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.strStored, stored);
}

QTEST_APPLESS_MAIN(TestSettingRules)
#include "tst_settingrules.moc"
