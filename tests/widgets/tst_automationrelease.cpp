// Documents made for an automation client close when the client leaves the bus, but a
// window cannot go while a dialog runs over it: their closing waits for the dialog.
// The server, the documents and the bus (a private one) are real; the client is a
// second connection of this process.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/automation/TemplateServer.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "support/LumoTestMain.h"
#include "support/TiedProcess.h"
#include "support/TraceCatcher.h"

namespace {
class CAutomatedDoc : public CDocument {
public:
    CAutomatedDoc() { EnableAutomation(); }
};
}  // namespace

class TestAutomationRelease : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void closesOnlyAfterDialog_data();
    void closesOnlyAfterDialog();

private:
    bool CreateDocumentAs(const QString& strClient);
    int DocumentCount() const { return int(m_pTemplate->Documents().size()); }

    QTemporaryDir m_dir;
    QProcess m_bus;
    QString m_strAddress;
    std::unique_ptr<CWinApp> m_pApp;
    std::unique_ptr<CTemplateServer> m_pServer;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

void TestAutomationRelease::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TieToTest(m_bus);
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                 QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus"))});
    QVERIFY(m_bus.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 30000);
    m_strAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    // The server's own connection is the session bus; it is made on first use.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_strAddress.toUtf8());

    m_pApp = std::make_unique<CWinApp>("Automation");
    m_pTemplate = CMultiDocTemplate::Create<CAutomatedDoc, CMDIChildWnd, CView>(IDR_LUMOTYPE);
    m_pApp->AddDocTemplate(m_pTemplate);
    auto* pFrame = new CMDIFrameWnd;
    QVERIFY(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    m_pApp->m_pMainWnd = pFrame;
    pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    m_pServer = std::make_unique<CTemplateServer>();
    m_pServer->ConnectTemplate("Lumo.Document", m_pTemplate, false);
    QVERIFY(CTemplateServer::RegisterAll());
}

void TestAutomationRelease::cleanupTestCase()
{
    if (m_pApp)
        m_pApp->ExitInstance();
    m_pServer.reset();
    m_pApp.reset();
    m_bus.kill();
    m_bus.waitForFinished(5000);
}

// The server answers on this thread, so the client's call must not block it.
bool TestAutomationRelease::CreateDocumentAs(const QString& strClient)
{
    QDBusConnection client = QDBusConnection::connectToBus(m_strAddress, strClient);
    if (!client.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(CTemplateServer::kServiceName),
                                                       QString::fromLatin1(CTemplateServer::kFactoryPath),
                                                       QStringLiteral("org.lumo.Browser.Factory"),
                                                       QStringLiteral("CreateObject"));
    QDBusPendingCall pending = client.asyncCall(call, 10000);
    return QTest::qWaitFor([&] { return pending.isFinished(); }, 10000) && !pending.isError();
}

void TestAutomationRelease::closesOnlyAfterDialog_data()
{
    QTest::addColumn<bool>("ownLoop");
    QTest::newRow("dialog with its own loop (a print dialog)") << true;
    QTest::newRow("dialog open over the window (a notice)") << false;
}

void TestAutomationRelease::closesOnlyAfterDialog()
{
    QFETCH(bool, ownLoop);
    const QString strClient = QStringLiteral("client-%1").arg(QTest::currentDataTag());
    QVERIFY(CreateDocumentAs(strClient));
    QCOMPARE(DocumentCount(), 1);

    TraceCatcher trace;
    QDialog dialog(m_pApp->m_pMainWnd);
    int nWhileDialog = -1;
    bool bLeft = false;
    // The client leaves while the dialog runs; the server hears of it (its trace says
    // so as it hears) and must keep the document until the dialog is gone.
    const auto leaveDuringDialog = [&] {
        QDBusConnection::disconnectFromBus(strClient);
        bLeft = QTest::qWaitFor([&] { return !trace.lines().filter(QStringLiteral("left: closing its documents")).isEmpty(); }, 10000);
        nWhileDialog = DocumentCount();
        dialog.reject();
    };
    if (ownLoop) {
        QTimer::singleShot(0, &dialog, leaveDuringDialog);
        dialog.exec();
    } else {
        dialog.open();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        leaveDuringDialog();
    }
    QVERIFY(bLeft);
    QCOMPARE(nWhileDialog, 1);
    QTRY_COMPARE(DocumentCount(), 0);
}

LUMO_TEST_MAIN(TestAutomationRelease)
#include "tst_automationrelease.moc"
