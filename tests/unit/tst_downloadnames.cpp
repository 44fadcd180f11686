// The name and folder a download is proposed under: a server's name never picks a folder,
// never makes a hidden file or an option-like name, and the user's folder comes from the
// desktop's settings only in the forms those settings have.
#include <QtTest>

#include "browser/DownloadNames.h"

class TestDownloadNames : public QObject {
    Q_OBJECT
private slots:
    void cleanName_data();
    void cleanName();
    void rawHeaderName_data();
    void rawHeaderName();
    void proposedName_data();
    void proposedName();
    void folder_data();
    void folder();
};

void TestDownloadNames::cleanName_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("clean");
    QTest::newRow("plain") << QStringLiteral("report.pdf") << QStringLiteral("report.pdf");
    QTest::newRow("one folder up") << QStringLiteral("../x") << QStringLiteral("x");
    QTest::newRow("into the store") << QStringLiteral("../../config/lumo/x.reg") << QStringLiteral("x.reg");
    QTest::newRow("autostart") << QStringLiteral("../../.config/autostart/evil.desktop")
                               << QStringLiteral("evil.desktop");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QStringLiteral("passwd");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\x.bat") << QStringLiteral("x.bat");
    QTest::newRow("mixed separators") << QStringLiteral("a\\b/../c") << QStringLiteral("c");
    QTest::newRow("extended form left unparsed") << QStringLiteral("filename*=UTF-8''../x") << QStringLiteral("x");
    QTest::newRow("extended form, escaped slash") << QStringLiteral("UTF-8''..%2Fx")
                                                  << QStringLiteral("UTF-8''..%2Fx");
    QTest::newRow("control characters") << QStringLiteral("a\x01" "b\x1b" "c\x7f.txt") << QStringLiteral("abc.txt");
    QTest::newRow("newline") << QStringLiteral("line\nbreak\r.txt") << QStringLiteral("linebreak.txt");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("ab");
    QTest::newRow("bidirectional override") << QStringLiteral("invoice\u202Etxt.exe") << QStringLiteral("invoicetxt.exe");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("ab");
    QTest::newRow("leading dot") << QStringLiteral(".bashrc") << QStringLiteral("bashrc");
    QTest::newRow("leading dots and dashes") << QStringLiteral("..--.-rf") << QStringLiteral("rf");
    QTest::newRow("dash option") << QStringLiteral("--help") << QStringLiteral("help");
    QTest::newRow("leading spaces") << QStringLiteral("   a.txt  ") << QStringLiteral("a.txt");
    QTest::newRow("dot inside stays") << QStringLiteral("a.tar.gz") << QStringLiteral("a.tar.gz");
    QTest::newRow("Chinese") << QStringLiteral("报告.pdf") << QStringLiteral("报告.pdf");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only dots") << QStringLiteral("..") << QString();
    QTest::newRow("ends in a slash") << QStringLiteral("folder/") << QString();
    QTest::newRow("only control characters") << QStringLiteral("\n\r\t") << QString();
}

void TestDownloadNames::cleanName()
{
    QFETCH(QString, suggested);
    QFETCH(QString, clean);
    QCOMPARE(CleanDownloadName(suggested), clean);
}

void TestDownloadNames::rawHeaderName_data()
{
    QTest::addColumn<QByteArray>("bytes");  // the header's bytes, which the engine read as Latin-1
    QTest::addColumn<QString>("name");
    QTest::newRow("ASCII") << QByteArray("report.pdf") << QStringLiteral("report.pdf");
    QTest::newRow("GBK") << QByteArray("\xD6\xD0\xCE\xC4.txt") << QStringLiteral("中文.txt");
    QTest::newRow("GBK with full-width brackets") << QByteArray("\xA3\xA8\xB1\xA8\xB8\xE6\xA3\xA9.doc")
                                                  << QStringLiteral("（报告）.doc");
    QTest::newRow("UTF-8") << QByteArray("\xE4\xB8\xAD\xE6\x96\x87.txt") << QStringLiteral("中文.txt");
    QTest::newRow("Latin-1, no pair") << QByteArray("caf\xE9.txt") << QStringLiteral("café.txt");
    QTest::newRow("Latin-1, pair that is no Chinese") << QByteArray("\xA6\xA1.txt") << QStringLiteral("\u00A6\u00A1.txt");
    QTest::newRow("odd GBK byte at the end") << QByteArray("\xD6\xD0\xCE.txt") << QStringLiteral("\u00D6\u00D0\u00CE.txt");
}

void TestDownloadNames::rawHeaderName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(NameFromRawHeaderBytes(QString::fromLatin1(bytes)), name);
}

