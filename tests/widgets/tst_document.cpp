#include <QAction>
#include <QBuffer>
#include <QMdiArea>
#include <QMenu>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "app/ChildFrm.h"
#include "app/Lumo.h"
#include "app/LumoDoc.h"
#include "frame/MainFrm.h"
#include "platform/framework/Archive.h"
#include "platform/framework/CommandManager.h"
#include "platform/framework/DocTemplate.h"
#include "platform/web/WebEngineSetup.h"
#include "support/ModalCatcher.h"
#include "support/TestHome.h"
#include "tabs/ViewManager.h"
#include "view/LumoView.h"

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newMakesOneOfEach();
    void firstWindowSizedAsLater();
    void ctrlNAddsOneWindow();
    void untitledUntilPageTitle();
    void newWindowSharesDocument();
    void mainCaption();
    void closingNeverAsks();
    void closeCommandClosesAllWindows();
    void childFrameHasNoMinimiseBox();
    void serializeMovesNoBytes();
    void commandEnabling_data();
    void commandEnabling();
    void windowMenuListsWindows();
    void printSetupTitled();

private:
    CMDIFrameWnd* MainWnd() const { return theApp.m_pMainWnd; }
    QList<QMdiSubWindow*> Frames() const { return MainWnd()->MDIClient()->subWindowList(); }
    CMultiDocTemplate* Template() const { return theApp.GetFirstDocTemplate(); }
    bool IsEnabled(UINT nID) const;
    std::unique_ptr<TestHome> m_pHome;
};

void TestDocument::init()
{
    m_pHome = std::make_unique<TestHome>();
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    QVERIFY(theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("StartAddress"),
                                      QStringLiteral("127.0.0.1:9/start")));
    QVERIFY(theApp.InitInstance());
    QCOMPARE(Frames().size(), 1);
}

void TestDocument::cleanup()
{
    theApp.ExitInstance();
    QCOMPARE(theViewManager.GetCount(), 0);
    QCOMPARE(theApp.LockCount(), 0);
    m_pHome.reset();
}

bool TestDocument::IsEnabled(UINT nID) const
{
    QAction* pAction = MainWnd()->Commands()->Action(nID);
    MainWnd()->Commands()->UpdateCommandUI();
    return pAction->isEnabled();
}

void TestDocument::newMakesOneOfEach()
{
    for (int nRound = 2; nRound <= 3; ++nRound) {
        QVERIFY(MainWnd()->SendCommand(ID_FILE_NEW));
        QCOMPARE(Template()->Documents().size(), nRound);
        QCOMPARE(Frames().size(), nRound);
        QCOMPARE(theViewManager.GetCount(), nRound);
        QCOMPARE(theApp.LockCount(), nRound);
    }
    // Each window is its own document with its own view.
    QSet<CDocument*> documents;
    for (QMdiSubWindow* pWindow : Frames())
        documents.insert(static_cast<CMDIChildWnd*>(pWindow)->GetActiveDocument());
    QCOMPARE(documents.size(), 3);
}

// The first window is made while the main window is still hidden and its area has no
// size; once the main window shows, it has the size of every window opened after it.
void TestDocument::firstWindowSizedAsLater()
{
    QVERIFY(QTest::qWaitForWindowExposed(MainWnd()));
    const QSize client = MainWnd()->MDIClient()->viewport()->size();
    QVERIFY(client.width() > 400 && client.height() > 300);
    QVERIFY(MainWnd()->SendCommand(ID_FILE_NEW));
    QVERIFY(MainWnd()->SendCommand(ID_FILE_NEW));
    QCOMPARE(Frames().size(), 3);
    const QSize later = Frames().at(1)->size();
    QCOMPARE(later, QSize(client.width() * 3 / 4, client.height() * 3 / 4));
    QCOMPARE(Frames().at(2)->size(), later);
    QCOMPARE(Frames().at(0)->size(), later);
    QCOMPARE(Frames().at(0)->pos(), QPoint(0, 0));
}

void TestDocument::ctrlNAddsOneWindow()
{
    MainWnd()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainWnd()));
    MainWnd()->Commands()->UpdateCommandUI();
    QVERIFY(MainWnd()->Commands()->Action(ID_FILE_NEW)->isEnabled());
    QTest::keyClick(MainWnd(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Frames().size(), 2);
    QCOMPARE(Template()->Documents().size(), 2);
}

void TestDocument::untitledUntilPageTitle()
{
    MainWnd()->SendCommand(ID_FILE_NEW);
    CDocument* pDoc = MainWnd()->GetActiveDocument();
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("无标题"));
    QCOMPARE(MainWnd()->MDIGetActive()->windowTitle(), QStringLiteral("无标题"));
}

