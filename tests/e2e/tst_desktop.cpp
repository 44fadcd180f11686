// The real binary as the desktop starts it: addresses on the command line, one instance
// per session with later starts handing over to it, the terminal's answers, and the
// first run's start page. Each program reports the windows it opens
// (LUMO_SMOKE=report); pages come from a server of the test's own.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

#include "e2e/e2e_httpserver.h"
#include "platform/automation/InstanceHandover.h"
#include "platform/automation/TemplateServer.h"
#include "support/LumoRun.h"
#include "support/PrivateBus.h"
#include "support/TestHome.h"

// The startup-notification messages that reach the X display's root window; the X
// headers stay at the end of this file.
struct StartupWatch;
StartupWatch* OpenStartupWatch();
QByteArray ReadStartupMessages(StartupWatch* pWatch);
void CloseStartupWatch(StartupWatch* pWatch);

namespace {
const QString kNoBus = QStringLiteral("unix:path=/nonexistent/lumo-no-bus");

QString LoadedLine(const QString& strAddress, int nTab, int nCount)
{
    return QStringLiteral("smoke: window loaded %1 tab %2 of %3 %1").arg(strAddress).arg(nTab).arg(nCount);
}
}  // namespace

// An instance that takes the hand-over call and never answers it, as a hung one would,
// and notes when the call came.
class SilentInstance : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumo.Browser.Instance")
public:
    QElapsedTimer m_called;

public slots:
    bool Open(const QStringList&)
    {
        setDelayedReply(true);
        m_called.start();
        return false;
    }
};

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addressArgumentsOpenWindowsInOrder();
    void secondStartHandsOverAndEnds();
    void secondStartWithoutBusRunsOnItsOwn();
    void silentInstanceIsNotWaitedForLong();
    void anotherUsersCallsAreRefused_data();
    void anotherUsersCallsAreRefused();
    void handOverEndsTheLaunchersNotification();
    void helpVersionAndUnknownOption_data();
    void helpVersionAndUnknownOption();
    void firstRunStartPageLoadsOffline();
    void failedStartSaysWhy();

private:
    QProcessEnvironment Environment(const QString& strBus) const;

    std::unique_ptr<TestHome> m_pHome;
    std::unique_ptr<PrivateBus> m_pBus;
    E2eHttpServer m_server;
};

void TestDesktop::init()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("LUMO_BINARY"));
    m_pHome = std::make_unique<TestHome>();
    if (!m_server.isListening()) {
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><title>A</title><p>a");
        m_server.Add(QStringLiteral("/b.html"), "<!DOCTYPE html><title>B</title><p>b");
        m_server.Add(QStringLiteral("/c.html"), "<!DOCTYPE html><title>C</title><p>c");
    }
}

void TestDesktop::cleanup()
{
    m_pBus.reset();
    m_pHome.reset();
}

// The test home for every program; the engine's network goes to a proxy that is not
// there, so only pages of this machine's own can load.
QProcessEnvironment TestDesktop::Environment(const QString& strBus) const
{
    QProcessEnvironment env = LumoRun::ReportingEnvironment(strBus);
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
               QStringLiteral("--proxy-server=http://127.0.0.1:9 --proxy-bypass-list=127.0.0.1"));
    return env;
}

void TestDesktop::addressArgumentsOpenWindowsInOrder()
{
    const QString strA = m_server.Url(QStringLiteral("/a.html"));
    const QString strB = m_server.Url(QStringLiteral("/b.html"));
    LumoRun lumo(Environment(kNoBus));
    lumo.Start({strA, strB});
    QVERIFY2(lumo.WaitForLine(LoadedLine(strA, 1, 2)), qPrintable(lumo.m_strOut + lumo.m_strErr));
    QVERIFY2(lumo.WaitForLine(LoadedLine(strB, 2, 2)), qPrintable(lumo.m_strOut));
    // Only the two: the addresses take the place of the start page's window.
    QCOMPARE(lumo.WindowLines().size(), 2);
    // A normal run says nothing on the terminal.
    QVERIFY2(lumo.m_strErr.isEmpty(), qPrintable(lumo.m_strErr));
}

