// The launcher: the open command's text and the failure texts as tables, and opening an
// address with real programs standing in for the desktop's opener and the registered
// browser: shell scripts in a temporary folder that is all of PATH, each recording the
// arguments it was given.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/Lumo.h"
#include "controls/HyperLink.h"
#include "platform/shell/CommandLineSplit.h"
#include "platform/shell/ProcessStart.h"
#include "platform/shell/ShellOpen.h"
#include "registry/RegistryStore.h"
#include "support/StandInPrograms.h"
#include "support/LumoTestMain.h"
#include "support/TestHome.h"


class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buildOpenCommand_data();
    void buildOpenCommand();
    void openErrorText_data();
    void openErrorText();
    void splitCommandLine_data();
    void splitCommandLine();

    void openAddress_data();
    void openAddress();
    void addressCannotChangeWhatRuns_data();
    void addressCannotChangeWhatRuns();
    void optionLikeAddressStartsNothing_data();
    void optionLikeAddressStartsNothing();
    void commandThatDoesNotFitIsNotStarted_data();
    void commandThatDoesNotFitIsNotStarted();
    void readKeyDefault();
    void showOpenError();
    void openerResult_data();
    void openerResult();
    void openerExitStatus_data();
    void openerExitStatus();
    void openersOutputGoesToTheLog();
    void openerThatStaysIsAwaitedWithoutBlocking();

private:
    enum Opener { NoOpener, XdgOpen, GioOnly, BrokenXdgOpen };
    void InstallOpener(Opener opener);
    void InstallStandIn(const QString& strName, bool bBroken = false);
    // A recording stand-in that goes on with the shell commands of tail.
    void InstallScript(const QString& strName, const QByteArray& head, const QByteArray& tail);
    void SetOpenCommand(const QByteArray& fileType, const QByteArray& command);
    QString BinPath(const QString& strName) const { return m_bin.filePath(strName); }
    QStringList Recorded(const QString& strName) const;
    bool Ran(const QString& strName) const { return QFile::exists(BinPath(strName) + QStringLiteral(".args")); }

    std::unique_ptr<TestHome> m_pHome;
    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};

void TestLauncher::init()
{
    m_pHome = std::make_unique<TestHome>();
    QVERIFY(m_bin.isValid());
    QDir bin(m_bin.path());
    for (const QString& strName : bin.entryList(QDir::Files))
        bin.remove(strName);
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", m_bin.path().toUtf8());
    // A program that the tests below must never see run: its record is the proof.
    InstallStandIn(QStringLiteral("evil"));
}

void TestLauncher::cleanup()
{
    QVERIFY2(!Ran(QStringLiteral("evil")), "a program named inside an address ran");
    qputenv("PATH", m_savedPath);
    m_pHome.reset();
}

