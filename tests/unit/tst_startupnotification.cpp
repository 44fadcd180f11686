#include <QtTest>

#include "platform/startup/StartupNotification.h"

class TestStartupNotification : public QObject {
    Q_OBJECT
private slots:
    void pieces_data();
    void pieces();
};

void TestStartupNotification::pieces_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("message");   // without the terminating zero
    QTest::newRow("plain") << QByteArray("lumo-1234-host_TIME5678") << QByteArray("remove: ID=lumo-1234-host_TIME5678");
    QTest::newRow("short, one piece") << QByteArray("x") << QByteArray("remove: ID=x");
    QTest::newRow("space is quoted") << QByteArray("a b") << QByteArray("remove: ID=\"a b\"");
    QTest::newRow("quote and backslash escaped") << QByteArray("a\"b\\c") << QByteArray("remove: ID=\"a\\\"b\\\\c\"");
    // 19 bytes of text and the zero fill one piece exactly.
    QTest::newRow("exactly one piece") << QByteArray("12345678") << QByteArray("remove: ID=12345678");
}

void TestStartupNotification::pieces()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, message);
    const QList<QByteArray> pieces = StartupRemovePieces(id);
    QByteArray joined;
    for (const QByteArray& piece : pieces) {
        QCOMPARE(piece.size(), 20);
        joined += piece;
    }
    QCOMPARE(pieces.size(), int((message.size() + 1 + 19) / 20));
    QCOMPARE(joined.left(message.size() + 1), message + '\0');
    // Whatever follows the end is zero.
    QVERIFY(joined.mid(message.size()).count('\0') == joined.size() - message.size());
}

QTEST_GUILESS_MAIN(TestStartupNotification)
#include "tst_startupnotification.moc"