void TestDesktop::secondStartHandsOverAndEnds()
{
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path());
    QVERIFY(m_pBus->Start());
    LumoRun first(Environment(m_pBus->Address()));
    first.Start({});
    QVERIFY2(first.WaitForLine(LoadedLine(QStringLiteral("lumo:start"), 1, 1)), qPrintable(first.m_strOut + first.m_strErr));

    // A relative file name means the folder the second start was given.
    const QString strFolder = m_pHome->Path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(strFolder));
    QFile file(strFolder + QStringLiteral("/local.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE html><title>local</title>");
    file.close();

    const QString strA = m_server.Url(QStringLiteral("/a.html"));
    const QString strB = m_server.Url(QStringLiteral("/b.html"));
    LumoRun second(Environment(m_pBus->Address()));
    QElapsedTimer timer;
    timer.start();
    second.Start({strA, QStringLiteral("local.html"), strB}, strFolder);
    QVERIFY(second.WaitForEnd(10000));
    const qint64 nElapsed = timer.elapsed();
    QCOMPARE(second.m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.m_process.exitCode(), 0);
    QVERIFY2(nElapsed < 2500, qPrintable(QString::number(nElapsed)));
    QVERIFY2(second.Lines().isEmpty(), qPrintable(second.m_strOut));
    qInfo("second start ended after %lld ms", nElapsed);

    // In the first: the file's window, then one window per address, in order.
    QVERIFY2(first.WaitForLine(LoadedLine(strA, 3, 4)), qPrintable(first.m_strOut));
    QVERIFY2(first.WaitForLine(LoadedLine(strB, 4, 4)), qPrintable(first.m_strOut));
    QTRY_COMPARE_WITH_TIMEOUT(first.WindowLines().size(), 4, 30000);
    QVERIFY(first.m_process.state() == QProcess::Running);
}

void TestDesktop::secondStartWithoutBusRunsOnItsOwn()
{
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path());
    QVERIFY(m_pBus->Start());
    LumoRun first(Environment(m_pBus->Address()));
    first.Start({});
    QVERIFY(first.WaitForLine(LoadedLine(QStringLiteral("lumo:start"), 1, 1)));

    // No address at all: the bus library must not go and find or launch one.
    QProcessEnvironment env = Environment(QString());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString strA = m_server.Url(QStringLiteral("/a.html"));
    LumoRun second(env);
    second.Start({strA});
    QVERIFY2(second.WaitForLine(LoadedLine(strA, 1, 1)), qPrintable(second.m_strOut + second.m_strErr));
    QCOMPARE(first.WindowLines().size(), 1);
}

// An instance that holds the name but does not answer is given a few seconds; then the
// new start runs on its own.
void TestDesktop::silentInstanceIsNotWaitedForLong()
{
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path());
    QVERIFY(m_pBus->Start());
    QDBusConnection bus = QDBusConnection::connectToBus(m_pBus->Address(), QStringLiteral("silent"));
    QVERIFY(bus.registerService(QString::fromLatin1(CTemplateServer::kServiceName)));
    SilentInstance silent;
    QVERIFY(bus.registerObject(QString::fromLatin1(CInstanceHandover::kInstancePath), &silent,
                               QDBusConnection::ExportAllSlots));

    const QString strA = m_server.Url(QStringLiteral("/a.html"));
    LumoRun second(Environment(m_pBus->Address()));
    second.Start({strA});
    QVERIFY2(second.WaitForLine(QStringLiteral("smoke: running")), qPrintable(second.m_strOut + second.m_strErr));
    QVERIFY(silent.m_called.isValid());
    // Counted from the call, not from the program's start, which on a loaded machine takes
    // longer than the wait itself: three seconds, as the user is told (less what the bus
    // library's coarse timer may fire early); what the start does after the wait comes on
    // top.
    const qint64 nElapsed = silent.m_called.elapsed();
    qInfo("a silent instance held the new start for %lld ms after its call", nElapsed);
    QVERIFY2(nElapsed >= 2800 && nElapsed < 3000 + 10000, qPrintable(QString::number(nElapsed)));
    QVERIFY(second.WaitForLine(LoadedLine(strA, 1, 1)));
    bus.unregisterObject(QString::fromLatin1(CInstanceHandover::kInstancePath));
    QDBusConnection::disconnectFromBus(QStringLiteral("silent"));
}

