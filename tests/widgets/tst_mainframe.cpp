/*
 * Brings up the main frame through a fixture and checks its style, toolbar, status bar, address
 * and window bands, Favorites menu and view toggles, and what happens when one step of its
 * creation fails. init makes a fresh fixture, and the test itself calls Load, so that registry
 * values or an injected fault can be put in place first. Load gives back the frame, or null when
 * creation fails, and m_pFrame borrows that pointer until cleanup drops the fixture. Checks that
 * depend on layout show the frame first and wait for the geometry to settle. The window list is
 * reached through the global theWindowTabCtrl, which the tests share.
 */
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QStyleOptionToolBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "frame_fixture.h"
#include "platform/framework/CommandManager.h"
#include "tabs/WindowTabCtrl.h"

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void styleAndIcon();
    void toolbarEntries();
    void toolbarButtonsShareOneSize();
    void toolbarCommandState();
    void statusBarPrompts();
    void statusBarIndicators();
    void bandsSideBySide();
    void gripperSizesAddressBox();
    void bandsWrapWhenNarrow_data();
    void bandsWrapWhenNarrow();
    void favoritesPopupEmptied_data();
    void favoritesPopupEmptied();
    void failureExits_data();
    void failureExits();
    void viewMenuToggles();

private:
    static void Hover(QWidget* pWidget, bool bEnter);
    static void DragGripper(QToolBar* pBand, int nDx);
    bool ShowAtWidth(int nWidth);
    std::unique_ptr<FrameFixture> m_pFixture;
    CMainFrame* m_pFrame = nullptr;
};

// The frame is not loaded here, because favoritesPopupEmptied writes its key and failureExits arms
// its fault before Load runs.
void TestMainFrame::init()
{
    m_pFixture = std::make_unique<FrameFixture>();
}

// m_pFrame is a plain pointer and would dangle once the fixture is gone, so it is cleared right
// after the reset.
void TestMainFrame::cleanup()
{
    m_pFixture.reset();
    m_pFrame = nullptr;
    // topLevelWidgets counts hidden windows too, so a frame that outlived its fixture adds to the
    // count even if its test did not show it.
    QVERIFY(QApplication::topLevelWidgets().size() <= 1);
}

// The events are sent straight to the widget, so the result does not depend on where the real
// pointer is. sendEvent returns after delivery, and callers can read the prompt on the next line.
void TestMainFrame::Hover(QWidget* pWidget, bool bEnter)
{
    // One point, the centre of the widget, is given in widget, window and screen coordinates, as
    // an enter event carries all three. A leave event carries no position.
    const QPointF pt = QRectF(pWidget->rect()).center();
    if (bEnter) {
        QEnterEvent event(pt, pWidget->mapTo(pWidget->window(), pt), pWidget->mapToGlobal(pt));
        QApplication::sendEvent(pWidget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(pWidget, &event);
    }
}

void TestMainFrame::styleAndIcon()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    QCOMPARE(m_pFrame->GetStyle(), DWORD(0x01CF8000));
    QVERIFY(m_pFrame->windowIcon().isNull());
    QVERIFY(m_pFrame->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("lumo:start"));
}

void TestMainFrame::toolbarEntries()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    CToolBar& bar = m_pFrame->ToolBar();
    // ids and labels run in parallel with the bar's entries. A 0 with an empty label is a
    // separator, so the 13 entries are 9 buttons and 4 separators.
    const QList<UINT> ids{32779, 32780, 0, 32781, 32782, 0, 32783, 32784, 32785, 0, 57607, 0, 32772};
    const QStringList labels{"后退", "前进", "", "停止", "更新", "", "主页", "搜索", "收藏", "", "打印", "", "字体"};
    QCOMPARE(bar.GetCount(), 13);
    QCOMPARE(m_pFrame->toolBarArea(&bar), Qt::TopToolBarArea);
    QVERIFY(bar.isMovable());
    QCOMPARE(bar.allowedAreas(), Qt::AllToolBarAreas);
    for (int i = 0; i < bar.GetCount(); ++i) {
        QCOMPARE(bar.GetItemID(i), ids.at(i));
        QToolButton* pButton = bar.GetButton(i);
        // Checked in both directions: a separator must have no button and a command must have one.
        // The skip below can therefore not hide a missing button.
        QCOMPARE(pButton == nullptr, ids.at(i) == 0);
        if (!pButton)
            continue;
        QCOMPARE(bar.GetButtonText(i), labels.at(i));
        QCOMPARE(pButton->toolTip(), labels.at(i));
        QCOMPARE(pButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(pButton->autoRaise());
        QVERIFY(!pButton->icon().pixmap(22, 20, QIcon::Normal).isNull());
        QVERIFY(!pButton->icon().pixmap(22, 20, QIcon::Active).isNull());
        // Entry 8 is 收藏 and entry 12 is 字体. These two carry a drop-down arrow beside the face,
        // which Qt calls MenuButtonPopup; the other buttons are plain. Moving an entry in the bar
        // means changing these positions, here and in toolbarCommandState.
        const bool bDropDown = i == 8 || i == 12;
        QCOMPARE(bar.GetButtonStyle(i), bDropDown ? TBSTYLE_DROPDOWN : TBSTYLE_BUTTON);
        QCOMPARE(pButton->popupMode() == QToolButton::MenuButtonPopup, bDropDown);
    }
    // Normal and hot images differ: grey and coloured strips, magenta see-through.
    const QImage normal = bar.GetButton(0)->icon().pixmap(22, 20, QIcon::Normal).toImage();
    const QImage hot = bar.GetButton(0)->icon().pixmap(22, 20, QIcon::Active).toImage();
    QVERIFY(normal != hot);
    QVERIFY(normal.hasAlphaChannel());
}

