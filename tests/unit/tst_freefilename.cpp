// The name a download takes without asking never replaces a file that is there.
#include <QSet>
#include <QtTest>

#include "browser/FreeFileName.h"

class TestFreeFileName : public QObject {
    Q_OBJECT
private slots:
    void freeName_data();
    void freeName();
};

void TestFreeFileName::freeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("path");
    QTest::newRow("free") << "a.txt" << QStringList() << "/d/a.txt";
    QTest::newRow("taken once") << "a.txt" << QStringList{"/d/a.txt"} << "/d/a (1).txt";
    QTest::newRow("taken twice") << "a.txt" << QStringList{"/d/a.txt", "/d/a (1).txt"} << "/d/a (2).txt";
    QTest::newRow("no ending") << "README" << QStringList{"/d/README"} << "/d/README (1)";
    QTest::newRow("double ending") << "src.tar.gz" << QStringList{"/d/src.tar.gz"} << "/d/src (1).tar.gz";
    QTest::newRow("leading dot") << ".profile" << QStringList{"/d/.profile"} << "/d/.profile (1)";
    QTest::newRow("Chinese") << "报告.pdf" << QStringList{"/d/报告.pdf"} << "/d/报告 (1).pdf";
}

void TestFreeFileName::freeName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, path);
    const QSet<QString> takenSet(taken.cbegin(), taken.cend());
    QCOMPARE(FreeFileName(QStringLiteral("/d"), name, [&](const QString& strPath) { return takenSet.contains(strPath); }), path);
}

QTEST_APPLESS_MAIN(TestFreeFileName)
#include "tst_freefilename.moc"
