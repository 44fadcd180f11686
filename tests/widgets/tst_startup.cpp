#include <QAction>
#include <QMdiArea>
#include <QtTest>
#include <sys/stat.h>

#include "support/LumoTestMain.h"
#include "app/Lumo.h"
#include "frame/MainFrm.h"
#include "platform/framework/CommandManager.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "text/FaultInjection.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/automation/TemplateServer.h"
#include "platform/web/WebEngineSetup.h"
#include "registry/RegistryKey.h"
#include "res/StringTable.h"
#include "support/ModalCatcher.h"
#include "support/TestHome.h"
#include "tabs/ViewManager.h"
#include "view/LumoView.h"

#include <optional>

// A row that injects no fault leaves it empty.
using OptionalFault = std::optional<FaultPoint>;
Q_DECLARE_METATYPE(OptionalFault)

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failureExits_data();
    void failureExits();
    void noArguments();
    void existingFileOpensAsDocument();
    void printRequestsRefused_data();
    void printRequestsRefused();
    void unregisterEndsStartup();
    void automationSwitches_data();
    void automationSwitches();
    void settingsUnderFrameworkKey();

private:
    int ChildWindowCount() const;
    std::unique_ptr<TestHome> m_pHome;
};

void TestStartup::init()
{
    m_pHome = std::make_unique<TestHome>();
    // A start address that answers at once without the internet.
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    QVERIFY(theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("StartAddress"),
                                      QStringLiteral("127.0.0.1:9/start")));
}

void TestStartup::cleanup()
{
    CFaultInjection::Clear();
    theApp.SetUserCtrl(true);
    theApp.ExitInstance();
    theApp.m_arguments.clear();
    QCOMPARE(theViewManager.GetCount(), 0);
    QCOMPARE(theApp.LockCount(), 0);
    m_pHome.reset();
}

int TestStartup::ChildWindowCount() const
{
    CMDIFrameWnd* pMainWnd = theApp.m_pMainWnd;
    return pMainWnd && pMainWnd->MDIClient() ? int(pMainWnd->MDIClient()->subWindowList().size()) : 0;
}

void TestStartup::failureExits_data()
{
    QTest::addColumn<OptionalFault>("fault");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("mainWindowMade");

    QTest::newRow("socket layer") << OptionalFault(FaultPoint::Sockets) << QStringList()
                                  << QStringList{ResourceString(104)} << false;
    QTest::newRow("component layer") << OptionalFault(FaultPoint::Ole) << QStringList()
                                     << QStringList{ResourceString(100)} << false;
    QTest::newRow("main window") << OptionalFault(FaultPoint::FrameCreate) << QStringList() << QStringList() << false;
    QTest::newRow("missing file") << OptionalFault() << QStringList{"/nonexistent/lumo/page.html"}
                                  << QStringList{"*"} << true;
    // A pipe would block the opening until someone writes to it.
    QTest::newRow("named pipe") << OptionalFault() << QStringList{"<pipe>"} << QStringList{"*"} << true;
}

// Each exit ends start-up with its own answer: the two layer failures with their
// message, the main window's silently, a failing shell command without ever showing the
// main window.
void TestStartup::failureExits()
{
    QFETCH(OptionalFault, fault);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, messages);
    QFETCH(bool, mainWindowMade);

    if (fault)
        CFaultInjection::Inject(*fault);
    if (arguments == QStringList{"<pipe>"}) {
        arguments = QStringList{m_pHome->Path() + QStringLiteral("/pipe")};
        QCOMPARE(::mkfifo(QFile::encodeName(arguments.first()).constData(), 0600), 0);
    }
    theApp.m_arguments = arguments;
    ModalCatcher catcher;
    QVERIFY(!theApp.InitInstance());

    if (messages == QStringList{"*"}) {
        QCOMPARE(catcher.m_texts.size(), 1);
        QVERIFY2(catcher.m_texts.first().contains(arguments.first()), qPrintable(catcher.m_texts.first()));
    } else {
        QCOMPARE(catcher.m_texts, messages);
    }
    for (const QString& strTitle : std::as_const(catcher.m_titles))
        QCOMPARE(strTitle, QStringLiteral("Lumo"));
    QCOMPARE(theApp.m_pMainWnd != nullptr, mainWindowMade);
    if (theApp.m_pMainWnd) {
        QVERIFY(!theApp.m_pMainWnd->isVisible());
        QCOMPARE(ChildWindowCount(), 0);
    }
    // A layer failure ends start-up before anything else is set up.
    if (fault == FaultPoint::Sockets || fault == FaultPoint::Ole)
        QVERIFY(!theApp.GetFirstDocTemplate());
    QVERIFY(!QFile::exists(CTemplateServer::ActivationFilePath()) || mainWindowMade);
    QCOMPARE(theApp.StartupExitCode(), 1);
}