void TestMainFrame::toolbarButtonsShareOneSize()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    // Buttons get their final size from the bar's layout, which is applied when the frame is
    // shown.
    m_pFrame->show();
    CToolBar& bar = m_pFrame->ToolBar();
    const QSize first = bar.GetButton(0)->size();
    // The width is held to a range because the label under the icon is measured in whatever font
    // is at hand. The height must exceed 20, the icon's own height, or there would be no room for
    // the text.
    QVERIFY(first.width() >= 40 && first.width() <= 150);
    QVERIFY(first.height() > 20);
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (QToolButton* pButton = bar.GetButton(i))
            QCOMPARE(pButton->size(), first);
    }
    QCOMPARE(bar.iconSize(), QSize(22, 20));
}

// No browser window: the view's commands are off, the drop-down faces on.
void TestMainFrame::toolbarCommandState()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    // The update is asked for directly, since the test runs no event loop in which an idle pass
    // could do it.
    m_pFrame->Commands()->UpdateCommandUI();
    CToolBar& bar = m_pFrame->ToolBar();
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (QToolButton* pButton = bar.GetButton(i))
            QCOMPARE(pButton->isEnabled(), i == 8 || i == 12);
    }
}

void TestMainFrame::statusBarPrompts()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    m_pFrame->show();
    CStatusBar& status = m_pFrame->StatusBar();
    CToolBar& bar = m_pFrame->ToolBar();
    // QMainWindow makes a bar of its own when statusBar() is called and none was set, so the
    // addresses are compared: the frame must have been given this very bar.
    QCOMPARE(m_pFrame->statusBar(), &status);
    QCOMPARE(status.GetMessageText(), QStringLiteral("就绪"));
    Hover(bar.GetButton(10), true);
    QCOMPARE(status.GetMessageText(), QStringLiteral("打印活动文档"));
    Hover(bar.GetButton(10), false);
    QCOMPARE(status.GetMessageText(), QStringLiteral("就绪"));
    // Button 0 has no prompt of its own. While it is hovered the message is empty rather than 就绪,
    // and leaving it brings 就绪 back just as it does for the print button.
    Hover(bar.GetButton(0), true);
    QCOMPARE(status.GetMessageText(), QString());
    Hover(bar.GetButton(0), false);
    QCOMPARE(status.GetMessageText(), QStringLiteral("就绪"));
}

// The offscreen platform tells no keyboard state, so every indicator is blank.
void TestMainFrame::statusBarIndicators()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    m_pFrame->show();
    CStatusBar& status = m_pFrame->StatusBar();
    QCOMPARE(status.GetCount(), 4);
    // Pane 0 holds the message, so the loop starts at 1. The first entry of both lists only keeps
    // the indexes in step with the panes.
    const QList<UINT> ids{0, 59137, 59138, 59139};
    const QStringList texts{"", "大写", "数字", "滚动"};
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(status.GetItemID(i), ids.at(i));
        // A pane keeps its own text apart from what it shows: pane 1 still answers 大写 here while
        // its shown text is empty.
        QCOMPARE(status.GetPaneText(i), texts.at(i));
        QCOMPARE(status.GetShownText(i), QString());
    }
    QCOMPARE(status.GetShownText(0), QStringLiteral("就绪"));
    QTest::keyClick(m_pFrame, Qt::Key_CapsLock);
    QCOMPARE(status.GetShownText(1), QString());
}

