// What a menu entry shows of a long name: names that fit unchanged, longer ones cut to
// their start and end around an ellipsis, in columns where a Chinese character takes two,
// with the mnemonic markers kept whole.
#include <QtTest>

#include "frame/MenuEntryText.h"

// Qt Test calls a slot ending in _data first, then runs its namesake without the suffix once per
// row added there.
class TestMenuEntryText : public QObject {
    Q_OBJECT
private slots:
    void shownText_data();
    void shownText();
    void everyCutFits_data();
    void everyCutFits();
    void tipHoldsTheWholeName_data();
    void tipHoldsTheWholeName();
};

void TestMenuEntryText::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("shown");
    const QString strEightyX(80, QLatin1Char('x'));
    QTest::newRow("short") << "a" << 80 << "a";
    QTest::newRow("empty") << "" << 80 << "";
    QTest::newRow("marker and blanks untouched") << "Tom & Jerry" << 80 << "Tom & Jerry";
    QTest::newRow("exactly the width") << strEightyX << 80 << strEightyX;
    // 81 columns into 80: the ellipsis takes one, and the 79 left split into 40 for the start and
    // 39 for the end, here 38 x and the y.
    QTest::newRow("one over") << strEightyX + "y" << 80 << QString(40, 'x') + QStringLiteral("…") + QString(38, 'x') + "y";
    QTest::newRow("start and end kept") << "abcdefghij" << 7 << QStringLiteral("abc…hij");
    QTest::newRow("larger half to the start") << "abcdefghij" << 8 << QStringLiteral("abcd…hij");
    QTest::newRow("chinese counts two") << QStringLiteral("中文中文中文") << 12 << QStringLiteral("中文中文中文");
    QTest::newRow("chinese cut by columns") << QStringLiteral("一二三四五六七八") << 9 << QStringLiteral("一二…七八");
    // Width 6 leaves 5 beside the ellipsis, 3 for the start and 2 for the end; a, b and the pair
    // fill the 3. In the next row abc fills them already, so the pair goes.
    QTest::newRow("shown ampersand is one column, never split") << "ab&&cdefgh" << 6 << QStringLiteral("ab&&…gh");
    QTest::newRow("pair at the cut is left out whole") << "abc&&defgh" << 6 << QStringLiteral("abc…gh");
    QTest::newRow("marker counts nothing") << "&abcdefgh" << 9 << "&abcdefgh";
    // The marker takes no column and would still fit, but it would then stand before the ellipsis
    // instead of its letter.
    QTest::newRow("marker not left before the ellipsis") << "abc&defghij" << 7 << QStringLiteral("abc…hij");
    QTest::newRow("marker kept with its letter at the end") << "abcdefgh&ij" << 7 << QStringLiteral("abc…h&ij");
    // Both halves get 2 columns. After a, one is left, too narrow for the two-column character, so
    // the result is 4 wide, not 5.
    QTest::newRow("surrogate pair kept whole") << QStringLiteral("a𠀀𠀀bcdefg") << 5 << QStringLiteral("a…fg");
    QTest::newRow("no room but the ellipsis") << "abc" << 1 << QStringLiteral("…");
}

void TestMenuEntryText::shownText()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(QString, shown);
    QCOMPARE(MenuEntryText(text, columns), shown);
}

void TestMenuEntryText::everyCutFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin") << QString(20000, QLatin1Char('a'));
    QTest::newRow("chinese") << QString(300, QChar(0x6587));
    // One unit is 5 columns: 1 for the pair, 2 for the Chinese character, 1 for each letter and
    // none for the single marker.
    QTest::newRow("mixed with markers") << QStringLiteral("&&中a&b").repeated(100);
}

// Names as long as a file system allows and longer: the shown text fits the default
// width, and only names that do not fit change.
void TestMenuEntryText::everyCutFits()
{
    QFETCH(QString, text);
    const QString strShown = MenuEntryText(text);
    QVERIFY(strShown != text);
    QVERIFY2(MenuTextColumns(strShown) <= kMenuEntryColumns, qPrintable(QString::number(MenuTextColumns(strShown))));
    // A two-column character can leave one column unused in each half, hence the 2: at width 7,
    // Chinese text gives 2 + 1 + 2 = 5.
    QVERIFY(MenuTextColumns(strShown) >= kMenuEntryColumns - 2);
    QVERIFY(strShown.contains(QStringLiteral("…")));
}

void TestMenuEntryText::tipHoldsTheWholeName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("tip");
    QTest::newRow("one line") << "a & b" << 10 << "<qt>a &amp; b</qt>";
    QTest::newRow("markup shown as written") << "<b>x</b>" << 10 << "<qt>&lt;b&gt;x&lt;/b&gt;</qt>";
    // The first line holds 5 of 6 columns and the next character needs 2, so the break comes
    // before it.
    QTest::newRow("lines by columns") << QStringLiteral("abcde中文f") << 6 << QStringLiteral("<qt>abcde<br>中文f</qt>");
    QTest::newRow("surrogate pair whole") << QStringLiteral("a𠀀b") << 2 << QStringLiteral("<qt>a<br>𠀀<br>b</qt>");
}

void TestMenuEntryText::tipHoldsTheWholeName()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(QString, tip);
    QCOMPARE(MenuEntryTip(text, columns), tip);
}

// The tests work on strings alone, so no application object is created.
QTEST_APPLESS_MAIN(TestMenuEntryText)
#include "tst_menuentrytext.moc"
