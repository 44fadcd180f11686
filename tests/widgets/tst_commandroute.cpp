// The route a command takes through the framework's own targets: the current window's
// view, that view's document, its child frame, the main frame, then the application.
// Each level here is a real target with a table of its own, and every probe command is
// handled by the levels its number names, so the table below shows who wins.
#include <QLineEdit>
#include <QMdiArea>
#include <QToolBar>
#include <QtTest>
#include <utility>

#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "support/LumoTestMain.h"

namespace {
enum Level : UINT { kView = 1, kDocument = 2, kChildFrame = 4, kMainFrame = 8, kApp = 16 };
constexpr UINT kAllLevels = kView | kDocument | kChildFrame | kMainFrame | kApp;
// Probe command kFirstProbe + n is in the table of every level whose bit n has.
constexpr UINT kFirstProbe = 42000;

struct RouteLog {
    QStringList handled;
    QStringList updated;
    const CCmdTarget* pHandler = nullptr;
};
RouteLog g_log;

template <class TBase>
class CProbe : public TBase {
public:
    template <class... Args>
    CProbe(const char* pszLevel, UINT nLevel, Args&&... args)
        : TBase(std::forward<Args>(args)...), m_strLevel(QString::fromLatin1(pszLevel))
    {
        for (UINT nLevels = 1; nLevels <= kAllLevels; ++nLevels) {
            if (!(nLevels & nLevel))
                continue;
            this->OnCommandRange(kFirstProbe + nLevels, kFirstProbe + nLevels, &CProbe::OnProbe);
            this->OnUpdateCommandUI(kFirstProbe + nLevels, &CProbe::OnUpdateProbe);
        }
    }

private:
    void OnProbe(UINT)
    {
        g_log.handled << m_strLevel;
        g_log.pHandler = this;
    }
    void OnUpdateProbe(CCmdUI* pCmdUI)
    {
        g_log.updated << m_strLevel;
        pCmdUI->SetCheck(1);
    }

    QString m_strLevel;
};

class CRouteView : public CProbe<CView> {
public:
    CRouteView() : CProbe("view", kView) {}
};
class CRouteDoc : public CProbe<CDocument> {
public:
    CRouteDoc() : CProbe("document", kDocument) {}
};
class CRouteChild : public CProbe<CMDIChildWnd> {
public:
    CRouteChild() : CProbe("child frame", kChildFrame) {}
};
class CRouteMain : public CProbe<CMDIFrameWnd> {
public:
    CRouteMain() : CProbe("main frame", kMainFrame) {}
};
class CRouteApp : public CProbe<CWinApp> {
public:
    CRouteApp() : CProbe("application", kApp, "Route") {}
};
}  // namespace

class TestCommandRoute : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void whoHandles_data();
    void whoHandles();
    void withoutChildWindows();
    void currentWindowWhileFocusIsOutside();

private:
    CRouteMain* MainWnd() const { return static_cast<CRouteMain*>(m_pApp->m_pMainWnd); }
    CDocument* NewDocument() { return m_pApp->GetFirstDocTemplate()->OpenDocumentFile(QString()); }

    std::unique_ptr<CRouteApp> m_pApp;
};

