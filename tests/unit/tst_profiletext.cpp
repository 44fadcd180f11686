// One value of a profile file, from its bytes: names, defaults, cut values, encodings.
#include <QtTest>

#include "text/ProfileText.h"

namespace {

QByteArray Utf16LE(const QString& strText)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : strText) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// "中文" in GBK.
const QByteArray kGbkChinese("\xD6\xD0\xCE\xC4");

}  // namespace

class TestProfileText : public QObject {
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void cut_data();
    void cut();
    void fileName_data();
    void fileName();
};

void TestProfileText::value_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");

    const QByteArray plain("[InternetShortcut]\nURL=http://a.example/\n");
    QTest::newRow("plain") << plain << 2048 << "http://a.example/";
    QTest::newRow("crlf") << QByteArray("[InternetShortcut]\r\nURL=http://a.example/\r\n") << 2048
                          << "http://a.example/";
    QTest::newRow("lone cr") << QByteArray("[InternetShortcut]\rURL=x\r") << 2048 << "x";
    QTest::newRow("no line end at the end") << QByteArray("[InternetShortcut]\nURL=x") << 2048 << "x";
    QTest::newRow("section name in other case") << QByteArray("[internetshortcut]\nURL=x\n") << 2048 << "x";
    QTest::newRow("key in other case") << QByteArray("[InternetShortcut]\nurl=x\n") << 2048 << "x";
    QTest::newRow("white space around names and value")
        << QByteArray("  [ InternetShortcut ]  \n\t URL  =  x y  \n") << 2048 << "x y";
    QTest::newRow("quoted value") << QByteArray("[InternetShortcut]\nURL=\"x y\"\n") << 2048 << "x y";
    QTest::newRow("single quotes") << QByteArray("[InternetShortcut]\nURL='x'\n") << 2048 << "x";
    QTest::newRow("unmatched quote kept") << QByteArray("[InternetShortcut]\nURL=\"x\n") << 2048 << "\"x";
    QTest::newRow("equals sign in the value") << QByteArray("[InternetShortcut]\nURL=http://a/?q=1&r=2\n") << 2048
                                              << "http://a/?q=1&r=2";
    QTest::newRow("empty value") << QByteArray("[InternetShortcut]\nURL=\n") << 2048 << "";
    QTest::newRow("first key counts") << QByteArray("[InternetShortcut]\nURL=first\nURL=second\n") << 2048
                                      << "first";
    QTest::newRow("other keys and sections ignored")
        << QByteArray("[DEFAULT]\nBASEURL=base\nURL=wrong\n[InternetShortcut]\nIconIndex=1\nURL=right\n"
                      "[Other]\nURL=other\n")
        << 2048 << "right";
    QTest::newRow("section again later") << QByteArray("[InternetShortcut]\nIcon=1\n[X]\n[InternetShortcut]\nURL=x\n")
                                         << 2048 << "x";
    QTest::newRow("key of a later section ignored") << QByteArray("[InternetShortcut]\n[X]\nURL=x\n") << 2048
                                                    << "default";
    QTest::newRow("missing section") << QByteArray("[Other]\nURL=x\n") << 2048 << "default";
    QTest::newRow("missing key") << QByteArray("[InternetShortcut]\nIconFile=x\n") << 2048 << "default";
    QTest::newRow("key without equals sign") << QByteArray("[InternetShortcut]\nURL\n") << 2048 << "default";
    QTest::newRow("key before any section") << QByteArray("URL=x\n[InternetShortcut]\n") << 2048 << "default";
    QTest::newRow("empty file") << QByteArray() << 2048 << "default";
    QTest::newRow("section without its bracket") << QByteArray("[InternetShortcut\nURL=x\n") << 2048 << "x";
    QTest::newRow("gbk, crlf") << QByteArray("[InternetShortcut]\r\nURL=http://a.example/" + kGbkChinese + "\r\n")
                               << 2048 << "http://a.example/中文";
    QTest::newRow("utf-8") << QByteArray("[InternetShortcut]\nURL=http://a.example/中文\n") << 2048
                           << "http://a.example/中文";
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF[InternetShortcut]\nURL=x\n") << 2048 << "x";
    QTest::newRow("utf-16 with mark, crlf")
        << Utf16LE(QStringLiteral("[InternetShortcut]\r\nURL=http://a.example/中文\r\n")) << 2048
        << "http://a.example/中文";
    QTest::newRow("value cut to the buffer") << plain << 5 << "http";
    QTest::newRow("value that fills the buffer") << plain << 18 << "http://a.example/";
    QTest::newRow("value one byte over") << plain << 17 << "http://a.example";
    QTest::newRow("default cut too") << QByteArray() << 4 << "def";
    QTest::newRow("no room at all") << plain << 0 << "";
    QTest::newRow("room for the terminator only") << plain << 1 << "";
}

void TestProfileText::value()
{
    QFETCH(QByteArray, file);
    QFETCH(int, size);
    QFETCH(QString, value);
    QCOMPARE(ProfileValue(file, u"InternetShortcut", u"URL", QStringLiteral("default"), DWORD(size)), value);
}

void TestProfileText::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("cut");
    QTest::newRow("fits") << "abc" << 4 << "abc";
    QTest::newRow("one over") << "abcd" << 4 << "abc";
    // "中" is three bytes: it goes whole or not at all.
    QTest::newRow("never half a character") << "a中" << 3 << "a";
    QTest::newRow("whole character fits") << "a中" << 5 << "a中";
    QTest::newRow("two-byte character") << "é" << 2 << "";
    QTest::newRow("surrogate pair is four bytes") << "a😀" << 5 << "a";
    QTest::newRow("surrogate pair fits") << "a😀" << 6 << "a😀";
    QTest::newRow("empty") << "" << 1 << "";
}

void TestProfileText::cut()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, cut);
    QCOMPARE(CutToBuffer(text, DWORD(size)), cut);
    QVERIFY(CutToBuffer(text, DWORD(size)).toUtf8().size() < qMax(size, 1));
}

void TestProfileText::fileName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("ascii") << QByteArray("News.url") << "News.url";
    QTest::newRow("utf-8") << QByteArray("中文.url") << "中文.url";
    QTest::newRow("gbk") << QByteArray(kGbkChinese + ".url") << "中文.url";
    QTest::newRow("neither") << QByteArray("\xFF.url") << "\uFFFD.url";
}

void TestProfileText::fileName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(DecodeFileName(bytes), name);
}

QTEST_GUILESS_MAIN(TestProfileText)
#include "tst_profiletext.moc"