void TestLauncher::InstallStandIn(const QString& strName, bool bBroken)
{
    const QString strPath = BinPath(strName);
    QFile script(strPath);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // A broken one is executable, but the system cannot start it: its interpreter is missing.
    script.write(bBroken ? "#!/nonexistent/interpreter\n" : StandInPrograms::kRecordingScript);
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void TestLauncher::InstallScript(const QString& strName, const QByteArray& head, const QByteArray& tail)
{
    QFile script(BinPath(strName));
    QVERIFY(script.open(QIODevice::WriteOnly));
    const QByteArray recording(StandInPrograms::kRecordingScript);
    // The recording script starts with its #! line: what comes first goes after it.
    const qsizetype nFirstLine = recording.indexOf('\n') + 1;
    script.write(recording.left(nFirstLine) + head + recording.mid(nFirstLine) + tail + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void TestLauncher::InstallOpener(Opener opener)
{
    switch (opener) {
    case NoOpener:
        break;
    case XdgOpen:
        InstallStandIn(QStringLiteral("xdg-open"));
        InstallStandIn(QStringLiteral("gio"));
        break;
    case GioOnly:
        InstallStandIn(QStringLiteral("gio"));
        break;
    case BrokenXdgOpen:
        InstallStandIn(QStringLiteral("xdg-open"), true);
        break;
    }
}

void TestLauncher::SetOpenCommand(const QByteArray& fileType, const QByteArray& command)
{
    auto setDefault = [](const QByteArray& key, const QByteArray& value) {
        HKEY hKey = nullptr;
        QCOMPARE(CRegistryStore::CreateKey(HKEY_CLASSES_ROOT, key.constData(), "", &hKey, nullptr), ERROR_SUCCESS);
        QCOMPARE(CRegistryStore::SetValue(hKey, nullptr, REG_SZ, value.constData(), DWORD(value.size() + 1)), ERROR_SUCCESS);
        CRegistryStore::CloseKey(hKey);
    };
    if (!fileType.isNull())
        setDefault(".htm", fileType);
    if (!command.isNull())
        setDefault(fileType + "\\shell\\open\\command", command);
}

QStringList TestLauncher::Recorded(const QString& strName) const
{
    return StandInPrograms::RecordedBy(BinPath(strName));
}

void TestLauncher::buildOpenCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");

    const QString strAddress = QStringLiteral("https://corvel.example/a b?c=\"d\"");
    QTest::newRow("quoted marker in the middle") << QStringLiteral("\"/opt/web/browser\" \"%1\" --new-window")
                                                << strAddress << QStringLiteral("\"/opt/web/browser\"  ") + strAddress;
    QTest::newRow("quoted marker right after the program") << QStringLiteral("browser\"%1\"") << strAddress
                                                           << QStringLiteral("browser ") + strAddress;
    QTest::newRow("bare marker cut at the percent sign") << QStringLiteral("browser --url=%1 --x") << strAddress
                                                         << QStringLiteral("browser --url= ") + strAddress;
    QTest::newRow("no marker") << QStringLiteral("browser -nohome") << strAddress
                               << QStringLiteral("browser -nohome ") + strAddress;
    QTest::newRow("empty template") << QString() << strAddress << QStringLiteral(" ") + strAddress;
    QTest::newRow("quoted decides over an earlier bare one") << QStringLiteral("browser %1 \"%1\"") << strAddress
                                                             << QStringLiteral("browser %1  ") + strAddress;
    QTest::newRow("after Chinese text") << QStringLiteral("\"/opt/浏览器\" \"%1\"") << strAddress
                                        << QStringLiteral("\"/opt/浏览器\"  ") + strAddress;
    QTest::newRow("a lone percent is no marker") << QStringLiteral("browser %2 %") << QStringLiteral("x")
                                                 << QStringLiteral("browser %2 % x");
    QTest::newRow("empty address") << QStringLiteral("browser \"%1\"") << QString() << QStringLiteral("browser  ");
}

void TestLauncher::buildOpenCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(CHyperLink::BuildOpenCommand(command, address), expected);
}

void TestLauncher::openErrorText_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("text");
    const struct {
        UINT nCode;
        const char* pszText;
    } listed[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
    };
    for (const auto& entry : listed)
        QTest::addRow("%u", entry.nCode) << uint(entry.nCode) << QString::fromLatin1(entry.pszText);
    for (UINT nCode : {1u, 4u, 6u, 7u, 9u, 10u, 12u, 18u, 25u, 33u, 42u, 1000u})
        QTest::addRow("%u unlisted", nCode) << uint(nCode) << QStringLiteral("Unknown Error (%1) occurred.").arg(nCode);
    QTest::newRow("signed decimal") << uint(0xFFFFFFFFu) << QStringLiteral("Unknown Error (-1) occurred.");
    QTest::newRow("largest negative") << uint(0x80000000u) << QStringLiteral("Unknown Error (-2147483648) occurred.");
}

void TestLauncher::openErrorText()
{
    QFETCH(uint, code);
    QFETCH(QString, text);
    QCOMPARE(CHyperLink::OpenErrorText(code), QStringLiteral("Unable to open hyperlink:\n\n") + text);
}

