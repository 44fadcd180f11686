#include <QtTest>

#include "platform/startup/CommandLineAddresses.h"
#include "platform/startup/CommandLineInfo.h"
#include "platform/startup/CommandLineOptions.h"

class TestCommandLineAddresses : public QObject {
    Q_OBJECT
private slots:
    void isAddress_data();
    void isAddress();
    void parseGathersAddresses_data();
    void parseGathersAddresses();
    void argumentsForAnotherProcess_data();
    void argumentsForAnotherProcess();
    void checkOptions_data();
    void checkOptions();
    void programArguments();
};

void TestCommandLineAddresses::isAddress_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("address");
    QTest::newRow("https") << "https://example.org/" << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/a.html" << true;
    QTest::newRow("upper case scheme") << "HTTP://EXAMPLE.ORG" << true;
    QTest::newRow("file") << "file:///tmp/a%20b.html" << true;
    QTest::newRow("ftp") << "ftp://ftp.example.org/pub/" << true;
    QTest::newRow("scheme without slashes") << "http:example.org" << true;
    QTest::newRow("plain file") << "page.html" << false;
    QTest::newRow("absolute file") << "/tmp/page.html" << false;
    QTest::newRow("file name with colon") << "notes:2024.html" << false;
    QTest::newRow("other scheme") << "mailto:a@example.org" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("host and port") << "localhost:8080" << false;
    QTest::newRow("scheme name only") << "http" << false;
    QTest::newRow("leading colon") << ":http" << false;
    QTest::newRow("scheme inside a path") << "./http://x" << false;
    QTest::newRow("switch") << "-Automation" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCommandLineAddresses::isAddress()
{
    QFETCH(QString, argument);
    QFETCH(bool, address);
    QCOMPARE(IsCommandLineAddress(argument), address);
}

void TestCommandLineAddresses::parseGathersAddresses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("printer");

    using C = CCommandLineInfo;
    QTest::newRow("one address") << QStringList{"https://a.example/"} << int(C::FileNew) << QString()
                                 << QStringList{"https://a.example/"} << QString();
    QTest::newRow("addresses in order") << QStringList{"http://b/", "ftp://c/", "file:///d"} << int(C::FileNew) << QString()
                                        << QStringList{"http://b/", "ftp://c/", "file:///d"} << QString();
    QTest::newRow("file among addresses") << QStringList{"http://b/", "page.html", "https://c/"} << int(C::FileOpen)
                                          << "page.html" << QStringList{"http://b/", "https://c/"} << QString();
    QTest::newRow("automation keeps its meaning") << QStringList{"-Automation", "http://b/"} << int(C::FileNothing)
                                                  << QString() << QStringList{"http://b/"} << QString();
    QTest::newRow("printer slot is no address") << QStringList{"-pt", "a.html", "http:lp"} << int(C::FilePrintTo)
                                                << "a.html" << QStringList() << "http:lp";
    QTest::newRow("no address") << QStringList{"a.html"} << int(C::FileOpen) << "a.html" << QStringList() << QString();
}

void TestCommandLineAddresses::parseGathersAddresses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, fileName);
    QFETCH(QStringList, addresses);
    QFETCH(QString, printer);
    CCommandLineInfo info;
    info.Parse(arguments);
    QCOMPARE(int(info.m_nShellCommand), command);
    QCOMPARE(info.m_strFileName, fileName);
    QCOMPARE(info.m_astrAddresses, addresses);
    QCOMPARE(info.m_strPrinterName, printer);
}

void TestCommandLineAddresses::argumentsForAnotherProcess_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("relative file") << QStringList{"a.html"} << QStringList{"/home/u/work/a.html"};
    QTest::newRow("up and down") << QStringList{"../x/./b.html"} << QStringList{"/home/u/x/b.html"};
    QTest::newRow("absolute stays") << QStringList{"/srv/c.html"} << QStringList{"/srv/c.html"};
    QTest::newRow("address stays") << QStringList{"https://e/f?g=h"} << QStringList{"https://e/f?g=h"};
    QTest::newRow("switch stays") << QStringList{"-Automation"} << QStringList{"-Automation"};
    QTest::newRow("lone dash is a file") << QStringList{"-"} << QStringList{"/home/u/work/-"};
    QTest::newRow("name with spaces") << QStringList{"a b.html"} << QStringList{"/home/u/work/a b.html"};
    QTest::newRow("mixed, order kept") << QStringList{"http://x/", "y.html", "file:///z"}
                                       << QStringList{"http://x/", "/home/u/work/y.html", "file:///z"};
}

void TestCommandLineAddresses::argumentsForAnotherProcess()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(ArgumentsForAnotherProcess(arguments, QStringLiteral("/home/u/work")), expected);
}

void TestCommandLineAddresses::checkOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("option");
    using C = CommandLineOptionCheck;
    QTest::newRow("nothing") << QStringList() << int(C::Run) << QString();
    QTest::newRow("files and addresses") << QStringList{"a.html", "https://b/", "-"} << int(C::Run) << QString();
    QTest::newRow("own switches any case") << QStringList{"-embedding", "-AUTOMATION", "-Unregserver", "-dde"} << int(C::Run)
                                           << QString();
    QTest::newRow("print to") << QStringList{"-pt", "a.html", "lp0"} << int(C::Run) << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(C::Help) << QString();
    QTest::newRow("short help") << QStringList{"-h"} << int(C::Help) << QString();
    QTest::newRow("help wins over unknown") << QStringList{"--bogus", "--help"} << int(C::Help) << QString();
    QTest::newRow("version") << QStringList{"a.html", "--version"} << int(C::Version) << QString();
    QTest::newRow("unknown double dash") << QStringList{"--bogus"} << int(C::UnknownOption) << "--bogus";
    QTest::newRow("own switch with two dashes") << QStringList{"--Automation"} << int(C::UnknownOption) << "--Automation";
    QTest::newRow("first unknown named") << QStringList{"-x", "-y"} << int(C::UnknownOption) << "-x";
    QTest::newRow("toolkit option and its value") << QStringList{"-platform", "offscreen", "a.html"} << int(C::Run)
                                                  << QString();
    QTest::newRow("toolkit option with equals") << QStringList{"--style=fusion"} << int(C::Run) << QString();
    QTest::newRow("toolkit value that looks like a switch") << QStringList{"-qwindowtitle", "-x"} << int(C::Run)
                                                             << QString();
    QTest::newRow("plain toolkit option") << QStringList{"-reverse"} << int(C::Run) << QString();
    QTest::newRow("engine's own after its marker") << QStringList{"--webEngineArgs", "--remote-debugging-port=9"}
                                                   << int(C::Run) << QString();
    QTest::newRow("engine's help is not ours") << QStringList{"--webEngineArgs", "--help"} << int(C::Run) << QString();
}

void TestCommandLineAddresses::checkOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, answer);
    QFETCH(QString, option);
    const CommandLineOptionCheck check = CheckCommandLineOptions(arguments);
    QCOMPARE(int(check.answer), answer);
    QCOMPARE(check.strOption, option);
}

void TestCommandLineAddresses::programArguments()
{
    QCOMPARE(ProgramArguments({"a", "--webEngineArgs", "b"}), QStringList{"a"});
    QCOMPARE(ProgramArguments({"a", "b"}), (QStringList{"a", "b"}));
}

QTEST_GUILESS_MAIN(TestCommandLineAddresses)
#include "tst_commandlineaddresses.moc"
