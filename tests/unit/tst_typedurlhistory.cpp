// The typed-address history as a platform browser keeps it: the address entered last
// first, no address twice, at most as many as that browser keeps, and stored so that
// the main frame's reader gets the same list back.
#include <QtTest>

#include "browser/TypedUrlHistory.h"
#include "support/TestHome.h"

namespace {
QStringList Numbered(int nCount, int nFirst = 1)
{
    QStringList astr;
    for (int i = 0; i < nCount; ++i)
        astr << QStringLiteral("http://h/%1").arg(nFirst + i);
    return astr;
}
}  // namespace

class TestTypedUrlHistory : public QObject {
    Q_OBJECT
private slots:
    void updated_data();
    void updated();
    void storedListReadsBack();
    void overlongAddressIsNotStored();
};

void TestTypedUrlHistory::updated_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("first entry") << QStringList{} << "a.com" << QStringList{"a.com"};
    QTest::newRow("new goes to the front") << QStringList{"a", "b"} << "c" << QStringList{"c", "a", "b"};
    QTest::newRow("known moves to the front") << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"};
    QTest::newRow("already first") << QStringList{"a", "b"} << "a" << QStringList{"a", "b"};
    QTest::newRow("case counts") << QStringList{"A.com"} << "a.com" << QStringList{"a.com", "A.com"};
    QTest::newRow("full list drops the oldest") << Numbered(25) << "new" << (QStringList{"new"} + Numbered(24));
    QTest::newRow("full list, known entry") << Numbered(25) << "http://h/25" << (QStringList{"http://h/25"} + Numbered(24));
    QTest::newRow("empty text changes nothing") << QStringList{"a"} << "" << QStringList{"a"};
    QTest::newRow("blank text changes nothing") << QStringList{"a"} << "  " << QStringList{"a"};
    QTest::newRow("longer list than kept is cut") << Numbered(30) << "x" << (QStringList{"x"} + Numbered(24));
}

void TestTypedUrlHistory::updated()
{
    QFETCH(QStringList, before);
    QFETCH(QString, entered);
    QFETCH(QStringList, after);
    QCOMPARE(CTypedUrlHistory::Updated(before, entered), after);
}

void TestTypedUrlHistory::storedListReadsBack()
{
    TestHome home;
    QCOMPARE(CTypedUrlHistory::Read(), QStringList{});
    for (const QString& str : {QStringLiteral("a.example"), QStringLiteral("http://b/中文?x=\"1\""), QStringLiteral("a.example"),
                               QStringLiteral("c")})
        QVERIFY(CTypedUrlHistory::Record(str));
    QCOMPARE(CTypedUrlHistory::Read(), (QStringList{"c", "a.example", "http://b/中文?x=\"1\""}));
    for (int i = 0; i < 30; ++i)
        QVERIFY(CTypedUrlHistory::Record(QStringLiteral("n%1").arg(i)));
    const QStringList astrRead = CTypedUrlHistory::Read();
    QCOMPARE(astrRead.size(), CTypedUrlHistory::kMaxValues);
    QCOMPARE(astrRead.constFirst(), QStringLiteral("n29"));
    QCOMPARE(astrRead.constLast(), QStringLiteral("n5"));
}

// The reader's buffer would end the list at such a value.
void TestTypedUrlHistory::overlongAddressIsNotStored()
{
    TestHome home;
    QVERIFY(CTypedUrlHistory::Record(QStringLiteral("a")));
    QVERIFY(!CTypedUrlHistory::Record(QStringLiteral("http://h/") + QString(2100, QLatin1Char('x'))));
    QCOMPARE(CTypedUrlHistory::Read(), QStringList{"a"});
}

QTEST_GUILESS_MAIN(TestTypedUrlHistory)
#include "tst_typedurlhistory.moc"
