// The activation entry that a normal start writes must start the program for a client
// wherever the program lies: the bus reads the path from the entry's Exec line, so
// folders with spaces, quotes, apostrophes or backslashes must survive its quoting.
// Each case puts the real binary in such a folder, starts it once as a user would, then
// lets a client on the test's private bus have the bus start it.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

#include "platform/automation/TemplateServer.h"
#include "support/PrivateBus.h"
#include "support/TestHome.h"
#include "support/TiedProcess.h"

class TestActivationEntry : public QObject {
    Q_OBJECT
private slots:
    void awkwardFolders_data();
    void awkwardFolders();
};

void TestActivationEntry::awkwardFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("space") << "my programs";
    QTest::newRow("double quote") << "say \"hi\"";
    QTest::newRow("apostrophe") << "o'neil";
    QTest::newRow("backslash") << "back\\slash";
    QTest::newRow("dollar and backtick") << "$HOME`id`";
    QTest::newRow("percent") << "100%s";
    QTest::newRow("all at once") << "a 'b' \"c\" \\d $e";
}

void TestActivationEntry::awkwardFolders()
{
    QFETCH(QString, folder);
    TestHome home;
    const QString strFolder = home.Path() + QStringLiteral("/") + folder;
    QVERIFY(QDir().mkpath(strFolder));
    const QString strBinary = strFolder + QStringLiteral("/lumo");
    // A link would be resolved to the build folder; a hard link or copy keeps the path.
    if (::link(QFile::encodeName(qEnvironmentVariable("LUMO_BINARY")).constData(), QFile::encodeName(strBinary).constData()) != 0)
        QVERIFY(QFile::copy(qEnvironmentVariable("LUMO_BINARY"), strBinary));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LUMO_SMOKE"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--proxy-server=http://127.0.0.1:9"));
    PrivateBus bus(home.Path());
    QVERIFY(bus.Start(env));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());

    // A user's start writes the entry (and ends through File, Exit).
    QProcess start;
    QProcessEnvironment startEnv = env;
    startEnv.insert(QStringLiteral("LUMO_SMOKE"), QStringLiteral("1"));
    start.setProcessEnvironment(startEnv);
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    TieToTest(start);
    start.start(strBinary, {});
    QVERIFY(start.waitForFinished(60000));
    QCOMPARE(start.exitCode(), 0);
    QFile entry(home.DataPath(QStringLiteral("dbus-1/services/org.lumo.Browser.service")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();

    const QString strService = QString::fromLatin1(CTemplateServer::kServiceName);
    uint nPid = 0;
    const QString strClient = QStringLiteral("activation-client-") + QString::fromLatin1(QTest::currentDataTag());
    struct Disconnect {
        QString strName;
        ~Disconnect() { QDBusConnection::disconnectFromBus(strName); }
    } disconnect {strClient};
    {
        QDBusConnection client = QDBusConnection::connectToBus(bus.Address(), strClient);
        QVERIFY(client.isConnected());
        QVERIFY(!client.interface()->isServiceRegistered(strService).value());
        QDBusInterface factory(strService, QString::fromLatin1(CTemplateServer::kFactoryPath),
                               QStringLiteral("org.lumo.Browser.Factory"), client);
        factory.setTimeout(60000);
        const QDBusReply<QDBusObjectPath> reply = factory.call(QStringLiteral("CreateObject"));
        QVERIFY2(reply.isValid(), qPrintable(reply.error().message() + QStringLiteral("; entry: ") + QString::fromUtf8(text)));
        nPid = client.interface()->servicePid(strService).value();
        QVERIFY(nPid != 0);
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(nPid)).symLinkTarget(), strBinary);
    }
    // The client's leaving releases its document, and the instance started for it ends.
    QDBusConnection::disconnectFromBus(strClient);
    const QString strProc = QStringLiteral("/proc/%1/exe").arg(nPid);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strProc).symLinkTarget() != strBinary, 30000);
}

QTEST_GUILESS_MAIN(TestActivationEntry)
#include "tst_activationentry.moc"