void TestLauncher::splitCommandLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("plain words") << QStringLiteral("  browser  --new-tab\t-x ") << true
                                 << QStringList{"browser", "--new-tab", "-x"};
    QTest::newRow("double quotes keep blanks") << QStringLiteral("\"/opt/My Browser/run\" \"a b\"") << true
                                               << QStringList{"/opt/My Browser/run", "a b"};
    QTest::newRow("escaped quote and backslash inside double quotes")
        << QStringLiteral("\"a \\\"b\\\" c\\\\\" \"x\\y\"") << true << QStringList{"a \"b\" c\\", "x\\y"};
    QTest::newRow("single quotes are literal") << QStringLiteral("'a \"b\" \\c' d") << true
                                               << QStringList{"a \"b\" \\c", "d"};
    QTest::newRow("backslash outside quotes") << QStringLiteral("a\\ b c") << true << QStringList{"a b", "c"};
    QTest::newRow("quotes join a word") << QStringLiteral("--url=\"a b\"c") << true << QStringList{"--url=a bc"};
    QTest::newRow("empty quotes make an empty word") << QStringLiteral("run \"\" x") << true
                                                     << QStringList{"run", "", "x"};
    QTest::newRow("nothing is expanded") << QStringLiteral("run $HOME `id` $(id) * ;") << true
                                         << QStringList{"run", "$HOME", "`id`", "$(id)", "*", ";"};
    QTest::newRow("empty") << QString() << true << QStringList();
    QTest::newRow("open double quote") << QStringLiteral("\"/opt/browser %1") << false << QStringList{"untouched"};
    QTest::newRow("open single quote") << QStringLiteral("'browser") << false << QStringList{"untouched"};
    QTest::newRow("lone backslash at the end") << QStringLiteral("browser \\") << false << QStringList{"untouched"};
}

void TestLauncher::splitCommandLine()
{
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(QStringList, words);
    QStringList result{QStringLiteral("untouched")};
    QCOMPARE(SplitCommandLine(command, &result), ok);
    QCOMPARE(result, words);
}

void TestLauncher::openAddress_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QByteArray>("fileType");      // null: no ".htm" key
    QTest::addColumn<QByteArray>("command");       // null: no open command; "BIN/" is the stand-ins' folder
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("ran");              // the one program that ran, or empty
    QTest::addColumn<QStringList>("arguments");    // what it was given; "ADDR" is the address
    QTest::addColumn<bool>("storeRead");

    const QByteArray browser = "\"BIN/browser\" --new-tab \"%1\" --lost";
    QTest::newRow("opener succeeds") << int(XdgOpen) << QByteArray("htmlfile") << browser
                                     << SHELL_OPEN_SUCCEEDED << "xdg-open" << QStringList{"ADDR"} << false;
    QTest::newRow("gio when there is no xdg-open") << int(GioOnly) << QByteArray() << QByteArray()
                                                   << SHELL_OPEN_SUCCEEDED << "gio" << QStringList{"open", "ADDR"} << false;
    QTest::newRow("opener missing, no fallback") << int(NoOpener) << QByteArray() << QByteArray()
                                                 << SE_ERR_NOASSOC << QString() << QStringList() << true;
    QTest::newRow("opener missing, type without command") << int(NoOpener) << QByteArray("htmlfile") << QByteArray()
                                                          << SE_ERR_NOASSOC << QString() << QStringList() << true;
    QTest::newRow("opener fails to start, no fallback") << int(BrokenXdgOpen) << QByteArray() << QByteArray()
                                                        << ERROR_BAD_FORMAT << QString() << QStringList() << true;
    QTest::newRow("opener missing, fallback runs") << int(NoOpener) << QByteArray("htmlfile") << browser
                                                   << PROCESS_START_SUCCEEDED << "browser"
                                                   << QStringList{"--new-tab", "ADDR"} << true;
    QTest::newRow("opener fails to start, fallback runs") << int(BrokenXdgOpen) << QByteArray("htmlfile") << browser
                                                          << PROCESS_START_SUCCEEDED << "browser"
                                                          << QStringList{"--new-tab", "ADDR"} << true;
    QTest::newRow("fallback by name on PATH") << int(NoOpener) << QByteArray("web") << QByteArray("browser %1")
                                              << PROCESS_START_SUCCEEDED << "browser" << QStringList{"ADDR"} << true;
    QTest::newRow("fallback without marker") << int(NoOpener) << QByteArray("web") << QByteArray("browser")
                                             << PROCESS_START_SUCCEEDED << "browser" << QStringList{"ADDR"} << true;
    QTest::newRow("fallback program missing") << int(NoOpener) << QByteArray("web") << QByteArray("\"BIN/none\" \"%1\"")
                                              << SE_ERR_FNF << QString() << QStringList() << true;
    QTest::newRow("fallback cannot start") << int(NoOpener) << QByteArray("web") << QByteArray("BIN/broken %1")
                                           << ERROR_BAD_FORMAT << QString() << QStringList() << true;
    QTest::newRow("fallback names no program") << int(NoOpener) << QByteArray("web") << QByteArray("\"%1\"")
                                               << SE_ERR_ASSOCINCOMPLETE << QString() << QStringList() << true;
    QTest::newRow("fallback's program an empty word") << int(NoOpener) << QByteArray("web") << QByteArray("\"\" \"%1\"")
                                                      << SE_ERR_ASSOCINCOMPLETE << QString() << QStringList() << true;
    QTest::newRow("fallback with an open quote") << int(NoOpener) << QByteArray("web") << QByteArray("'BIN/browser %1")
                                                 << SE_ERR_ASSOCINCOMPLETE << QString() << QStringList() << true;
}