void TestDocument::newWindowSharesDocument()
{
    CDocument* pDoc = MainWnd()->GetActiveDocument();
    pDoc->SetTitle(QStringLiteral("页面"));
    QCOMPARE(Frames().first()->windowTitle(), QStringLiteral("页面"));

    QVERIFY(MainWnd()->SendCommand(ID_WINDOW_NEW));
    QCOMPARE(Frames().size(), 2);
    QCOMPARE(Template()->Documents().size(), 1);
    QCOMPARE(pDoc->Views().size(), 2);
    QCOMPARE(Frames().at(0)->windowTitle(), QStringLiteral("页面:1"));
    QCOMPARE(Frames().at(1)->windowTitle(), QStringLiteral("页面:2"));
    // The new view loads the pending address, not the page of the first window.
    QCOMPARE(theViewManager.m_astrTitles, (QStringList{"127.0.0.1:9/start", "127.0.0.1:9/start"}));

    pDoc->SetTitle(QStringLiteral("另一页"));
    QCOMPARE(Frames().at(0)->windowTitle(), QStringLiteral("另一页:1"));
    QCOMPARE(Frames().at(1)->windowTitle(), QStringLiteral("另一页:2"));

    delete Frames().at(1);
    QCOMPARE(Frames().first()->windowTitle(), QStringLiteral("另一页"));
}

// The frame's own title is empty: the caption is " - " and the active document's title.
void TestDocument::mainCaption()
{
    QCOMPARE(static_cast<CMainFrame*>(MainWnd())->GetTitle(), QString());
    MainWnd()->GetActiveDocument()->SetTitle(QStringLiteral("首页"));
    QCOMPARE(MainWnd()->windowTitle(), QStringLiteral(" - 首页"));
    MainWnd()->SendCommand(ID_FILE_NEW);
    MainWnd()->GetActiveDocument()->SetTitle(QStringLiteral("第二页"));
    QCOMPARE(MainWnd()->windowTitle(), QStringLiteral(" - 第二页"));
    MainWnd()->MDIActivate(static_cast<CMDIChildWnd*>(Frames().first()));
    QCOMPARE(MainWnd()->windowTitle(), QStringLiteral(" - 首页"));
    // A maximised child window does not put its own title into the caption.
    MainWnd()->MDIMaximize(MainWnd()->MDIGetActive());
    QCOMPARE(MainWnd()->windowTitle(), QStringLiteral(" - 首页"));
    MainWnd()->GetActiveDocument()->SetTitle(QStringLiteral("新标题"));
    QCOMPARE(MainWnd()->windowTitle(), QStringLiteral(" - 新标题"));
    MainWnd()->MDIGetActive()->showNormal();
    QCOMPARE(MainWnd()->windowTitle(), QStringLiteral(" - 新标题"));
    theApp.CloseAllDocuments();
    QCOMPARE(MainWnd()->windowTitle(), QString());
}

void TestDocument::closingNeverAsks()
{
    ModalCatcher catcher;
    QVERIFY(Frames().first()->close());
    QTRY_COMPARE(Frames().size(), 0);
    QTRY_COMPARE(theApp.LockCount(), 0);
    QCOMPARE(Template()->Documents().size(), 0);
    QCOMPARE(theViewManager.GetCount(), 0);
    QVERIFY(catcher.m_titles.isEmpty());
    // The main window stays open and empty.
    QVERIFY(MainWnd()->isVisible());
}

void TestDocument::closeCommandClosesAllWindows()
{
    MainWnd()->SendCommand(ID_WINDOW_NEW);
    MainWnd()->SendCommand(ID_FILE_NEW);
    QCOMPARE(Frames().size(), 3);
    MainWnd()->MDIActivate(static_cast<CMDIChildWnd*>(Frames().first()));
    QVERIFY(MainWnd()->SendCommand(ID_FILE_CLOSE));
    QCOMPARE(Frames().size(), 1);
    QCOMPARE(Template()->Documents().size(), 1);
    QCOMPARE(theApp.LockCount(), 1);
}

void TestDocument::childFrameHasNoMinimiseBox()
{
    auto* pFrame = qobject_cast<CChildFrame*>(Frames().first());
    QVERIFY(pFrame);
    QCOMPARE(pFrame->GetStyle(), DWORD(0x50CD8000));
    const Qt::WindowFlags flags = pFrame->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    pFrame->showMaximized();
    QVERIFY(pFrame->isMaximized());
    pFrame->showNormal();
    pFrame->resize(400, 300);
    QCOMPARE(pFrame->size(), QSize(400, 300));
}

void TestDocument::serializeMovesNoBytes()
{
    CLumoDoc doc;
    QBuffer buffer;
    buffer.setData("held");
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    CArchive store(&buffer, CArchive::store);
    doc.Serialize(store);
    CArchive load(&buffer, CArchive::load);
    doc.Serialize(load);
    QCOMPARE(buffer.pos(), 0);
    QCOMPARE(buffer.data(), QByteArray("held"));
}

