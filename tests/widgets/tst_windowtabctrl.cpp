// The window tab strip on a real tab bar in a real main window: the tab-size rule as
// laid out on screen, when it is recomputed, and how clicks and activations meet.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "app/ChildFrm.h"
#include "app/Lumo.h"
#include "platform/framework/MDIFrameWnd.h"
#include "res/Resource.h"
#include "tabs/ViewManager.h"
#include "tabs/TabStripBar.h"
#include "tabs/WindowTabCtrl.h"
#include "tabs_enginelessview.h"

namespace {

// The style the main frame creates the strip with: child, visible, button tabs of a
// fixed width, labels on the left.
constexpr DWORD kStripStyle = 0x50000520;
constexpr UINT kStripId = 1001;

QList<QSize> TabSizes(const QTabBar* pBar)
{
    QList<QSize> sizes;
    for (int i = 0; i < pBar->count(); ++i)
        sizes.append(pBar->tabRect(i).size());
    return sizes;
}

// Through the window, as the system delivers it: press, release, then a second press that
// arrives as the double-click. The widget form of QTest sends the double-click alone.
void DoubleClick(QWidget* pWidget, const QPoint& point)
{
    QWidget* pWindow = pWidget->window();
    QTest::mouseDClick(pWindow->windowHandle(), Qt::LeftButton, {}, pWidget->mapTo(pWindow, point));
}

QList<QSize> Sizes(int nCount, int nWidth, int nHeight)
{
    return QList<QSize>(nCount, QSize(nWidth, nHeight));
}

}  // namespace

class tst_WindowTabCtrl : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabWidthRule_data();
    void tabWidthRule();
    void tabWidthOnScreen_data();
    void tabWidthOnScreen();
    void emptyStrip();
    void openingWindowsOneAfterAnother();
    void viewWithoutTabTakesItsShare();
    void resizeRecomputesAtOnce();
    void removalKeepsWidth_data();
    void removalKeepsWidth();
    void heightFollowsClientHeight_data();
    void heightFollowsClientHeight();
    void oneRowOfTabsInOrder();
    void labelsAreLeftAligned();
    void clickActivatesThatWindowOnce_data();
    void clickActivatesThatWindowOnce();
    void clickOnSelectedTabActivatesNothing();
    void programSelectionActivatesNothing();
    void otherActivationSelectsTab();
    void closingWindowRemovesItsTab();
    void doubleClickMaximisesSelected_data();
    void doubleClickMaximisesSelected();
    void doubleClickWithNoTabsActsOnNothing();
    void noStripWindowKeepsListsOnly();

private:
    CTabStripBar* MakeStrip(int nWidth, int nHeight = 25);
    CLumoView* AddLooseView(const QString& strTitle = QString());
    CMDIChildWnd* OpenWindow(const QString& strTitle);
    QList<CMDIChildWnd*> OpenWindows(int nCount);
    void ActivateFirst(const QList<CMDIChildWnd*>& children);

    QTemporaryDir* m_pHome = nullptr;
    CMDIFrameWnd* m_pFrame = nullptr;
    QList<CLumoView*> m_looseViews;
};

