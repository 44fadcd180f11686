#include <QtTest>

#include "platform/startup/CommandLineInfo.h"

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<bool>("automated");

    using C = CCommandLineInfo;
    QTest::newRow("none") << QStringList() << int(C::FileNew) << QString() << false << false;
    QTest::newRow("file") << QStringList{"page.html"} << int(C::FileOpen) << "page.html" << false << false;
    QTest::newRow("file with spaces") << QStringList{"/tmp/a b.html"} << int(C::FileOpen) << "/tmp/a b.html" << false << false;
    QTest::newRow("embedding") << QStringList{"-Embedding"} << int(C::FileNothing) << QString() << true << false;
    QTest::newRow("absolute path is no switch") << QStringList{"/Embedding"} << int(C::FileOpen) << "/Embedding" << false << false;
    QTest::newRow("double dash") << QStringList{"--Automation"} << int(C::FileNew) << QString() << false << false;
    QTest::newRow("automation") << QStringList{"-Automation"} << int(C::FileNothing) << QString() << false << true;
    QTest::newRow("automation lower case") << QStringList{"-automation"} << int(C::FileNothing) << QString() << false << true;
    QTest::newRow("unregister") << QStringList{"-Unregister"} << int(C::AppUnregister) << QString() << false << false;
    QTest::newRow("print") << QStringList{"-p", "a.html"} << int(C::FilePrint) << "a.html" << false << false;
    QTest::newRow("print to") << QStringList{"-pt", "a.html", "lp0"} << int(C::FilePrintTo) << "a.html" << false << false;
    QTest::newRow("dde") << QStringList{"-dde"} << int(C::FileDDE) << QString() << false << false;
    QTest::newRow("unknown flag ignored") << QStringList{"-Whatever"} << int(C::FileNew) << QString() << false << false;
    QTest::newRow("first file wins") << QStringList{"a.html", "b.html"} << int(C::FileOpen) << "a.html" << false << false;
    QTest::newRow("lone dash is a file") << QStringList{"-"} << int(C::FileOpen) << "-" << false << false;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, fileName);
    QFETCH(bool, embedded);
    QFETCH(bool, automated);

    CCommandLineInfo info;
    info.Parse(arguments);
    QCOMPARE(int(info.m_nShellCommand), command);
    QCOMPARE(info.m_strFileName, fileName);
    QCOMPARE(info.m_bRunEmbedded, embedded);
    QCOMPARE(info.m_bRunAutomated, automated);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