void TestDocument::commandEnabling_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<bool>("withoutWindow");

    const struct {
        const char* pszName;
        UINT nID;
        bool bWith;
        bool bWithout;
    } rows[] = {
        {"back", ID_GO_BACK, true, false},
        {"forward", ID_GO_FORWARD, true, false},
        {"home", ID_GO_START_PAGE, true, false},
        {"refresh", ID_VIEW_REFRESH, true, false},
        {"stop", ID_VIEW_STOP, true, false},
        {"search", ID_GO_SEARCH_THE_WEB, true, false},
        {"print", ID_FILE_PRINT, true, false},
        {"close", ID_FILE_CLOSE, true, false},
        {"save", ID_FILE_SAVE, true, false},
        {"save as", ID_FILE_SAVE_AS, true, false},
        {"window new", ID_WINDOW_NEW, true, false},
        {"cascade", ID_WINDOW_CASCADE, true, false},
        {"new", ID_FILE_NEW, true, true},
        {"open", ID_FILE_OPEN, true, true},
        {"print setup", ID_FILE_PRINT_SETUP, true, true},
        {"exit", ID_APP_EXIT, true, true},
        {"toolbar toggle", ID_VIEW_TOOLBAR, true, true},
        {"status bar toggle", ID_VIEW_STATUS_BAR, true, true},
        {"favorites button", ID_FAVORITES_DROPDOWN, true, true},
        {"font button", ID_FONT_DROPDOWN, true, true},
        {"recent files", ID_FILE_MRU_FILE1, false, false},
        {"undo", ID_EDIT_UNDO, false, false},
        {"cut", ID_EDIT_CUT, false, false},
        {"copy", ID_EDIT_COPY, false, false},
        {"paste", ID_EDIT_PASTE, false, false},
        {"select all", ID_EDIT_SELECT_ALL, false, false},
        {"address bar", ID_VIEW_ADDRESSBAR, false, false},
        {"source", ID_VIEW_SOURCE, false, false},
        // F6 and Shift+F6 go round the main window's parts, with or without a browser window.
        {"next pane", ID_NEXT_PANE, true, true},
        {"previous pane", ID_PREV_PANE, true, true},
        {"font largest", ID_VIEW_FONTS_LARGEST, false, false},
        {"font medium", ID_VIEW_FONTS_MEDIUM, false, false},
        {"font smallest", ID_VIEW_FONTS_SMALLEST, false, false},
    };
    for (const auto& row : rows)
        QTest::newRow(row.pszName) << uint(row.nID) << row.bWith << row.bWithout;
}

// Nothing is disabled by a list: a command is enabled exactly while some target on the
// route has a handler for it.
void TestDocument::commandEnabling()
{
    QFETCH(uint, id);
    QFETCH(bool, withWindow);
    QFETCH(bool, withoutWindow);
    QCOMPARE(IsEnabled(id), withWindow);
    theApp.CloseAllDocuments();
    QCOMPARE(Frames().size(), 0);
    QCOMPARE(IsEnabled(id), withoutWindow);
}

void TestDocument::windowMenuListsWindows()
{
    MainWnd()->GetActiveDocument()->SetTitle(QStringLiteral("甲"));
    MainWnd()->SendCommand(ID_FILE_NEW);
    MainWnd()->GetActiveDocument()->SetTitle(QStringLiteral("乙 & 丙"));
    QMenu* pWindowMenu = MainWnd()->GetMenuPopup(4);
    QVERIFY(pWindowMenu);
    QMetaObject::invokeMethod(pWindowMenu, "aboutToShow");
    QStringList texts;
    for (QAction* pAction : pWindowMenu->actions()) {
        if (!pAction->isSeparator())
            texts << pAction->text();
    }
    QCOMPARE(texts, (QStringList{"新建窗口(&N)", "层叠(&C)", "平铺(&T)", "排列图标(&A)", "&1 甲", "&2 乙 && 丙"}));
    QAction* pFirst = pWindowMenu->actions().at(pWindowMenu->actions().size() - 2);
    QVERIFY(!pFirst->isChecked());
    pFirst->trigger();
    QCOMPARE(MainWnd()->GetActiveDocument()->GetTitle(), QStringLiteral("甲"));
}

void TestDocument::printSetupTitled()
{
    ModalCatcher catcher;
    QVERIFY(MainWnd()->SendCommand(ID_FILE_PRINT_SETUP));
    QCOMPARE(catcher.m_titles, QStringList{QStringLiteral("打印设置")});
}

LUMO_TEST_MAIN(TestDocument)

#include "tst_document.moc"
