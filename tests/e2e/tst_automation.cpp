// Automation clients on a private session bus: the program serves one well-known name,
// makes one document per creation request, and an instance started for a client lives
// exactly as long as that client's documents.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QtTest>

#include "platform/automation/DispatchObject.h"
#include "platform/automation/TemplateServer.h"
#include "support/TestHome.h"
#include "support/TiedProcess.h"

namespace {
const QString kService = QString::fromLatin1(CTemplateServer::kServiceName);
const QString kFactory = QString::fromLatin1(CTemplateServer::kFactoryPath);
const QString kFactoryInterface = QStringLiteral("org.lumo.Browser.Factory");

// The state letter of a process from its /proc stat line: after the name in parentheses.
char ProcessState(const QString& strStat)
{
    QFile stat(strStat);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype nClose = line.lastIndexOf(')');
    return nClose >= 0 && nClose + 2 < line.size() ? line.at(nClose + 2) : 0;
}
}  // namespace

class TestAutomation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripWithRunningInstance();
    void busStartsProgramForClient();
    void unregisterEndsWithBus();
    void unusedInstanceEnds_data();
    void unusedInstanceEnds();

private:
    QString StartBus();
    QDBusConnection Connect(const QString& strName);
    QProcessEnvironment ProgramEnvironment() const;
    QString CreateDocument(QDBusConnection& bus);
    void WriteActivationEntry();

    std::unique_ptr<TestHome> m_pHome;
    QProcess m_bus;
    QProcess m_program;
    QString m_strAddress;
    QStringList m_connections;
};

void TestAutomation::init()
{
    m_pHome = std::make_unique<TestHome>();
    QVERIFY(!qEnvironmentVariableIsEmpty("LUMO_BINARY"));
    m_strAddress = StartBus();
    QVERIFY(!m_strAddress.isEmpty());
}

void TestAutomation::cleanup()
{
    for (const QString& strName : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(strName);
    m_connections.clear();
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(10000);
    }
    m_bus.kill();
    m_bus.waitForFinished(5000);
    m_pHome.reset();
}

// A bus of the test's own, whose activation folder is the test home's, as the session
// bus's folder is under the user's data folder.
QString TestAutomation::StartBus()
{
    const QString strSocket = m_pHome->Path() + QStringLiteral("/bus");
    const QString strServices = m_pHome->DataPath(QStringLiteral("dbus-1/services"));
    QDir().mkpath(strServices);
    const QString strConfig = m_pHome->Path() + QStringLiteral("/bus.conf");
    QFile config(strConfig);
    if (!config.open(QIODevice::WriteOnly))
        return QString();
    config.write(QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:path=%1</listen>\n"
        "<servicedir>%2</servicedir>\n"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                     .arg(strSocket, strServices)
                     .toUtf8());
    config.close();
    const QString strAddress = QStringLiteral("unix:path=") + strSocket;
    // Programs the bus starts inherit its environment, so they find the bus and the
    // test home the same way the test does.
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), strAddress);
    m_bus.setProcessEnvironment(env);
    TieToTest(m_bus);
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + strConfig,
                                              QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(30000))
        return QString();
    // The socket's file is there a moment before the bus listens on it; the address it
    // prints comes once it does.
    if (!QTest::qWaitFor([&] { return m_bus.canReadLine(); }, 30000))
        return QString();
    return strAddress;
}

QProcessEnvironment TestAutomation::ProgramEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_strAddress);
    return env;
}

QDBusConnection TestAutomation::Connect(const QString& strName)
{
    m_connections.append(strName);
    return QDBusConnection::connectToBus(m_strAddress, strName);
}

QString TestAutomation::CreateDocument(QDBusConnection& bus)
{
    QDBusInterface factory(kService, kFactory, kFactoryInterface, bus);
    factory.setTimeout(60000);
    QDBusReply<QDBusObjectPath> reply = factory.call(QStringLiteral("CreateObject"));
    if (!reply.isValid()) {
        qWarning() << "CreateObject failed:" << reply.error().message();
        return QString();
    }
    return reply.value().path();
}

