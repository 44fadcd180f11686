#include <QtTest>

#include "text/ExpandEnvironment.h"

class TestExpandEnvironment : public QObject {
    Q_OBJECT
private slots:
    void expand_data();
    void expand();
    void bufferTooSmall();
};

void TestExpandEnvironment::expand_data()
{
    qputenv("LUMO_TEST_HOME", "/home/li");
    qunsetenv("LUMO_TEST_UNSET");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expanded");
    QTest::newRow("plain") << QByteArray("/srv/fav") << QByteArray("/srv/fav");
    QTest::newRow("reference") << QByteArray("%LUMO_TEST_HOME%/Favorites") << QByteArray("/home/li/Favorites");
    QTest::newRow("twice") << QByteArray("%LUMO_TEST_HOME%%LUMO_TEST_HOME%") << QByteArray("/home/li/home/li");
    QTest::newRow("unset kept") << QByteArray("%LUMO_TEST_UNSET%/x") << QByteArray("%LUMO_TEST_UNSET%/x");
    QTest::newRow("lone percent") << QByteArray("100%") << QByteArray("100%");
    QTest::newRow("unset then set") << QByteArray("%LUMO_TEST_UNSET%LUMO_TEST_HOME%")
                                    << QByteArray("%LUMO_TEST_UNSET/home/li");
    QTest::newRow("empty name") << QByteArray("%%") << QByteArray("%%");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestExpandEnvironment::expand()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expanded);
    char szBuffer[260];
    QCOMPARE(ExpandEnvironmentStrings(source.constData(), szBuffer, sizeof szBuffer), DWORD(expanded.size() + 1));
    QCOMPARE(QByteArray(szBuffer), expanded);
}

void TestExpandEnvironment::bufferTooSmall()
{
    qputenv("LUMO_TEST_LONG", QByteArray(300, 'a'));
    char szBuffer[260] = "untouched";
    QCOMPARE(ExpandEnvironmentStrings("%LUMO_TEST_LONG%", szBuffer, sizeof szBuffer), DWORD(301));
    QCOMPARE(QByteArray(szBuffer), QByteArray("untouched"));
    QCOMPARE(ExpandEnvironmentStrings(nullptr, szBuffer, sizeof szBuffer), DWORD(0));
}

QTEST_APPLESS_MAIN(TestExpandEnvironment)
#include "tst_expandenvironment.moc"