// A bus that lets other users in must not let them open pages or make documents in this
// user's instance. Only root can act as another user here; the same call as this user is
// the control.
void TestDesktop::anotherUsersCallsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("address");  // the call carries a page's address
    // What the control's reply holds: the first document's number says that the refused
    // call made none.
    QTest::addColumn<QString>("answer");
    QTest::newRow("hand-over") << QString::fromLatin1(CInstanceHandover::kInstancePath)
                               << QStringLiteral("org.lumo.Browser.Instance.Open") << true << QStringLiteral("true");
    QTest::newRow("factory") << QString::fromLatin1(CTemplateServer::kFactoryPath)
                             << QStringLiteral("org.lumo.Browser.Factory.CreateObject") << false
                             << QStringLiteral("object path \"/org/lumo/Browser/Documents/1\"");
}

void TestDesktop::anotherUsersCallsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, method);
    QFETCH(bool, address);
    QFETCH(QString, answer);
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to call as another user");
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path(), true);
    QVERIFY(m_pBus->Start());
    LumoRun first(Environment(m_pBus->Address()));
    first.Start({});
    QVERIFY(first.WaitForLine(LoadedLine(QStringLiteral("lumo:start"), 1, 1)));

    const auto call = [&](const QStringList& asUser, const QString& strAddress, QString* pOutput) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList send = {QStringLiteral("dbus-send"), QStringLiteral("--bus=") + m_pBus->Address(),
                            QStringLiteral("--print-reply"), QStringLiteral("--dest=org.lumo.Browser"), path, method};
        if (address)
            send << QStringLiteral("array:string:") + strAddress;
        const QStringList command = asUser + send;
        process.start(command.constFirst(), command.mid(1));
        const bool bDone = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
        *pOutput = QString::fromUtf8(process.readAll());
        return bDone && process.exitCode() == 0;
    };
    const QString strA = m_server.Url(QStringLiteral("/a.html"));
    const QString strB = m_server.Url(QStringLiteral("/b.html"));
    QString strOutput;
    QVERIFY2(!call({QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups")}, strA, &strOutput), qPrintable(strOutput));
    QVERIFY2(strOutput.contains(QStringLiteral("AccessDenied")), qPrintable(strOutput));
    QVERIFY2(call({}, strB, &strOutput), qPrintable(strOutput));
    QVERIFY2(strOutput.contains(answer), qPrintable(strOutput));
    if (!address)
        return;
    // The control's window is the first after the start page: the refused call made none.
    QVERIFY2(first.WaitForLine(LoadedLine(strB, 2, 2)), qPrintable(first.m_strOut));
    QCOMPARE(first.WindowLines().size(), 2);
}

// A start from a launcher that shows startup notification, which hands over and maps no
// window of its own, says it is done; else the busy cursor would wait for its time-out.
void TestDesktop::handOverEndsTheLaunchersNotification()
{
    StartupWatch* pWatch = OpenStartupWatch();
    if (!pWatch)
        QSKIP("needs an X display");
    struct Close {
        StartupWatch* p;
        ~Close() { CloseStartupWatch(p); }
    } close {pWatch};
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path());
    QVERIFY(m_pBus->Start());
    LumoRun first(Environment(m_pBus->Address()));
    first.Start({});
    QVERIFY(first.WaitForLine(LoadedLine(QStringLiteral("lumo:start"), 1, 1)));
    ReadStartupMessages(pWatch);

    QProcessEnvironment env = Environment(m_pBus->Address());
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("lumo-test-launch-42_TIME0"));
    LumoRun second(env);
    second.Start({m_server.Url(QStringLiteral("/c.html"))});
    QVERIFY(second.WaitForEnd(10000));
    QCOMPARE(second.m_process.exitCode(), 0);
    QByteArray messages;
    QVERIFY2(QTest::qWaitFor([&] {
                 messages += ReadStartupMessages(pWatch);
                 return messages.contains('\0');
             }, 15000),
             messages.constData());
    QCOMPARE(messages.left(messages.indexOf('\0')), QByteArray("remove: ID=lumo-test-launch-42_TIME0"));
}