void TestLauncher::openAddress()
{
    QFETCH(int, opener);
    QFETCH(QByteArray, fileType);
    QFETCH(QByteArray, command);
    QFETCH(uint, code);
    QFETCH(QString, ran);
    QFETCH(QStringList, arguments);
    QFETCH(bool, storeRead);

    InstallOpener(Opener(opener));
    InstallStandIn(QStringLiteral("browser"));
    InstallStandIn(QStringLiteral("broken"), true);
    SetOpenCommand(fileType, command.replace("BIN/", QByteArray(m_bin.path().toUtf8() + '/')));

    const QString strAddress = QStringLiteral("https://corvel.example/页面?q=1&r=\"2\"");
    const std::uint64_t nStoreCalls = CRegistryStore::CallCount();
    const std::uint64_t nStarts = ProcessStartCount();
    QCOMPARE(CHyperLink::OpenAddress(strAddress, SW_SHOW), code);
    QCOMPARE(CRegistryStore::CallCount() != nStoreCalls, storeRead);

    const bool bBrokenOpener = opener == BrokenXdgOpen;
    if (ran.isEmpty()) {
        for (const char* pszName : {"xdg-open", "gio", "browser"})
            QVERIFY2(!Ran(QString::fromLatin1(pszName)), pszName);
        return;
    }
    for (QString& strArgument : arguments)
        strArgument.replace(QStringLiteral("ADDR"), strAddress);
    QTRY_COMPARE(Recorded(ran), arguments);
    // One start for what ran, one more for an opener that could not start.
    QCOMPARE(ProcessStartCount() - nStarts, std::uint64_t(bBrokenOpener ? 2 : 1));
    for (const char* pszName : {"xdg-open", "gio", "browser"}) {
        if (ran != QLatin1String(pszName))
            QVERIFY2(!Ran(QString::fromLatin1(pszName)), pszName);
    }
}

void TestLauncher::addressCannotChangeWhatRuns_data()
{
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("address");
    const QStringList addresses = {
        QStringLiteral("http://a.example/;evil"),
        QStringLiteral("http://a.example/$(evil)"),
        QStringLiteral("http://a.example/`evil`"),
        QStringLiteral("http://a.example/ && evil"),
        QStringLiteral("http://a.example/ | evil"),
        QStringLiteral("\" ; evil ; \""),
        QStringLiteral("' ; evil ; '"),
        QStringLiteral("x\nevil"),
        QStringLiteral("%1 evil \"%1\""),
        QStringLiteral("http://a.example/\\\" evil"),
        QStringLiteral("> evil < /dev/null"),
    };
    for (bool bFallback : {false, true}) {
        for (const QString& strAddress : addresses)
            QTest::addRow("%s %s", bFallback ? "fallback" : "opener", qPrintable(strAddress)) << bFallback << strAddress;
    }
}