void TestMainFrame::bandsSideBySide()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    m_pFrame->resize(1000, 700);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    CReBar& rebar = m_pFrame->ReBar();
    QCOMPARE(rebar.GetBandCount(), 2);
    QCOMPARE(rebar.GetBandText(0), QStringLiteral("地址:"));
    QCOMPARE(rebar.GetBandText(1), QStringLiteral("窗口列表:"));
    QCOMPARE(rebar.GetBandChild(0), &m_pFrame->AddressBox());
    QCOMPARE(rebar.GetBandChild(1), theWindowTabCtrl.Window());
    QToolBar* pAddress = rebar.GetBand(0);
    QToolBar* pWindows = rebar.GetBand(1);
    QVERIFY(pAddress->isMovable() && pWindows->isMovable());
    QCOMPARE(m_pFrame->toolBarArea(pAddress), Qt::TopToolBarArea);
    QCOMPARE(m_pFrame->toolBarArea(pWindows), Qt::TopToolBarArea);
    // A line of their own under the toolbar, side by side, the window list to the end.
    QVERIFY(m_pFrame->toolBarBreak(pAddress));
    // A break before the address band and none before the window list is how QMainWindow records
    // one shared row.
    QVERIFY(!m_pFrame->toolBarBreak(pWindows));
    // The first geometry check retries until the layout has been applied; those after it read the
    // settled result. bottom() is the last pixel row inside the toolbar, so the bands may touch it
    // but not lie higher.
    QTRY_VERIFY(pAddress->geometry().top() >= m_pFrame->ToolBar().geometry().bottom());
    QCOMPARE(pWindows->geometry().top(), pAddress->geometry().top());
    QVERIFY(pWindows->geometry().left() >= pAddress->geometry().right());
    QCOMPARE(pWindows->geometry().right(), m_pFrame->rect().right());
    QCOMPARE(m_pFrame->AddressBox().width(), 200);
    QVERIFY(m_pFrame->AddressBox().isVisible());
    QVERIFY(m_pFrame->AddressBox().isEditable());
    // The band also holds its label and gripper, so the tab strip is asked to take more than half
    // of the width, not all of it.
    QVERIFY(theWindowTabCtrl.Window()->width() > pWindows->width() / 2);
}

// A press on the band's gripper, a move with the button held, a release: as a user
// drags it along its row.
void TestMainFrame::DragGripper(QToolBar* pBand, int nDx)
{
    // The style is asked where the gripper lies instead of guessing an offset. It needs the
    // Movable feature and the horizontal state in the option to give the handle's rectangle for a
    // band in a row.
    QStyleOptionToolBar option;
    option.initFrom(pBand);
    option.features = QStyleOptionToolBar::Movable;
    option.state |= QStyle::State_Horizontal;
    const QPoint ptHandle = pBand->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, pBand).center();
    const QPoint ptGlobal = pBand->mapToGlobal(ptHandle);
    // The band itself moves during the drag, so points are kept in screen coordinates and turned
    // into band coordinates anew for each event. A local point worked out once would drift along
    // with the band.
    auto send = [pBand](QEvent::Type type, const QPoint& ptAt, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(pBand->mapFromGlobal(ptAt)), QPointF(ptAt), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(pBand, &event);
    };
    send(QEvent::MouseButtonPress, ptGlobal, Qt::LeftButton, Qt::LeftButton);
    // The way is covered in ten moves, as a hand would. Multiplying before dividing keeps the last
    // step exact: 250 gives 25, 50 and so on up to 250, and -500 ends at -500.
    const int nSteps = 10;
    for (int i = 1; i <= nSteps; ++i)
        send(QEvent::MouseMove, ptGlobal + QPoint(nDx * i / nSteps, 0), Qt::NoButton, Qt::LeftButton);
    // The release names the left button as the one that changed and reports none still held, where
    // the moves before it did the reverse.
    send(QEvent::MouseButtonRelease, ptGlobal + QPoint(nDx, 0), Qt::LeftButton, Qt::NoButton);
}