void tst_WindowTabCtrl::init()
{
    m_pHome = new QTemporaryDir;
    QVERIFY(m_pHome->isValid());
    qputenv("HOME", m_pHome->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_pHome->path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (m_pHome->path() + QStringLiteral("/data")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    m_pFrame = new CMDIFrameWnd;
    QVERIFY(m_pFrame->LoadFrame(IDR_MAINFRAME, CLumoApp::kMainFrameStyle));
    theApp.m_pMainWnd = m_pFrame;
    m_pFrame->resize(1200, 800);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
}

void tst_WindowTabCtrl::cleanup()
{
    // The frame takes its child frames, their views and the strip's window with it.
    delete m_pFrame;
    m_pFrame = nullptr;
    theApp.m_pMainWnd = nullptr;
    qDeleteAll(m_looseViews);
    m_looseViews.clear();
    QVERIFY(!theWindowTabCtrl.HasWindow());
    QCOMPARE(theViewManager.GetCount(), 0);
    QCOMPARE(theViewManager.m_astrTitles.size(), 0);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    delete m_pHome;
    m_pHome = nullptr;
}

CTabStripBar* tst_WindowTabCtrl::MakeStrip(int nWidth, int nHeight)
{
    if (!theWindowTabCtrl.Create(kStripStyle, QRect(0, 0, 200, 25), m_pFrame, kStripId))
        return nullptr;
    CTabStripBar* pBar = theWindowTabCtrl.Window();
    // Where the rebar band would put it: below the menu bar, clear of the MDI area.
    pBar->setGeometry(0, 0, nWidth, nHeight);
    pBar->raise();
    return pBar;
}

// A view with a tab but no window of its own, for the tests that only count tabs.
CLumoView* tst_WindowTabCtrl::AddLooseView(const QString& strTitle)
{
    auto* pView = new CEnginelessView;
    m_looseViews.append(pView);
    if (!strTitle.isEmpty())
        theViewManager.SetViewName(strTitle, pView);
    return pView;
}

// A browser window as the document template makes it, less the web engine.
CMDIChildWnd* tst_WindowTabCtrl::OpenWindow(const QString& strTitle)
{
    auto* pView = new CEnginelessView;
    auto* pChild = new CChildFrame;
    if (!pChild->LoadFrame(pView)) {
        delete pView;
        delete pChild;
        return nullptr;
    }
    m_pFrame->AddChildFrame(pChild);
    pChild->show();
    theViewManager.SetViewName(strTitle, pView);
    return pChild;
}

QList<CMDIChildWnd*> tst_WindowTabCtrl::OpenWindows(int nCount)
{
    QList<CMDIChildWnd*> children;
    for (int i = 0; i < nCount; ++i)
        children.append(OpenWindow(QStringLiteral("http://site%1.test/").arg(i)));
    return children;
}

void tst_WindowTabCtrl::ActivateFirst(const QList<CMDIChildWnd*>& children)
{
    m_pFrame->MDIActivate(children.first());
    QTRY_COMPARE(m_pFrame->MDIClient()->activeSubWindow(), children.first());
    QTRY_COMPARE(theWindowTabCtrl.Window()->currentIndex(), 0);
    QCoreApplication::processEvents();
}

void tst_WindowTabCtrl::tabWidthRule_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("views");
    QTest::addColumn<int>("width");

    QTest::newRow("no views, wide") << 1000 << 0 << 140;
    QTest::newRow("no views, zero width") << 0 << 0 << 140;
    QTest::newRow("720/5 fits exactly") << 720 << 5 << 140;
    QTest::newRow("719/5 one short") << 719 << 5 << 139;
    QTest::newRow("300/3") << 300 << 3 << 96;
    QTest::newRow("1000/8 drops the fraction") << 1000 << 8 << 121;
    QTest::newRow("720/6") << 720 << 6 << 116;
    QTest::newRow("4 pixels a view") << 12 << 3 << 0;
    QTest::newRow("narrower than 4 a view") << 10 << 3 << -1;
    QTest::newRow("no room at all") << 0 << 2 << -4;
}

void tst_WindowTabCtrl::tabWidthRule()
{
    QFETCH(int, clientWidth);
    QFETCH(int, views);
    QFETCH(int, width);
    QCOMPARE(CWindowTabCtrl::TabWidth(clientWidth, views), width);
}

void tst_WindowTabCtrl::tabWidthOnScreen_data()
{
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("views");
    QTest::addColumn<int>("width");

    QTest::newRow("720/5") << 720 << 5 << 140;
    QTest::newRow("719/5") << 719 << 5 << 139;
    QTest::newRow("300/3") << 300 << 3 << 96;
    QTest::newRow("1000/8") << 1000 << 8 << 121;
    QTest::newRow("720/6") << 720 << 6 << 116;
    QTest::newRow("4 pixels a view") << 12 << 3 << 0;
    // A width below zero is shown as tabs of no width: nothing to see or to click.
    QTest::newRow("narrower than 4 a view") << 10 << 3 << 0;
}

void tst_WindowTabCtrl::tabWidthOnScreen()
{
    QFETCH(int, clientWidth);
    QFETCH(int, views);
    QFETCH(int, width);
    CTabStripBar* pBar = MakeStrip(clientWidth);
    QVERIFY(pBar);
    for (int i = 0; i < views; ++i)
        AddLooseView(QStringLiteral("view %1").arg(i));
    QCOMPARE(pBar->count(), views);
    QCOMPARE(TabSizes(pBar), Sizes(views, width, 25));
    if (width == 0)
        QCOMPARE(pBar->tabAt(QPoint(0, 12)), -1);
}

void tst_WindowTabCtrl::emptyStrip()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    QCOMPARE(pBar->objectName(), QStringLiteral("WindowTabCtrl1001"));
    QCOMPARE(pBar->parentWidget(), m_pFrame);
    QVERIFY(pBar->isVisible());
    QCOMPARE(pBar->count(), 0);
    QCOMPARE(pBar->currentIndex(), -1);
    QCOMPARE(pBar->font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QCOMPARE(pBar->focusPolicy(), Qt::NoFocus);
    AddLooseView();
    QCOMPARE(pBar->tabText(0), QString());
    QCOMPARE(TabSizes(pBar), Sizes(1, 140, 25));
}

// As a user opens windows one after another: the sixth makes all six tabs narrower at once.
void tst_WindowTabCtrl::openingWindowsOneAfterAnother()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    for (int n = 1; n <= 5; ++n) {
        AddLooseView();
        QCOMPARE(TabSizes(pBar), Sizes(n, 140, 25));
    }
    AddLooseView();
    QCOMPARE(TabSizes(pBar), Sizes(6, 116, 25));
}