void TestDesktop::helpVersionAndUnknownOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("stdoutHas");
    QTest::addColumn<QStringList>("stderrHas");
    const QStringList usage = {QStringLiteral("用法：lumo"), QStringLiteral("--version"), QStringLiteral("http:"),
                               QStringLiteral("-Automation"), QStringLiteral("XDG_CACHE_HOME"),
                               QStringLiteral("DBUS_SESSION_BUS_ADDRESS")};
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QStringList();
    QTest::newRow("-h after an address") << QStringList{"http://127.0.0.1:9/", "-h"} << 0 << usage << QStringList();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{"Lumo 1.0.0"} << QStringList();
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << QStringList()
                             << (QStringList(usage) << QStringLiteral("“--frobnicate”"));
    QTest::newRow("unknown single dash") << QStringList{"-Automatoin"} << 2 << QStringList()
                                         << QStringList{QStringLiteral("“-Automatoin”")};
}

// Answered on the terminal without a display: no window, no engine.
void TestDesktop::helpVersionAndUnknownOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, stdoutHas);
    QFETCH(QStringList, stderrHas);
    QProcessEnvironment env = Environment(kNoBus);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    LumoRun lumo(env);
    lumo.Start(arguments);
    QVERIFY(lumo.WaitForEnd(10000));
    QCOMPARE(lumo.m_process.exitCode(), exitCode);
    for (const QString& strText : std::as_const(stdoutHas))
        QVERIFY2(lumo.m_strOut.contains(strText), qPrintable(strText + QStringLiteral(" in ") + lumo.m_strOut));
    for (const QString& strText : std::as_const(stderrHas))
        QVERIFY2(lumo.m_strErr.contains(strText), qPrintable(strText + QStringLiteral(" in ") + lumo.m_strErr));
    if (exitCode != 0)
        QVERIFY(lumo.m_strOut.isEmpty());
}

// A fresh installation, no settings, no way out to the network: the first window
// shows the built-in page under its short address.
void TestDesktop::firstRunStartPageLoadsOffline()
{
    LumoRun lumo(Environment(kNoBus));
    lumo.Start({});
    QVERIFY2(lumo.WaitForLine(LoadedLine(QStringLiteral("lumo:start"), 1, 1)), qPrintable(lumo.m_strOut + lumo.m_strErr));
    QVERIFY2(lumo.m_strErr.isEmpty(), qPrintable(lumo.m_strErr));
}

// The terminal is quiet, but a start that cannot go on says why, warnings that led to
// it included.
void TestDesktop::failedStartSaysWhy()
{
    QProcessEnvironment env = Environment(kNoBus);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    LumoRun lumo(env);
    lumo.Start({m_server.Url(QStringLiteral("/a.html"))});
    QVERIFY(lumo.WaitForEnd(20000));
    QVERIFY(lumo.m_process.exitStatus() == QProcess::CrashExit || lumo.m_process.exitCode() != 0);
    QVERIFY2(lumo.m_strErr.contains(QStringLiteral("could not connect to display")), qPrintable(lumo.m_strErr));
    QVERIFY2(lumo.m_strErr.contains(QStringLiteral("no Qt platform plugin could be initialized")), qPrintable(lumo.m_strErr));
    QVERIFY(!lumo.m_strOut.contains(QStringLiteral("smoke: running")));
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"

#ifdef LUMO_HAVE_X11
#include <X11/Xlib.h>

struct StartupWatch {
    Display* pDisplay = nullptr;
    Atom begin = 0;
    Atom more = 0;
};

StartupWatch* OpenStartupWatch()
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return nullptr;
    auto* pWatch = new StartupWatch {pDisplay, XInternAtom(pDisplay, "_NET_STARTUP_INFO_BEGIN", False),
                                     XInternAtom(pDisplay, "_NET_STARTUP_INFO", False)};
    XSelectInput(pDisplay, DefaultRootWindow(pDisplay), PropertyChangeMask);
    XSync(pDisplay, False);
    return pWatch;
}

QByteArray ReadStartupMessages(StartupWatch* pWatch)
{
    QByteArray data;
    while (XPending(pWatch->pDisplay)) {
        XEvent event;
        XNextEvent(pWatch->pDisplay, &event);
        if (event.type == ClientMessage
            && (event.xclient.message_type == pWatch->begin || event.xclient.message_type == pWatch->more))
            data += QByteArray(event.xclient.data.b, 20);
    }
    return data;
}

void CloseStartupWatch(StartupWatch* pWatch)
{
    XCloseDisplay(pWatch->pDisplay);
    delete pWatch;
}
#else
StartupWatch* OpenStartupWatch() { return nullptr; }
QByteArray ReadStartupMessages(StartupWatch*) { return QByteArray(); }
void CloseStartupWatch(StartupWatch*) {}
#endif