void TestStartup::noArguments()
{
    ModalCatcher catcher;
    // The tests run without a session bus: the program starts all the same.
    QTest::ignoreMessage(QtDebugMsg, "Automation unavailable: no session bus");
    QVERIFY(theApp.InitInstance());
    CMDIFrameWnd* pMainWnd = theApp.m_pMainWnd;
    QVERIFY(pMainWnd);
    QVERIFY(pMainWnd->isVisible());
    QVERIFY(pMainWnd->windowState() & Qt::WindowMaximized);
    QCOMPARE(ChildWindowCount(), 1);
    QCOMPARE(theViewManager.GetCount(), 1);
    QCOMPARE(theViewManager.m_astrTitles, QStringList{"127.0.0.1:9/start"});
    QVERIFY(catcher.m_texts.isEmpty());

    // The activation entry lets a client's bus start this program for it.
    QFile entry(CTemplateServer::ActivationFilePath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray content = entry.readAll();
    QVERIFY(content.contains("Name=org.lumo.Browser\n"));
    QVERIFY(content.contains(" -Automation\n"));
}

// The file is the document and the page: one window, named by the file until the
// page's title comes, its tab by the file's path.
void TestStartup::existingFileOpensAsDocument()
{
    const QString strPath = m_pHome->Path() + QStringLiteral("/saved page.html");
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<title>read</title>");
    file.close();

    theApp.m_arguments = QStringList{strPath};
    QVERIFY(theApp.InitInstance());
    QCOMPARE(ChildWindowCount(), 1);
    CDocument* pDoc = theApp.m_pMainWnd->GetActiveDocument();
    QVERIFY(pDoc);
    QCOMPARE(pDoc->GetPathName(), QFileInfo(strPath).absoluteFilePath());
    auto* pView = qobject_cast<CLumoView*>(theApp.m_pMainWnd->MDIGetActive()->GetActiveView());
    QVERIFY(pView);
    QCOMPARE(theViewManager.m_astrTitles, QStringList{QFileInfo(strPath).absoluteFilePath()});
    QTRY_COMPARE(pView->GetLocationURL(), QUrl::fromLocalFile(strPath).toString());
    QTRY_COMPARE(pDoc->GetTitle(), QStringLiteral("read"));
}

void TestStartup::printRequestsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("print") << QStringList{"-p", "<file>"};
    QTest::newRow("print to") << QStringList{"-pt", "<file>", "Office printer"};
}

// Printing from the command line is refused with a message naming the file, before the
// file is opened: no window comes up that was asked to print and never did.
void TestStartup::printRequestsRefused()
{
    QFETCH(QStringList, arguments);
    const QString strPath = m_pHome->Path() + QStringLiteral("/to print.html");
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<title>to print</title>");
    file.close();
    arguments.replace(arguments.indexOf(QStringLiteral("<file>")), strPath);

    theApp.m_arguments = arguments;
    ModalCatcher catcher;
    QVERIFY(!theApp.InitInstance());
    QCOMPARE(catcher.m_texts, QStringList{ResourceString(IDS_PRINT_FROM_COMMAND_LINE).arg(strPath)});
    QCOMPARE(catcher.m_titles, QStringList{"Lumo"});
    QVERIFY(theApp.m_pMainWnd);
    QVERIFY(!theApp.m_pMainWnd->isVisible());
    QCOMPARE(ChildWindowCount(), 0);
    QCOMPARE(theViewManager.GetCount(), 0);
    QCOMPARE(theApp.StartupExitCode(), 1);
}

// Unregistering removes the activation entry and ends start-up without a window, and
// without calling that a failure.
void TestStartup::unregisterEndsStartup()
{
    QVERIFY(theApp.InitInstance());
    QVERIFY(QFile::exists(CTemplateServer::ActivationFilePath()));
    theApp.ExitInstance();

    theApp.m_arguments = QStringList{"-Unregister"};
    ModalCatcher catcher;
    QVERIFY(!theApp.InitInstance());
    QVERIFY(!QFile::exists(CTemplateServer::ActivationFilePath()));
    QVERIFY(catcher.m_texts.isEmpty());
    QVERIFY(!theApp.m_pMainWnd->isVisible());
    QCOMPARE(ChildWindowCount(), 0);
    QCOMPARE(theApp.StartupExitCode(), 0);
}

void TestStartup::automationSwitches_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("embedding") << "-Embedding";
    QTest::newRow("automation") << "-Automation";
}

// Started for a client: no window, no document, no refresh of the activation entry.
void TestStartup::automationSwitches()
{
    QFETCH(QString, argument);
    theApp.m_arguments = QStringList{argument};
    QVERIFY(theApp.InitInstance());
    QVERIFY(theApp.m_pMainWnd);
    QVERIFY(!theApp.m_pMainWnd->isVisible());
    QCOMPARE(ChildWindowCount(), 0);
    QCOMPARE(theViewManager.GetCount(), 0);
    QVERIFY(!QFile::exists(CTemplateServer::ActivationFilePath()));
    QVERIFY(!theApp.UserCtrl());
}

// Settings sit under the framework's key, then the title; no recent-file list is ever
// written, and its menu entry never enables.
void TestStartup::settingsUnderFrameworkKey()
{
    QVERIFY(theApp.InitInstance());
    QCOMPARE(theApp.ProfileKeyPath(QStringLiteral("Settings")),
             QStringLiteral("Software\\Local AppWizard-Generated Applications\\Lumo\\Settings"));
    QCOMPARE(theApp.RecentFileCount(), 0u);
    CRegistryKey key;
    QVERIFY(key.Open(HKEY_CURRENT_USER, "Software\\Local AppWizard-Generated Applications\\Lumo\\Settings"));
    QFile store(m_pHome->ConfigPath(QStringLiteral("lumo/HKEY_CURRENT_USER.reg")));
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray content = store.readAll();
    QVERIFY(!content.contains("Recent File List"));
    theApp.m_pMainWnd->Commands()->UpdateCommandUI();
    QVERIFY(!theApp.m_pMainWnd->Commands()->Action(ID_FILE_MRU_FILE1)->isEnabled());
}

LUMO_TEST_MAIN(TestStartup)

#include "tst_startup.moc"