void TestLauncher::addressCannotChangeWhatRuns()
{
    QFETCH(bool, fallback);
    QFETCH(QString, address);
    InstallStandIn(QStringLiteral("browser"));
    if (fallback)
        SetOpenCommand("htmlfile", "\"" + m_bin.filePath(QStringLiteral("browser")).toUtf8() + "\" \"%1\"");
    else
        InstallOpener(XdgOpen);
    const std::uint64_t nStarts = ProcessStartCount();
    QVERIFY(IsOpenSuccess(CHyperLink::OpenAddress(address, SW_SHOW)));
    const QString strRan = fallback ? QStringLiteral("browser") : QStringLiteral("xdg-open");
    QTRY_COMPARE(Recorded(strRan), QStringList{address});
    QCOMPARE(ProcessStartCount() - nStarts, std::uint64_t(1));
    // cleanup() checks that "evil" never ran.
}

void TestLauncher::optionLikeAddressStartsNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("short option") << QStringLiteral("-evil");
    QTest::newRow("long option") << QStringLiteral("--help");
    QTest::newRow("option with value") << QStringLiteral("--profile=/tmp/x http://a.example/");
    QTest::newRow("lone dash") << QStringLiteral("-");
    QTest::newRow("empty") << QString();
}

void TestLauncher::optionLikeAddressStartsNothing()
{
    QFETCH(QString, address);
    InstallOpener(XdgOpen);
    InstallStandIn(QStringLiteral("browser"));
    SetOpenCommand("htmlfile", "\"" + m_bin.filePath(QStringLiteral("browser")).toUtf8() + "\" \"%1\"");
    const std::uint64_t nStarts = ProcessStartCount();
    QCOMPARE(CHyperLink::OpenAddress(address, SW_SHOW), SE_ERR_FNF);
    QCOMPARE(ProcessStartCount(), nStarts);
}

void TestLauncher::commandThatDoesNotFitIsNotStarted_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("started");
    // The line is the program's quoted path, two blanks and the address; the buffer holds
    // 519 bytes and the terminator.
    QTest::newRow("fills the buffer") << 519 << true;
    QTest::newRow("one byte too many") << 520 << false;
    QTest::newRow("far too long") << 4000 << false;
}

void TestLauncher::commandThatDoesNotFitIsNotStarted()
{
    QFETCH(int, length);
    QFETCH(bool, started);
    InstallStandIn(QStringLiteral("browser"));
    const QByteArray command = "\"" + m_bin.filePath(QStringLiteral("browser")).toUtf8() + "\" \"%1\"";
    SetOpenCommand("htmlfile", command);
    const int nPrefix = int(CHyperLink::BuildOpenCommand(QString::fromUtf8(command), QString()).toUtf8().size());
    const QString strAddress = QStringLiteral("http://a.example/") + QString(length - nPrefix - 17, QLatin1Char('x'));
    QCOMPARE(CHyperLink::BuildOpenCommand(QString::fromUtf8(command), strAddress).toUtf8().size(), length);

    const std::uint64_t nStarts = ProcessStartCount();
    const UINT nCode = CHyperLink::OpenAddress(strAddress, SW_SHOW);
    if (started) {
        QCOMPARE(nCode, PROCESS_START_SUCCEEDED);
        QTRY_COMPARE(Recorded(QStringLiteral("browser")), QStringList{strAddress});
    } else {
        QCOMPARE(nCode, SE_ERR_OOM);
        QCOMPARE(ProcessStartCount(), nStarts);
        QVERIFY(CHyperLink::OpenErrorText(nCode).endsWith(QLatin1String("There was not enough memory to complete the operation.")));
    }
}

