/*
 * Clicks the drop-down arrows of toolbar entries 8 and 12 in a loaded main window and checks which
 * menu drops, where it appears and what choosing from it does. A new frame is loaded before each
 * test, and its Favorites popup is filled by hand with one item. The click runs the menu's own
 * event loop, so a timer started beforehand copies the menu's state from inside that loop and then
 * closes it. The tests compare the copy, because the menu may be deleted by then.
 */
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "frame_fixture.h"
#include "platform/framework/CommandManager.h"
#include "tabs/WindowTabCtrl.h"

namespace {
// What a dropped menu showed: where, and its items.
struct DroppedMenu {
    // Guarded, so it turns null when a menu loaded for a single press is deleted; the test of
    // entry 12 waits for that.
    QPointer<QMenu> pMenu;
    QPoint pos;
    QStringList texts;
    QList<bool> enabled;
    QList<bool> checked;
    // Compare these by address only: with entry 12 the actions can be gone together with their
    // menu.
    QList<QAction*> actions;
};
}  // namespace

class TestDropDownMenus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dropDown_data();
    void dropDown();
    void favoritesItemOpensWindow();
    void emptyFavoritesOpenEmpty();
    void faceDoesNothing();

private:
    enum Dock { Top, Left, Floating };
    void Place(Dock dock);
    // Presses the arrow of toolbar entry nIndex and records the menu that drops;
    // bChoose picks its first item instead of closing it.
    DroppedMenu PressArrow(int nIndex, bool bChoose = false, bool bFace = false);
    std::unique_ptr<FrameFixture> m_pFixture;
    // Obtained from the fixture, so it is valid only between init and cleanup.
    CMainFrame* m_pFrame = nullptr;
};

void TestDropDownMenus::init()
{
    m_pFixture = std::make_unique<FrameFixture>();
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    m_pFrame->resize(900, 600);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    // A filled Favorites popup, as the folder walk leaves it.
    m_pFrame->m_astrFavoriteURLs = QStringList{"127.0.0.1:9/favorite"};
    // Address n in the list belongs to command ID_FAVORITES_FIRST + n, so the one address set
    // above needs exactly this action.
    QAction* pItem = m_pFrame->Commands()->Action(ID_FAVORITES_FIRST);
    pItem->setText(QStringLiteral("收藏一"));
    m_pFrame->GetMenuPopup(3)->addAction(pItem);
    // What the idle pass would do before the user gets at the buttons.
    m_pFrame->Commands()->UpdateCommandUI();
}

void TestDropDownMenus::cleanup()
{
    m_pFixture.reset();
    m_pFrame = nullptr;
}

void TestDropDownMenus::Place(Dock dock)
{
    // Top has no branch of its own: the bar stays where loading put it.
    CToolBar& bar = m_pFrame->ToolBar();
    if (dock == Left)
        m_pFrame->addToolBar(Qt::LeftToolBarArea, &bar);
    else if (dock == Floating)
        bar.FloatAt(m_pFrame->mapToGlobal(QPoint(120, 160)));
    bar.show();
    QTRY_VERIFY(bar.isVisible());
    QCoreApplication::processEvents();
}

DroppedMenu TestDropDownMenus::PressArrow(int nIndex, bool bChoose, bool bFace)
{
    DroppedMenu dropped;
    QToolButton* pButton = m_pFrame->ToolBar().GetButton(nIndex);
    // The arrow's rectangle comes from the style, which splits the button into face and arrow only
    // when the option carries MenuButtonPopup.
    QStyleOptionToolButton option;
    option.initFrom(pButton);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect rcArrow = pButton->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                           QStyle::SC_ToolButtonMenu, pButton);
    const QPoint pt = bFace ? QPoint(4, pButton->height() / 2) : rcArrow.center();
    // Polls until the menu is up: the press runs the menu's loop, and the poll runs in it.
    QTimer poll;
    // Gives up at the 21st poll without a popup, after about 210 ms. The record then stays empty
    // with a null menu, which is what faceDoesNothing expects.
    int nPolls = 0;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu) {
            if (++nPolls > 20)
                poll.stop();
            return;
        }
        // Stopped before the menu is touched, so no later tick can record or close it again.
        poll.stop();
        dropped.pMenu = pMenu;
        dropped.pos = pMenu->pos();
        dropped.actions = pMenu->actions();
        for (QAction* pAction : std::as_const(dropped.actions)) {
            dropped.texts.append(pAction->text());
            dropped.enabled.append(pAction->isEnabled());
            dropped.checked.append(pAction->isChecked());
        }
        // Needs a menu with at least one item, and picks while the menu is still up.
        if (bChoose)
            dropped.actions.constFirst()->activate(QAction::Trigger);
        pMenu->close();
    });
    // Has to run before the click, which may not return until the menu has closed.
    poll.start(10);
    QTest::mouseClick(pButton, Qt::LeftButton, {}, pt);
    (void)QTest::qWaitFor([&poll] { return !poll.isActive(); }, 15000);
    return dropped;
}

