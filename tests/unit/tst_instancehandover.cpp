// The new start's side of the hand-over, in this process on a private bus: it reaches
// only an instance that runs now, and gives a silent one three seconds.
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include "platform/automation/InstanceHandover.h"
#include "platform/automation/TemplateServer.h"
#include "support/LumoTestMain.h"
#include "support/PrivateBus.h"
#include "support/StandInPrograms.h"
#include "support/TestHome.h"

class TestInstanceHandover : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void busNeverStartsAnInstance();
    void silentInstanceIsGivenThreeSeconds();

private:
    QString StandIn() const { return m_pHome->Path() + QStringLiteral("/lumo"); }

    std::unique_ptr<TestHome> m_pHome;
    std::unique_ptr<PrivateBus> m_pBus;
};

// The bus can start the program for the name (a normal start writes that entry); a
// recording stand-in takes the program's place there, so a start leaves its record.
void TestInstanceHandover::initTestCase()
{
    m_pHome = std::make_unique<TestHome>();
    QFile script(StandIn());
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(StandInPrograms::kRecordingScript);
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(QDir().mkpath(m_pHome->DataPath(QStringLiteral("dbus-1/services"))));
    QFile entry(m_pHome->DataPath(QStringLiteral("dbus-1/services/org.lumo.Browser.service")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[D-BUS Service]\nName=org.lumo.Browser\nExec=" + StandIn().toUtf8()
                + " -Embedding\n");
    entry.close();
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path());
    QVERIFY(m_pBus->Start());
    // Before the first use of the session bus, which reads the address once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_pBus->Address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestInstanceHandover::cleanupTestCase()
{
    m_pBus.reset();
    m_pHome.reset();
}

// A start that the bus made for the hand-over would run beside the one that is starting
// now: two instances.
void TestInstanceHandover::busNeverStartsAnInstance()
{
    QVERIFY(!CInstanceHandover::HandOver({QStringLiteral("http://127.0.0.1:9/")}));
    QVERIFY2(!QFile::exists(StandIn() + QStringLiteral(".args")),
             qPrintable(StandInPrograms::RecordedBy(StandIn()).join(QLatin1Char(' '))));
}

// An instance that holds the name but does not answer (this thread is blocked in the
// call, so the object below cannot) holds the new start three seconds, as the user is
// told, not more.
void TestInstanceHandover::silentInstanceIsGivenThreeSeconds()
{
    const QString strName = QStringLiteral("silent");
    QDBusConnection silent = QDBusConnection::connectToBus(m_pBus->Address(), strName);
    QVERIFY(silent.registerService(QString::fromLatin1(CTemplateServer::kServiceName)));
    QObject object;
    QVERIFY(silent.registerObject(QString::fromLatin1(CInstanceHandover::kInstancePath), &object));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!CInstanceHandover::HandOver({QStringLiteral("http://127.0.0.1:9/")}));
    const qint64 nElapsed = timer.elapsed();
    silent.unregisterObject(QString::fromLatin1(CInstanceHandover::kInstancePath));
    QDBusConnection::disconnectFromBus(strName);
    qInfo("the silent instance held the call for %lld ms", nElapsed);
    // The bus library's timeout runs on a coarse timer, which Qt may fire up to 5 % early.
    QVERIFY2(nElapsed >= 2800 && nElapsed < 4500, qPrintable(QString::number(nElapsed)));
}

LUMO_TEST_MAIN(TestInstanceHandover)
#include "tst_instancehandover.moc"