// The width is shared among the registered views, not the tabs: a view registered
// before the strip had its window has no tab but is counted all the same.
void tst_WindowTabCtrl::viewWithoutTabTakesItsShare()
{
    AddLooseView();
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    for (int i = 0; i < 5; ++i)
        AddLooseView();
    QCOMPARE(pBar->count(), 5);
    QCOMPARE(TabSizes(pBar), Sizes(5, 116, 25));
}

void tst_WindowTabCtrl::resizeRecomputesAtOnce()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    for (int i = 0; i < 6; ++i)
        AddLooseView();
    QCOMPARE(TabSizes(pBar), Sizes(6, 116, 25));
    pBar->resize(1000, 25);
    QCOMPARE(TabSizes(pBar), Sizes(6, 140, 25));
    pBar->resize(600, 25);
    QCOMPARE(TabSizes(pBar), Sizes(6, 96, 25));
}

void tst_WindowTabCtrl::removalKeepsWidth_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("width");

    QTest::newRow("nothing") << QString() << 5 << 98;
    QTest::newRow("resize") << QStringLiteral("resize") << 5 << 140;
    QTest::newRow("new view") << QStringLiteral("add") << 6 << 116;
}

// Seven views in 720 pixels are 98 wide; two of them close, and the five left stay 98
// wide until the strip is resized or another view comes.
void tst_WindowTabCtrl::removalKeepsWidth()
{
    QFETCH(QString, then);
    QFETCH(int, tabs);
    QFETCH(int, width);
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    for (int i = 0; i < 7; ++i)
        AddLooseView();
    QCOMPARE(TabSizes(pBar), Sizes(7, 98, 25));
    delete m_looseViews.takeAt(3);
    delete m_looseViews.takeAt(0);
    QCOMPARE(TabSizes(pBar), Sizes(5, 98, 25));
    if (then == QLatin1String("resize"))
        pBar->resize(730, 25);
    else if (then == QLatin1String("add"))
        AddLooseView();
    QCOMPARE(TabSizes(pBar), Sizes(tabs, width, 25));
}

void tst_WindowTabCtrl::heightFollowsClientHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("the created height") << 25;
    QTest::newRow("a taller band") << 40;
    QTest::newRow("a shorter band") << 16;
}

void tst_WindowTabCtrl::heightFollowsClientHeight()
{
    QFETCH(int, height);
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    for (int i = 0; i < 3; ++i)
        AddLooseView();
    pBar->resize(720, height);
    QCOMPARE(pBar->contentsRect().height(), height);
    QCOMPARE(TabSizes(pBar), Sizes(3, 140, height));
}