void TestDownloadNames::proposedName_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("server's name first") << QStringList{QStringLiteral("../a.bin"), QStringLiteral("b.bin")}
                                         << QStringLiteral("a.bin");
    QTest::newRow("empty server's name") << QStringList{QString(), QStringLiteral("b.bin")} << QStringLiteral("b.bin");
    QTest::newRow("nothing left of it") << QStringList{QStringLiteral("../"), QStringLiteral(".hidden")}
                                        << QStringLiteral("hidden");
    QTest::newRow("nothing at all") << QStringList{QString(), QStringLiteral("/"), QStringLiteral("\n")}
                                    << QStringLiteral("download");
    QTest::newRow("no candidates") << QStringList{} << QStringLiteral("download");
    // A file system takes 255 bytes of a name, and the engine first writes the file as
    // NAME.download, so a name keeps 246; the extension stays.
    QTest::newRow("long Chinese name") << QStringList{QString(200, QChar(0x6587)) + QStringLiteral(".pdf")}
                                       << QString(80, QChar(0x6587)) + QStringLiteral(".pdf");
    QTest::newRow("exactly 246 bytes stays whole") << QStringList{QString(242, QLatin1Char('a')) + QStringLiteral(".pdf")}
                                                   << QString(242, QLatin1Char('a')) + QStringLiteral(".pdf");
    QTest::newRow("247 bytes lose one") << QStringList{QString(243, QLatin1Char('a')) + QStringLiteral(".pdf")}
                                        << QString(242, QLatin1Char('a')) + QStringLiteral(".pdf");
    QTest::newRow("255 bytes lose nine") << QStringList{QString(251, QLatin1Char('a')) + QStringLiteral(".pdf")}
                                         << QString(242, QLatin1Char('a')) + QStringLiteral(".pdf");
}

void TestDownloadNames::proposedName()
{
    QFETCH(QStringList, candidates);
    QFETCH(QString, proposed);
    const QString strName = ProposedDownloadName(candidates);
    QCOMPARE(strName, proposed);
    QVERIFY((strName + QStringLiteral(".download")).toUtf8().size() <= 255);
}

void TestDownloadNames::folder_data()
{
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("folder");
    QTest::newRow("nothing set") << QString() << QString() << QStringLiteral("/home/u/Downloads");
    QTest::newRow("file, under home") << QStringLiteral("XDG_DOWNLOAD_DIR=\"$HOME/下载\"\n") << QString()
                                      << QStringLiteral("/home/u/下载");
    QTest::newRow("file, absolute") << QStringLiteral("XDG_DOWNLOAD_DIR=\"/data/dl\"") << QString()
                                    << QStringLiteral("/data/dl");
    QTest::newRow("file, escaped quote") << QStringLiteral("XDG_DOWNLOAD_DIR=\"$HOME/a\\\"b\"") << QString()
                                         << QStringLiteral("/home/u/a\"b");
    QTest::newRow("file, home itself") << QStringLiteral("XDG_DOWNLOAD_DIR=\"$HOME\"") << QString()
                                       << QStringLiteral("/home/u");
    QTest::newRow("file, last one wins") << QStringLiteral("XDG_DOWNLOAD_DIR=\"/a\"\nXDG_DOWNLOAD_DIR=\"/b\"")
                                         << QString() << QStringLiteral("/b");
    QTest::newRow("file, commented out") << QStringLiteral("# XDG_DOWNLOAD_DIR=\"/a\"") << QString()
                                         << QStringLiteral("/home/u/Downloads");
    QTest::newRow("file, relative ignored") << QStringLiteral("XDG_DOWNLOAD_DIR=\"dl\"") << QString()
                                            << QStringLiteral("/home/u/Downloads");
    QTest::newRow("file, other folders only") << QStringLiteral("XDG_MUSIC_DIR=\"$HOME/m\"") << QString()
                                              << QStringLiteral("/home/u/Downloads");
    QTest::newRow("environment") << QString() << QStringLiteral("/srv/dl") << QStringLiteral("/srv/dl");
    QTest::newRow("environment, relative ignored") << QString() << QStringLiteral("../dl")
                                                   << QStringLiteral("/home/u/Downloads");
    QTest::newRow("file before environment") << QStringLiteral("XDG_DOWNLOAD_DIR=\"/a\"") << QStringLiteral("/b")
                                             << QStringLiteral("/a");
}

void TestDownloadNames::folder()
{
    QFETCH(QString, userDirs);
    QFETCH(QString, environment);
    QFETCH(QString, folder);
    QCOMPARE(DownloadFolderFrom(userDirs, environment, QStringLiteral("/home/u")), folder);
}

QTEST_APPLESS_MAIN(TestDownloadNames)
#include "tst_downloadnames.moc"