void TestDropDownMenus::dropDown_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("dock");
    for (int dock : {Top, Left, Floating}) {
        const char* pszDock = dock == Top ? "top" : dock == Left ? "left" : "floating";
        QTest::addRow("font, %s", pszDock) << 12 << dock;
        QTest::addRow("favorites, %s", pszDock) << 8 << dock;
    }
}

void TestDropDownMenus::dropDown()
{
    QFETCH(int, entry);
    QFETCH(int, dock);
    Place(Dock(dock));
    CToolBar& bar = m_pFrame->ToolBar();
    const DroppedMenu dropped = PressArrow(entry);
    QVERIFY(!dropped.texts.isEmpty());
    const QRect rc = bar.GetButton(entry)->geometry();
    // One pixel of gap under the button: top 2 and height 22 give y = 25 in the bar's coordinates.
    QCOMPARE(dropped.pos, bar.mapToGlobal(QPoint(rc.left(), rc.top() + rc.height() + 1)));
    if (entry == 12) {
        QCOMPARE(dropped.texts, (QStringList{"最大", "较大", "中", "较小", "最小"}));
        // With no window open the five sizes are disabled, yet the middle one still carries its
        // tick.
        QCOMPARE(dropped.enabled, (QList<bool>{false, false, false, false, false}));
        QCOMPARE(dropped.checked, (QList<bool>{false, false, true, false, false}));
        // Each press loads its own copy and drops it afterwards.
        QTRY_VERIFY(dropped.pMenu.isNull());
    } else {
        // Entry 8 drops the menu bar's own popup and not a copy, so menu and actions match by
        // address.
        QCOMPARE(dropped.pMenu.data(), m_pFrame->GetMenuPopup(3));
        QCOMPARE(dropped.actions, m_pFrame->GetMenuPopup(3)->actions());
        QCOMPARE(dropped.enabled, QList<bool>{true});
    }
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 0);
}

void TestDropDownMenus::favoritesItemOpensWindow()
{
    const DroppedMenu dropped = PressArrow(8, true);
    QCOMPARE(dropped.texts, QStringList{"收藏一"});
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("127.0.0.1:9/favorite"));
    QCOMPARE(theWindowTabCtrl.Window()->tabText(0), QStringLiteral("127.0.0.1:9/favorite"));
    // Choosing a favorite leaves the address box as empty as it was.
    QCOMPARE(m_pFrame->AddressBox().GetWindowText(), QString());
}

// An empty Favorites folder: the arrow still drops the popup, with nothing to choose in
// it, and the popup has no items once it has closed.
void TestDropDownMenus::emptyFavoritesOpenEmpty()
{
    QMenu* pFavorites = m_pFrame->GetMenuPopup(3);
    pFavorites->clear();
    const DroppedMenu dropped = PressArrow(8);
    QCOMPARE(dropped.pMenu.data(), pFavorites);
    // Joining the texts tolerates a disabled entry without text while the popup is open; the check
    // of the actions below makes sure that none stays behind.
    QVERIFY(dropped.texts.join(QString()).isEmpty());
    QVERIFY(!dropped.enabled.contains(true));
    QVERIFY(pFavorites->actions().isEmpty());
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 0);
}

void TestDropDownMenus::faceDoesNothing()
{
    for (int nEntry : {8, 12}) {
        // Rules out a disabled button as the reason why no menu drops.
        QVERIFY(m_pFrame->ToolBar().GetButton(nEntry)->isEnabled());
        const DroppedMenu dropped = PressArrow(nEntry, false, true);
        QVERIFY(dropped.pMenu.isNull());
        QVERIFY(dropped.texts.isEmpty());
    }
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 0);
}

LUMO_TEST_MAIN(TestDropDownMenus)
#include "tst_dropdownmenus.moc"