void tst_WindowTabCtrl::oneRowOfTabsInOrder()
{
    CTabStripBar* pBar = MakeStrip(300);
    QVERIFY(pBar);
    QList<CLumoView*> views;
    for (int i = 0; i < 3; ++i)
        views.append(AddLooseView(QStringLiteral("tab %1").arg(i)));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pBar->tabRect(i).topLeft(), QPoint(96 * i, 0));
        QCOMPARE(pBar->tabText(i), QStringLiteral("tab %1").arg(i));
        QCOMPARE(theWindowTabCtrl.GetItemData(i), views.at(i));
    }
}

// The label starts at the tab's left edge, not in its middle: the pixels that a text
// changes all lie in the left part of the tab.
void tst_WindowTabCtrl::labelsAreLeftAligned()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    CLumoView* pView = AddLooseView();
    const QRect tab = pBar->tabRect(0);
    const QImage blank = pBar->grab(tab).toImage();
    theViewManager.SetViewName(QStringLiteral("MM"), pView);
    const QImage labelled = pBar->grab(tab).toImage();
    QCOMPARE(labelled.size(), blank.size());
    int nLeft = labelled.width();
    int nRight = -1;
    for (int y = 0; y < labelled.height(); ++y) {
        for (int x = 0; x < labelled.width(); ++x) {
            if (labelled.pixel(x, y) != blank.pixel(x, y)) {
                nLeft = qMin(nLeft, x);
                nRight = qMax(nRight, x);
            }
        }
    }
    QVERIFY2(nRight >= 0, "the label draws nothing");
    QVERIFY2(nLeft < 16, qPrintable(QStringLiteral("label starts at %1").arg(nLeft)));
    QVERIFY2(nRight < labelled.width() / 2, qPrintable(QStringLiteral("label ends at %1").arg(nRight)));
}

void tst_WindowTabCtrl::clickActivatesThatWindowOnce_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("last tab") << 2;
    QTest::newRow("middle tab") << 1;
}

void tst_WindowTabCtrl::clickActivatesThatWindowOnce()
{
    QFETCH(int, tab);
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    const QList<CMDIChildWnd*> children = OpenWindows(3);
    ActivateFirst(children);

    QSignalSpy activations(m_pFrame->MDIClient(), &QMdiArea::subWindowActivated);
    QSignalSpy selections(pBar, &QTabBar::currentChanged);
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(tab).center());
    QCOMPARE(activations.count(), 1);
    QCOMPARE(activations.first().first().value<QMdiSubWindow*>(), children.at(tab));
    QCOMPARE(m_pFrame->MDIGetActive(), children.at(tab));
    QCOMPARE(pBar->currentIndex(), tab);
    QCOMPARE(selections.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(activations.count(), 1);
    QCOMPARE(selections.count(), 1);
}

void tst_WindowTabCtrl::clickOnSelectedTabActivatesNothing()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    const QList<CMDIChildWnd*> children = OpenWindows(2);
    ActivateFirst(children);
    QSignalSpy activations(m_pFrame->MDIClient(), &QMdiArea::subWindowActivated);
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(0).center());
    QCoreApplication::processEvents();
    QCOMPARE(activations.count(), 0);
    QCOMPARE(m_pFrame->MDIGetActive(), children.first());
}

