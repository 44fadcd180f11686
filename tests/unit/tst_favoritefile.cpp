// A favourite's file: the name made from a page's title, and the shortcut's text.
#include <QtTest>

#include "browser/FavoriteFile.h"

class TestFavoriteFile : public QObject {
    Q_OBJECT
private slots:
    void nameFor_data();
    void nameFor();
    void longNamesFit();
    void content();
    void writeMakesTheFolderAndReplacesWhole();
};

void TestFavoriteFile::nameFor_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "新闻首页" << "news.example" << "新闻首页";
    QTest::newRow("slashes") << "A/B\\C" << "h" << "ABC";
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\x01" "c\nd") << "h" << "abcd";
    QTest::newRow("leading dots") << "...hidden" << "h" << "hidden";
    QTest::newRow("dots and blanks") << " . .x" << "h" << "x";
    QTest::newRow("blanks around and inside") << "  a   b  " << "h" << "a b";
    QTest::newRow("nothing left: the host") << "/../" << "news.example" << "news.example";
    QTest::newRow("no title") << "" << "news.example" << "news.example";
    QTest::newRow("no title, no host") << "" << "" << "网页";
    QTest::newRow("dots inside stay") << "v1.2 说明" << "h" << "v1.2 说明";
}

void TestFavoriteFile::nameFor()
{
    QFETCH(QString, title);
    QFETCH(QString, host);
    QFETCH(QString, name);
    QCOMPARE(CFavoriteFile::NameFor(title, host), name);
}

void TestFavoriteFile::longNamesFit()
{
    for (const QString& strUnit : {QStringLiteral("x"), QStringLiteral("中"), QStringLiteral("😀")}) {
        const QString strName = CFavoriteFile::NameFor(strUnit.repeated(400), QStringLiteral("h"));
        const int nBytes = int((strName + QStringLiteral(".url")).toUtf8().size());
        QVERIFY2(nBytes <= CFavoriteFile::kMaxFileNameBytes, qPrintable(QString::number(nBytes)));
        QVERIFY(nBytes > CFavoriteFile::kMaxFileNameBytes - 4);
        QVERIFY(strName.startsWith(strUnit));
        QCOMPARE(QString::fromUtf8(strName.toUtf8()), strName);
    }
}

void TestFavoriteFile::content()
{
    QCOMPARE(CFavoriteFile::Content(QStringLiteral("http://例子.测试/a?b=1")),
             QByteArray("[InternetShortcut]\r\nURL=http://\xe4\xbe\x8b\xe5\xad\x90.\xe6\xb5\x8b\xe8\xaf\x95/a?b=1\r\n"));
}

void TestFavoriteFile::writeMakesTheFolderAndReplacesWhole()
{
    QTemporaryDir dir;
    const QString strFolder = dir.filePath(QStringLiteral("Favorites/新建"));
    QString strError;
    QVERIFY(CFavoriteFile::Write(strFolder, QStringLiteral("一"), QStringLiteral("http://a/"), &strError));
    QVERIFY(CFavoriteFile::Write(strFolder, QStringLiteral("一"), QStringLiteral("http://b/"), &strError));
    QFile file(CFavoriteFile::PathFor(strFolder, QStringLiteral("一")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[InternetShortcut]\r\nURL=http://b/\r\n"));
    QCOMPARE(QDir(strFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"一.url"});
    // A folder that cannot be made: a file stands in its place.
    QVERIFY(!CFavoriteFile::Write(file.fileName() + QStringLiteral("/x"), QStringLiteral("n"), QStringLiteral("http://c/"), &strError));
    QVERIFY(!strError.isEmpty());
}

QTEST_GUILESS_MAIN(TestFavoriteFile)
#include "tst_favoritefile.moc"