void TestLauncher::readKeyDefault()
{
    char szBuffer[CHyperLink::kCommandBufferSize] = "untouched";
    QCOMPARE(CHyperLink::ReadKeyDefault(HKEY_CLASSES_ROOT, ".htm", szBuffer), ERROR_FILE_NOT_FOUND);
    QCOMPARE(QByteArray(szBuffer), QByteArray("untouched"));

    // 259 bytes and the terminator fill the 260-byte read; one more is too long.
    SetOpenCommand(QByteArray(259, 't'), QByteArray());
    QCOMPARE(CHyperLink::ReadKeyDefault(HKEY_CLASSES_ROOT, ".htm", szBuffer), ERROR_SUCCESS);
    QCOMPARE(QByteArray(szBuffer), QByteArray(259, 't'));
    qstrcpy(szBuffer, "untouched");
    SetOpenCommand(QByteArray(260, 't'), QByteArray());
    QCOMPARE(CHyperLink::ReadKeyDefault(HKEY_CLASSES_ROOT, ".htm", szBuffer), ERROR_MORE_DATA);
    QCOMPARE(QByteArray(szBuffer), QByteArray("untouched"));
    QCOMPARE(CRegistryStore::OpenHandleCount(), 0);

    // The path may be read from the very buffer that receives the value.
    SetOpenCommand("htmlfile", "browser \"%1\"");
    qstrcpy(szBuffer, "htmlfile\\shell\\open\\command");
    QCOMPARE(CHyperLink::ReadKeyDefault(HKEY_CLASSES_ROOT, szBuffer, szBuffer), ERROR_SUCCESS);
    QCOMPARE(QByteArray(szBuffer), QByteArray("browser \"%1\""));
}

void TestLauncher::showOpenError()
{
    QString strText;
    QString strTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            strText = pBox->text();
            strTitle = pBox->windowTitle();
            icon = pBox->icon();
            buttons = pBox->standardButtons();
            pBox->accept();
        }
    });
    poll.start(10);
    // The caption is the application's title: the program's application object must be there.
    QCOMPARE(AfxGetApp(), static_cast<CWinApp*>(&theApp));
    CHyperLink::ShowOpenError(31);
    QCOMPARE(strText, CHyperLink::OpenErrorText(31));
    QCOMPARE(strTitle, QStringLiteral("Lumo"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestLauncher::openerResult_data()
{
    QTest::addColumn<bool>("xdgOpen");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<uint>("code");
    QTest::newRow("xdg-open opened it") << true << true << 0 << SHELL_OPEN_SUCCEEDED;
    QTest::newRow("xdg-open: bad syntax") << true << true << 1 << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("xdg-open: no such file") << true << true << 2 << SE_ERR_FNF;
    QTest::newRow("xdg-open: no program for it") << true << true << 3 << SE_ERR_NOASSOC;
    QTest::newRow("xdg-open: the program failed") << true << true << 4 << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("xdg-open: another status") << true << true << 127 << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("xdg-open killed") << true << false << 0 << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("gio opened it") << false << true << 0 << SHELL_OPEN_SUCCEEDED;
    QTest::newRow("gio failed") << false << true << 3 << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("gio killed") << false << false << 0 << SE_ERR_ASSOCINCOMPLETE;
}

void TestLauncher::openerResult()
{
    QFETCH(bool, xdgOpen);
    QFETCH(bool, normal);
    QFETCH(int, exitCode);
    QFETCH(uint, code);
    QCOMPARE(OpenerResult(xdgOpen, normal, exitCode), code);
}

// Real openers that fail as xdg-open does: the failure is seen, and the registered
// browser, where there is one, gets the address.
void TestLauncher::openerExitStatus_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<uint>("code");
    QTest::newRow("no program for it") << QByteArray("exit 3") << false << SE_ERR_NOASSOC;
    QTest::newRow("no program for it, fallback runs") << QByteArray("exit 3") << true << PROCESS_START_SUCCEEDED;
    QTest::newRow("the program failed") << QByteArray("exit 4") << false << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("the program failed, fallback runs") << QByteArray("exit 4") << true << PROCESS_START_SUCCEEDED;
    QTest::newRow("no such file") << QByteArray("exit 2") << false << SE_ERR_FNF;
    QTest::newRow("killed") << QByteArray("kill -9 $$") << false << SE_ERR_ASSOCINCOMPLETE;
    QTest::newRow("opened") << QByteArray("exit 0") << true << SHELL_OPEN_SUCCEEDED;
}

void TestLauncher::openerExitStatus()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, fallback);
    QFETCH(uint, code);
    InstallScript(QStringLiteral("xdg-open"), QByteArray(), tail);
    InstallStandIn(QStringLiteral("browser"));
    if (fallback)
        SetOpenCommand("htmlfile", "\"" + m_bin.filePath(QStringLiteral("browser")).toUtf8() + "\" \"%1\"");
    const QString strAddress = QStringLiteral("https://corvel.example/页面");
    const std::uint64_t nStarts = ProcessStartCount();
    QCOMPARE(CHyperLink::OpenAddress(strAddress, SW_SHOW), code);
    QCOMPARE(Recorded(QStringLiteral("xdg-open")), QStringList{strAddress});
    const bool bBrowser = code == PROCESS_START_SUCCEEDED;
    if (bBrowser)
        QTRY_COMPARE(Recorded(QStringLiteral("browser")), QStringList{strAddress});
    else
        QVERIFY(!Ran(QStringLiteral("browser")));
    QCOMPARE(ProcessStartCount() - nStarts, std::uint64_t(bBrowser ? 2 : 1));
    if (!IsOpenSuccess(code))
        QVERIFY(!CHyperLink::OpenErrorText(code).contains(QLatin1String("Unknown Error")));
}

