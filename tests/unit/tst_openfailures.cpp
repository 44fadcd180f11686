// The words of the notice that lists documents that could not be opened.
#include <QtTest>

#include "platform/framework/OpenFailures.h"
#include "support/LumoTestMain.h"

class TestOpenFailures : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
};

void TestOpenFailures::text_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<QStringList>("lines");
    const auto failure = [](int i) { return QStringLiteral("无法打开文档“/f%1”").arg(i); };
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << failure(i);
    QTest::newRow("one: its own words") << 1 << QStringList{failure(0)};
    QTest::newRow("three") << 3 << ten.mid(0, 3);
    QTest::newRow("all that are listed") << 10 << ten;
    QTest::newRow("one more") << 11 << ten + QStringList{QStringLiteral("另有 1 个文档也无法打开。")};
    QTest::newRow("a thousand") << 1000 << ten + QStringList{QStringLiteral("另有 990 个文档也无法打开。")};
}

void TestOpenFailures::text()
{
    QFETCH(int, failures);
    QFETCH(QStringList, lines);
    QStringList messages;
    for (int i = 0; i < failures; ++i)
        messages << QStringLiteral("无法打开文档“/f%1”").arg(i);
    QCOMPARE(COpenFailures::Text(messages).split(QLatin1Char('\n')), lines);
}

LUMO_TEST_MAIN(TestOpenFailures)
#include "tst_openfailures.moc"
