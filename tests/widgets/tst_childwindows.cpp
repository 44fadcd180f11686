// Where the browser windows go: each new one on the next step of the staircase at three
// quarters of the area; Window, Cascade puts them all back on the staircase at that same
// size (the area's own cascade would shrink them to their size hint), and Window, Tile
// shares the area out among them.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "frame_fixture.h"
#include "platform/framework/ChildPlacement.h"
#include "support/LumoTestMain.h"

class TestChildWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newWindowsOnTheStaircase();
    void madeBeforeShowFollowTheArea();
    void arrange_data();
    void arrange();

private:
    QList<QMdiSubWindow*> Windows() const { return m_pFrame->MDIClient()->subWindowList(); }
    QSize Client() const { return m_pFrame->MDIClient()->viewport()->size(); }
    int Step() const
    {
        QMdiSubWindow* pChild = Windows().value(0);
        return pChild->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, pChild) + 4;
    }

    std::unique_ptr<FrameFixture> m_pFixture;
    CMainFrame* m_pFrame = nullptr;
};

void TestChildWindows::init()
{
    m_pFixture = std::make_unique<FrameFixture>();
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    m_pFrame->resize(1200, 900);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
}

void TestChildWindows::cleanup()
{
    m_pFixture.reset();
    m_pFrame = nullptr;
    QVERIFY(QApplication::topLevelWidgets().size() <= 1);
}

void TestChildWindows::newWindowsOnTheStaircase()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_pFrame->SendCommand(ID_FILE_NEW));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Windows().at(i)->geometry(), ChildPlacement(Client(), Step(), i));
}

// Windows made while the main window is hidden (at start-up, for an automation client)
// get the size of the area it shows with; one the user moved meanwhile stays put, and
// once a window is made in the shown area the earlier ones no longer follow it.
void TestChildWindows::madeBeforeShowFollowTheArea()
{
    m_pFrame->hide();
    m_pFrame->resize(700, 500);
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_pFrame->SendCommand(ID_FILE_NEW));
    const QRect moved(30, 40, 333, 222);
    Windows().at(1)->setGeometry(moved);
    m_pFrame->resize(1300, 950);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    QTRY_COMPARE(Windows().at(0)->geometry(), ChildPlacement(Client(), Step(), 0));
    QCOMPARE(Windows().at(2)->geometry(), ChildPlacement(Client(), Step(), 2));
    QCOMPARE(Windows().at(1)->geometry(), moved);

    QVERIFY(m_pFrame->SendCommand(ID_FILE_NEW));
    QCOMPARE(Windows().at(3)->geometry(), ChildPlacement(Client(), Step(), 3));
    const QRect first = Windows().at(0)->geometry();
    const QSize before = Client();
    m_pFrame->resize(1100, 700);
    QTRY_VERIFY(Client() != before);
    QCOMPARE(Windows().at(0)->geometry(), first);
}

void TestChildWindows::arrange_data()
{
    QTest::addColumn<UINT>("command");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("cascade, one window") << UINT(ID_WINDOW_CASCADE) << 1 << false;
    QTest::newRow("cascade, three windows") << UINT(ID_WINDOW_CASCADE) << 3 << false;
    // More windows than the staircase has steps: it wraps to the top left.
    QTest::newRow("cascade, more than the steps") << UINT(ID_WINDOW_CASCADE) << 12 << false;
    QTest::newRow("cascade, from maximised") << UINT(ID_WINDOW_CASCADE) << 3 << true;
    QTest::newRow("tile, one window") << UINT(ID_WINDOW_TILE_HORZ) << 1 << false;
    QTest::newRow("tile, three windows") << UINT(ID_WINDOW_TILE_HORZ) << 3 << false;
    QTest::newRow("tile, four windows") << UINT(ID_WINDOW_TILE_HORZ) << 4 << false;
}

void TestChildWindows::arrange()
{
    QFETCH(UINT, command);
    QFETCH(int, windows);
    QFETCH(bool, maximised);
    for (int i = 0; i < windows; ++i)
        QVERIFY(m_pFrame->SendCommand(ID_FILE_NEW));
    // Each window moved by hand first, so that nothing is left where it was made.
    for (QMdiSubWindow* pChild : Windows())
        pChild->setGeometry(5, 7, 200, 150);
    QMdiSubWindow* pTop = Windows().last();
    if (maximised)
        pTop->showMaximized();
    QVERIFY(m_pFrame->SendCommand(command));

    const QSize client = Client();
    const QSize newSize = ChildPlacement(client, Step(), 0).size();
    const QRect area(QPoint(0, 0), client);
    QRegion covered;
    for (QMdiSubWindow* pChild : Windows()) {
        QVERIFY(!pChild->isMaximized());
        const QRect rect = pChild->geometry();
        QVERIFY2(area.contains(rect), qPrintable(QStringLiteral("%1 outside the area").arg(pChild->windowTitle())));
        if (command == ID_WINDOW_CASCADE) {
            QCOMPARE(rect.size(), newSize);
        } else {
            // A tile holds its share of the area: no smaller than a column of it.
            QVERIFY(rect.width() >= client.width() / windows - 1);
            QVERIFY(rect.height() >= client.height() / 2 - 1 || windows < 3);
            QVERIFY(!covered.intersects(rect));
            covered += rect;
        }
    }
    if (command == ID_WINDOW_CASCADE) {
        const QList<QMdiSubWindow*> stack = m_pFrame->MDIClient()->subWindowList(QMdiArea::StackingOrder);
        for (int i = 0; i < stack.size(); ++i)
            QCOMPARE(stack.at(i)->geometry(), ChildPlacement(client, Step(), i));
        // The window the user worked with stays in front.
        QCOMPARE(stack.last(), pTop);
    } else {
        QCOMPARE(covered.boundingRect().size(), client);
    }
}

LUMO_TEST_MAIN(TestChildWindows)
#include "tst_childwindows.moc"