void TestCommandRoute::init()
{
    g_log = RouteLog();
    m_pApp = std::make_unique<CRouteApp>();
    m_pApp->AddDocTemplate(CMultiDocTemplate::Create<CRouteDoc, CRouteChild, CRouteView>(IDR_LUMOTYPE));
    auto* pFrame = new CRouteMain;
    QVERIFY(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    m_pApp->m_pMainWnd = pFrame;
    pFrame->resize(800, 600);
    pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
}

void TestCommandRoute::cleanup()
{
    m_pApp->ExitInstance();
    m_pApp.reset();
}

void TestCommandRoute::whoHandles_data()
{
    QTest::addColumn<UINT>("levels");
    QTest::addColumn<QString>("handler");
    // Every level is reached when it alone has the command.
    QTest::newRow("view alone") << UINT(kView) << QStringLiteral("view");
    QTest::newRow("document alone") << UINT(kDocument) << QStringLiteral("document");
    QTest::newRow("child frame alone") << UINT(kChildFrame) << QStringLiteral("child frame");
    QTest::newRow("main frame alone") << UINT(kMainFrame) << QStringLiteral("main frame");
    QTest::newRow("application alone") << UINT(kApp) << QStringLiteral("application");
    // Each level comes before the next one.
    QTest::newRow("view before document") << UINT(kView | kDocument) << QStringLiteral("view");
    QTest::newRow("document before child frame") << UINT(kDocument | kChildFrame) << QStringLiteral("document");
    QTest::newRow("child frame before main frame") << UINT(kChildFrame | kMainFrame) << QStringLiteral("child frame");
    QTest::newRow("main frame before application") << UINT(kMainFrame | kApp) << QStringLiteral("main frame");
    // And before all that come after it.
    QTest::newRow("everyone") << kAllLevels << QStringLiteral("view");
    QTest::newRow("all but the view") << UINT(kAllLevels & ~kView) << QStringLiteral("document");
    QTest::newRow("view before main frame") << UINT(kView | kMainFrame) << QStringLiteral("view");
    QTest::newRow("document before application") << UINT(kDocument | kApp) << QStringLiteral("document");
    QTest::newRow("child frame before application") << UINT(kChildFrame | kApp) << QStringLiteral("child frame");
    QTest::newRow("nobody") << UINT(0) << QString();
}

void TestCommandRoute::whoHandles()
{
    QFETCH(UINT, levels);
    QFETCH(QString, handler);
    QVERIFY(NewDocument());
    const QStringList expected = handler.isEmpty() ? QStringList() : QStringList{handler};

    // Refreshing the menus asks the same targets in the same order, and runs nothing.
    CCmdUI ui(kFirstProbe + levels);
    QCOMPARE(MainWnd()->OnCmdMsg(kFirstProbe + levels, &ui), !handler.isEmpty());
    QCOMPARE(g_log.updated, expected);
    QCOMPARE(g_log.handled, QStringList());

    QCOMPARE(MainWnd()->SendCommand(kFirstProbe + levels), !handler.isEmpty());
    QCOMPARE(g_log.handled, expected);
}

// With no window open the route starts at the main frame.
void TestCommandRoute::withoutChildWindows()
{
    QVERIFY(MainWnd()->SendCommand(kFirstProbe + kAllLevels));
    QCOMPARE(g_log.handled, QStringList{QStringLiteral("main frame")});
    QVERIFY(MainWnd()->SendCommand(kFirstProbe + (kView | kDocument | kApp)));
    QCOMPARE(g_log.handled, (QStringList{QStringLiteral("main frame"), QStringLiteral("application")}));
    QVERIFY(!MainWnd()->SendCommand(kFirstProbe + (kView | kDocument | kChildFrame)));
}

// While the program is in the background (the user typed in the address box, then went
// to another program) the area has no active window; the menus, the toolbar and every
// command still go to the window the user works with: the area's current one.
void TestCommandRoute::currentWindowWhileFocusIsOutside()
{
    auto* pBox = new QLineEdit;
    MainWnd()->addToolBar(QStringLiteral("Address"))->addWidget(pBox);
    CDocument* pFirst = NewDocument();
    CDocument* pSecond = NewDocument();
    QVERIFY(pFirst && pSecond);
    CMDIChildWnd* pFirstFrame = pFirst->Frames().value(0);
    QVERIFY(pFirstFrame);
    MainWnd()->MDIActivate(pFirstFrame);
    MainWnd()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainWnd()));
    pBox->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(pBox->hasFocus());
    // What the desktop does when the user moves to another program: another window
    // takes the activation. The offscreen platform has no other programs, so a window
    // of the test's own stands in for one.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!MainWnd()->isActiveWindow());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QCOMPARE(MainWnd()->MDIClient()->activeSubWindow(), nullptr);
    QCOMPARE(MainWnd()->MDIClient()->currentSubWindow(), pFirstFrame);

    QCOMPARE(MainWnd()->MDIGetActive(), pFirstFrame);
    QCOMPARE(MainWnd()->GetActiveDocument(), pFirst);
    QVERIFY(MainWnd()->SendCommand(kFirstProbe + kView));
    QCOMPARE(g_log.pHandler, pFirstFrame->GetActiveView());
    QVERIFY(MainWnd()->SendCommand(kFirstProbe + kDocument));
    QCOMPARE(g_log.pHandler, pFirst);
}

LUMO_TEST_MAIN(TestCommandRoute)
#include "tst_commandroute.moc"