void tst_WindowTabCtrl::programSelectionActivatesNothing()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    const QList<CMDIChildWnd*> children = OpenWindows(3);
    ActivateFirst(children);
    QSignalSpy activations(m_pFrame->MDIClient(), &QMdiArea::subWindowActivated);
    theViewManager.OnActivateView(true, static_cast<CLumoView*>(children.at(2)->GetActiveView()));
    QCOMPARE(pBar->currentIndex(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(activations.count(), 0);
    QCOMPARE(m_pFrame->MDIGetActive(), children.first());
}

// The Window menu and a click into a window both come down to the MDI area's
// activation; the view reports it and its tab is selected, with no activation back.
void tst_WindowTabCtrl::otherActivationSelectsTab()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    const QList<CMDIChildWnd*> children = OpenWindows(3);
    ActivateFirst(children);
    QSignalSpy activations(m_pFrame->MDIClient(), &QMdiArea::subWindowActivated);
    m_pFrame->MDIClient()->setActiveSubWindow(children.at(1));
    QCOMPARE(pBar->currentIndex(), 1);
    QCOMPARE(activations.count(), 1);
    m_pFrame->MDIActivate(children.at(2));
    QCOMPARE(pBar->currentIndex(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(activations.count(), 2);
    QCOMPARE(m_pFrame->MDIGetActive(), children.at(2));
}

void tst_WindowTabCtrl::closingWindowRemovesItsTab()
{
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    const QList<CMDIChildWnd*> children = OpenWindows(5);
    ActivateFirst(children);
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(2).center());
    QCOMPARE(m_pFrame->MDIGetActive(), children.at(2));
    QVERIFY(children.at(2)->close());
    QTRY_COMPARE(pBar->count(), 4);
    const QStringList expected = {QStringLiteral("http://site0.test/"), QStringLiteral("http://site1.test/"),
                                  QStringLiteral("http://site3.test/"), QStringLiteral("http://site4.test/")};
    QStringList texts;
    for (int i = 0; i < pBar->count(); ++i)
        texts.append(pBar->tabText(i));
    QCOMPARE(texts, expected);
    QCOMPARE(theViewManager.GetCount(), 4);
    // Whichever window the area activates next, its tab is the selected one.
    QTRY_VERIFY(m_pFrame->MDIGetActive());
    auto* pActive = static_cast<CLumoView*>(m_pFrame->MDIGetActive()->GetActiveView());
    QTRY_COMPARE(theWindowTabCtrl.GetItemData(pBar->currentIndex()), pActive);
}

void tst_WindowTabCtrl::doubleClickMaximisesSelected_data()
{
    QTest::addColumn<bool>("onEmptyPart");
    QTest::addColumn<int>("maximised");
    // Tab 1 is selected; the empty part acts on it, a tab on itself.
    QTest::newRow("empty part of the strip") << true << 1;
    QTest::newRow("another tab") << false << 2;
}

void tst_WindowTabCtrl::doubleClickMaximisesSelected()
{
    QFETCH(bool, onEmptyPart);
    QFETCH(int, maximised);
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    const QList<CMDIChildWnd*> children = OpenWindows(3);
    ActivateFirst(children);
    m_pFrame->MDIActivate(children.at(1));
    QCOMPARE(pBar->currentIndex(), 1);
    const QPoint point = onEmptyPart ? QPoint(700, 12) : pBar->tabRect(2).center();
    QCOMPARE(pBar->tabAt(point), onEmptyPart ? -1 : 2);
    DoubleClick(pBar, point);
    QTRY_VERIFY(children.at(maximised)->isMaximized());
    QCOMPARE(m_pFrame->MDIGetActive(), children.at(maximised));
    QCOMPARE(pBar->currentIndex(), maximised);
}

// A window whose view came before the strip has no tab; with nothing selected a
// double-click reaches no window.
void tst_WindowTabCtrl::doubleClickWithNoTabsActsOnNothing()
{
    CMDIChildWnd* pChild = OpenWindow(QStringLiteral("http://before.test/"));
    QVERIFY(pChild);
    CTabStripBar* pBar = MakeStrip(720);
    QVERIFY(pBar);
    QCOMPARE(pBar->count(), 0);
    QCOMPARE(pBar->currentIndex(), -1);
    QSignalSpy activations(m_pFrame->MDIClient(), &QMdiArea::subWindowActivated);
    DoubleClick(pBar, QPoint(50, 12));
    QCoreApplication::processEvents();
    QVERIFY(!pChild->isMaximized());
    QCOMPARE(activations.count(), 0);
    QCOMPARE(theViewManager.GetCount(), 1);
}

// The window creation can fail; the views are then only counted.
void tst_WindowTabCtrl::noStripWindowKeepsListsOnly()
{
    QVERIFY(!theWindowTabCtrl.HasWindow());
    const QList<CMDIChildWnd*> children = OpenWindows(2);
    QCOMPARE(theViewManager.GetCount(), 2);
    QCOMPARE(theViewManager.m_astrTitles,
             QList<QString>({QStringLiteral("http://site0.test/"), QStringLiteral("http://site1.test/")}));
    QCOMPARE(theWindowTabCtrl.GetItemCount(), 0);
    m_pFrame->MDIActivate(children.at(1));
    QCOMPARE(m_pFrame->MDIGetActive(), children.at(1));
}

LUMO_TEST_MAIN(tst_WindowTabCtrl)
#include "tst_windowtabctrl.moc"