// Needs a loaded frame. The first call also shows it; later calls only resize. False means the
// window was not exposed, or did not reach exactly nWidth within 15 seconds, as when its minimum
// width is larger.
bool TestMainFrame::ShowAtWidth(int nWidth)
{
    m_pFrame->resize(nWidth, 700);
    if (!m_pFrame->isVisible()) {
        m_pFrame->show();
        if (!QTest::qWaitForWindowExposed(m_pFrame))
            return false;
    }
    return QTest::qWaitFor([&] { return m_pFrame->width() == nWidth; }, 15000);
}

// The address box fills its band: dragging the window list's gripper to the right widens
// the address band and the box with it, dragging it back narrows both, down to the width
// the box was made with and no further.
void TestMainFrame::gripperSizesAddressBox()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    QVERIFY(ShowAtWidth(1200));
    QToolBar* pAddress = m_pFrame->ReBar().GetBand(0);
    QToolBar* pWindows = m_pFrame->ReBar().GetBand(1);
    CComboBoxEx& box = m_pFrame->AddressBox();
    QTRY_COMPARE(box.width(), 200);
    // Taken only after the box has settled at 200, since the later checks measure growth and
    // shrinkage from this width.
    const int nBandBefore = pAddress->width();

    DragGripper(pWindows, 250);
    // A drag of 250 must widen the band by at least 200, which leaves 50 pixels of slack. The box
    // must grow by the same amount as the band: if the band gains 240, the box has to stand at
    // 440.
    QTRY_VERIFY(pAddress->width() >= nBandBefore + 200);
    QCOMPARE(pWindows->geometry().top(), pAddress->geometry().top());
    // No gap between the box and its band's end.
    QTRY_COMPARE(box.width() - 200, pAddress->width() - nBandBefore);
    QCOMPARE(pWindows->geometry().right(), m_pFrame->rect().right());

    // Dragged back further than the address band can give: it keeps the room for its
    // label and the box, and the box stays in it rather than behind the bar's extension.
    DragGripper(pWindows, -500);
    // The band returns to exactly its first width although the drag went 500 to the left, twice
    // the way it had gone right.
    QTRY_COMPARE(pAddress->width(), nBandBefore);
    QCOMPARE(box.width(), 200);
    QVERIFY(box.isVisible());
    QVERIFY(box.geometry().right() < pAddress->width());
}

void TestMainFrame::bandsWrapWhenNarrow_data()
{
    // widths are applied in turn, and twoRows describes the state after the last one. The two rows
    // with a pair of widths check that a wrap is undone, and made, on a frame already shown.
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("twoRows");
    QTest::newRow("wide") << QList<int>{1000} << false;
    QTest::newRow("narrow") << QList<int>{480} << true;
    QTest::newRow("room for one band only") << QList<int>{340} << true;
    QTest::newRow("narrow, then wide again") << QList<int>{480, 1000} << false;
    QTest::newRow("wide, then narrow") << QList<int>{1000, 480} << true;
}

// Side by side while the row is wide enough for both bands; otherwise the window list
// goes on to a row of its own, where its tabs keep at least the strip's made width.
void TestMainFrame::bandsWrapWhenNarrow()
{
    QFETCH(QList<int>, widths);
    QFETCH(bool, twoRows);
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    // Every width is reached before the next is asked for, so the frame really passes through the
    // state in between.
    for (int nWidth : std::as_const(widths))
        QVERIFY(ShowAtWidth(nWidth));
    // Opens one window so that the strip has a tab; the width check on tab 0 at the end needs it.
    m_pFrame->SendCommand(ID_FILE_NEW);
    QToolBar* pAddress = m_pFrame->ReBar().GetBand(0);
    QToolBar* pWindows = m_pFrame->ReBar().GetBand(1);
    QCOMPARE(m_pFrame->toolBarBreak(pWindows), twoRows);
    if (twoRows) {
        // The break is read at once, but positions follow with the next layout pass, so the first
        // position check of either branch retries.
        QTRY_VERIFY(pWindows->geometry().top() > pAddress->geometry().top());
        QCOMPARE(pWindows->geometry().left(), pAddress->geometry().left());
    } else {
        QTRY_COMPARE(pWindows->geometry().top(), pAddress->geometry().top());
        QVERIFY(pWindows->geometry().left() >= pAddress->geometry().right());
    }
    QTRY_VERIFY(theWindowTabCtrl.Window()->width() >= 200);
    QVERIFY(theWindowTabCtrl.Window()->isVisible());
    QVERIFY(m_pFrame->AddressBox().width() >= 200);
    // The tabs keep a width that shows them.
    QCOMPARE(theWindowTabCtrl.GetItemCount(), 1);
    QVERIFY(theWindowTabCtrl.Window()->tabRect(0).width() > 20);
}