namespace {
QStringList& ToolkitLines()
{
    static QStringList lines;
    return lines;
}
void CatchToolkit(QtMsgType, const QMessageLogContext& context, const QString& strText)
{
    if (context.category && qstrcmp(context.category, "lumo.qt") == 0)
        ToolkitLines().append(strText);
}
}  // namespace

// What the opener and the program it starts write goes to the toolkit's category, not
// to the terminal of a normal run.
void TestLauncher::openersOutputGoesToTheLog()
{
    InstallScript(QStringLiteral("xdg-open"), "echo 'opener says hello'\necho 'opener warns' >&2\n", "exit 0");
    ToolkitLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CatchToolkit);
    QLoggingCategory::setFilterRules(QStringLiteral("lumo.qt=true"));
    const UINT nCode = CHyperLink::OpenAddress(QStringLiteral("https://corvel.example/"), SW_SHOW);
    QTRY_COMPARE(ToolkitLines().size(), 2);
    qInstallMessageHandler(previous);
    QCOMPARE(nCode, SHELL_OPEN_SUCCEEDED);
    QCOMPARE(ToolkitLines(), (QStringList{QStringLiteral("xdg-open: opener says hello"), QStringLiteral("xdg-open: opener warns")}));
}

// An opener that runs the program itself stays as long as the program: it counts as
// opened after a while, and the program's events go on meanwhile.
void TestLauncher::openerThatStaysIsAwaitedWithoutBlocking()
{
    const QString strGo = BinPath(QStringLiteral("xdg-open.go"));
    InstallScript(QStringLiteral("xdg-open"), QByteArray(), "while [ ! -e \"$0.go\" ]; do /bin/sleep 0.1; done; /bin/rm -f \"$0.go\"");
    int nTicks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ++nTicks; });
    tick.start(50);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(CHyperLink::OpenAddress(QStringLiteral("https://corvel.example/"), SW_SHOW), SHELL_OPEN_SUCCEEDED);
    const qint64 nElapsed = timer.elapsed();
    QVERIFY2(nElapsed >= 2900 && nElapsed < 30000, qPrintable(QString::number(nElapsed)));
    QVERIFY2(nTicks >= 10, qPrintable(QString::number(nTicks)));
    QFile go(strGo);
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    // It has seen the word and ended before the next case clears the folder.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(strGo), 30000);
}

LUMO_TEST_MAIN(TestLauncher)

#include "tst_launcher.moc"