void TestAutomation::roundTripWithRunningInstance()
{
    m_program.setProcessEnvironment(ProgramEnvironment());
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    TieToTest(m_program);
    m_program.start(qEnvironmentVariable("LUMO_BINARY"), {QStringLiteral("-Automation")});
    QVERIFY(m_program.waitForStarted(10000));

    {
        QDBusConnection client = Connect(QStringLiteral("client-one"));
        QVERIFY(client.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(client.interface()->isServiceRegistered(kService).value(), 30000);

        const QString strFirst = CreateDocument(client);
        const QString strSecond = CreateDocument(client);
        QVERIFY(strFirst.startsWith(kFactory + QStringLiteral("/Documents/")));
        QVERIFY(!strSecond.isEmpty());
        QVERIFY(strFirst != strSecond);

        // The document's interface is there, and it has no members.
        QDBusMessage introspect = QDBusMessage::createMethodCall(kService, strFirst,
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        QDBusReply<QString> xml = client.call(introspect);
        QVERIFY(xml.isValid());
        const QString strXml = xml.value();
        const qsizetype nStart = strXml.indexOf(QStringLiteral("<interface name=\"org.lumo.Browser.Document\""));
        QVERIFY2(nStart >= 0, qPrintable(strXml));
        const qsizetype nEnd = strXml.indexOf(QStringLiteral("</interface>"), nStart);
        const QString strBody = strXml.mid(nStart, nEnd - nStart);
        QVERIFY2(!strBody.contains(QStringLiteral("<method")) && !strBody.contains(QStringLiteral("<property")),
                 qPrintable(strBody));

        // Every call by name fails.
        QDBusMessage call = QDBusMessage::createMethodCall(kService, strFirst, QString::fromLatin1(CDispatchObject::kInterface),
                                                           QStringLiteral("Navigate"));
        QDBusMessage answer = client.call(call);
        QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
    }

    // The documents hold the instance: when their client goes, so do they, and with
    // the last one the program ends. (A connection closes once no object refers to it.)
    QDBusConnection::disconnectFromBus(QStringLiteral("client-one"));
    m_connections.removeAll(QStringLiteral("client-one"));
    QVERIFY(m_program.waitForFinished(30000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// The activation entry that a normal start writes is what the bus uses to start the
// program for a client that finds no instance running.
void TestAutomation::WriteActivationEntry()
{
    QFile entry(m_pHome->DataPath(QStringLiteral("dbus-1/services/org.lumo.Browser.service")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(QByteArrayLiteral("[D-BUS Service]\nName=org.lumo.Browser\nExec=")
                + qgetenv("LUMO_BINARY") + QByteArrayLiteral(" -Automation\n"));
    entry.close();
}

void TestAutomation::busStartsProgramForClient()
{
    WriteActivationEntry();

    {
        QDBusConnection client = Connect(QStringLiteral("client-two"));
        QVERIFY(client.isConnected());
        QVERIFY(!client.interface()->isServiceRegistered(kService).value());
        const QString strPath = CreateDocument(client);
        QVERIFY(!strPath.isEmpty());
        QVERIFY(client.interface()->isServiceRegistered(kService).value());

        // A second client is served by the same instance.
        QDBusConnection other = Connect(QStringLiteral("client-three"));
        const uint nPid = client.interface()->servicePid(kService).value();
        QVERIFY(!CreateDocument(other).isEmpty());
        QCOMPARE(other.interface()->servicePid(kService).value(), nPid);
    }

    QDBusConnection::disconnectFromBus(QStringLiteral("client-two"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client-three"));
    m_connections.clear();
    QDBusConnection watcher = Connect(QStringLiteral("watcher"));
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.interface()->isServiceRegistered(kService).value(), 30000);
}

// With a bus, start-up offers the factory before it reads the command line; the end of
// start-up must take it off the bus again, and the process must end.
void TestAutomation::unregisterEndsWithBus()
{
    WriteActivationEntry();
    const QString strEntry = m_pHome->DataPath(QStringLiteral("dbus-1/services/org.lumo.Browser.service"));
    QVERIFY(QFile::exists(strEntry));
    m_program.setProcessEnvironment(ProgramEnvironment());
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    TieToTest(m_program);
    m_program.start(qEnvironmentVariable("LUMO_BINARY"), {QStringLiteral("-Unregister")});
    QVERIFY(m_program.waitForStarted(10000));
    QVERIFY2(m_program.waitForFinished(15000), "lumo -Unregister is still running");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY(!QFile::exists(strEntry));
}

void TestAutomation::unusedInstanceEnds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    QTest::newRow("ping") << QStringLiteral("/") << QStringLiteral("org.freedesktop.DBus.Peer") << QStringLiteral("Ping");
    QTest::newRow("introspect") << kFactory << QStringLiteral("org.freedesktop.DBus.Introspectable")
                                << QStringLiteral("Introspect");
}

// The bus starts the program for any call to its name. One that made no document ends
// after a short while all the same, as one whose last document went does.
void TestAutomation::unusedInstanceEnds()
{
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(QString, method);
    WriteActivationEntry();
    QDBusConnection client = Connect(QStringLiteral("client-unused"));
    QVERIFY(client.isConnected());
    QVERIFY(!client.interface()->isServiceRegistered(kService).value());

    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    const QDBusMessage answer = client.call(call, QDBus::Block, 60000);
    QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
    const uint nPid = client.interface()->servicePid(kService).value();
    QVERIFY(nPid > 0);
    // The client stays on the bus: the instance must not wait for it to leave.
    QTRY_VERIFY_WITH_TIMEOUT(!client.interface()->isServiceRegistered(kService).value(), 40000);
    const QString strStat = QStringLiteral("/proc/%1/stat").arg(nPid);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(strStat) || ProcessState(strStat) == 'Z', 15000);
}

QTEST_GUILESS_MAIN(TestAutomation)
#include "tst_automation.moc"