void TestMainFrame::favoritesPopupEmptied_data()
{
    // The popup ends up empty in both rows; only the trace tells whether the folder was found.
    QTest::addColumn<bool>("keyThere");
    QTest::addColumn<QStringList>("trace");
    QTest::newRow("no shell-folders key") << false << QStringList{"Favorites folder not found"};
    QTest::newRow("shell-folders key") << true << QStringList();
}

void TestMainFrame::favoritesPopupEmptied()
{
    QFETCH(bool, keyThere);
    QFETCH(QStringList, trace);
    if (keyThere)
        QVERIFY(FrameFixture::WriteValues(kShellFoldersKey, {{"Favorites", "%HOME%/Favorites"}}));
    // Key and catcher both have to be there before Load, which looks for the folder and traces the
    // failure while it builds the frame.
    TraceCatcher catcher;
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    QCOMPARE(catcher.lines(), trace);
    QMenu* pFavorites = m_pFrame->GetMenuPopup(3);
    QVERIFY(pFavorites);
    QCOMPARE(pFavorites->title(), QStringLiteral("收藏(&A)"));
    QVERIFY(pFavorites->actions().isEmpty());
    // Everything after the Favorites step is there either way.
    QCOMPARE(m_pFrame->ReBar().GetBandCount(), 2);
    QVERIFY(theWindowTabCtrl.HasWindow());
}

void TestMainFrame::failureExits_data()
{
    // The expected traces also fix the order of creation. The Favorites step comes after toolbar
    // and status bar and before the rebar, so its line appears only in the last two rows. A fault
    // in the frame itself leaves no trace.
    QTest::addColumn<FaultPoint>("point");
    QTest::addColumn<QStringList>("trace");
    QTest::newRow("frame") << FaultPoint::FrameCreate << QStringList();
    QTest::newRow("toolbar") << FaultPoint::ToolBarCreate << QStringList{"Failed to create toolbar"};
    QTest::newRow("toolbar resource") << FaultPoint::ToolBarLoad << QStringList{"Failed to create toolbar"};
    QTest::newRow("status bar") << FaultPoint::StatusBarCreate << QStringList{"Failed to create status bar"};
    QTest::newRow("status panes") << FaultPoint::StatusBarIndicators
                                  << QStringList{"Failed to create status bar"};
    QTest::newRow("rebar") << FaultPoint::ReBarCreate
                           << QStringList{"Favorites folder not found", "Failed to create rebar"};
    QTest::newRow("combobox") << FaultPoint::ComboBoxCreate
                              << QStringList{"Favorites folder not found", "Failed to create combobox"};
}

void TestMainFrame::failureExits()
{
    QFETCH(FaultPoint, point);
    QFETCH(QStringList, trace);
    // The fault must be armed before Load, which then gives back null instead of a half-built
    // frame.
    CFaultInjection::Inject(point);
    TraceCatcher catcher;
    m_pFrame = m_pFixture->Load();
    QVERIFY(!m_pFrame);
    QCOMPARE(catcher.lines(), trace);
}

// Both toggles find their bar by number; the address box shares the status bar's number
// and is never what the toggle finds.
void TestMainFrame::viewMenuToggles()
{
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    // A child of a hidden window reports isVisible() false whatever its own state, so the toggles
    // can be told apart only on a shown frame.
    m_pFrame->show();
    QVERIFY(m_pFrame->StatusBar().isVisible());
    m_pFrame->SendCommand(ID_VIEW_STATUS_BAR);
    QVERIFY(!m_pFrame->StatusBar().isVisible());
    QVERIFY(m_pFrame->AddressBox().isVisible());
    m_pFrame->SendCommand(ID_VIEW_STATUS_BAR);
    QVERIFY(m_pFrame->StatusBar().isVisible());
    m_pFrame->SendCommand(ID_VIEW_TOOLBAR);
    QVERIFY(!m_pFrame->ToolBar().isVisible());
    QVERIFY(m_pFrame->AddressBox().isVisible());
    // Check marks are brought up to date by this call. By now the toolbar is hidden and the status
    // bar is back, so the two marks must differ.
    m_pFrame->Commands()->UpdateCommandUI();
    QVERIFY(!m_pFrame->Commands()->Action(ID_VIEW_TOOLBAR)->isChecked());
    QVERIFY(m_pFrame->Commands()->Action(ID_VIEW_STATUS_BAR)->isChecked());
}

LUMO_TEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
