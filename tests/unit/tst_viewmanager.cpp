// The view manager's bookkeeping, against a strip that only records what is asked of it.
// The manager never dereferences a view, so views here are distinct made-up addresses.
#include <QtTest>

#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"

namespace {

CLumoView* View(int nNumber)
{
    return reinterpret_cast<CLumoView*>(quintptr(0x1000) * quintptr(nNumber));
}

QString Name(const CLumoView* pView)
{
    return QStringLiteral("v%1").arg(reinterpret_cast<quintptr>(pView) / 0x1000);
}

// A tab strip with the same contract as the real one (item data, insertion and
// deletion at an index, a silent selection), that writes down every call. Queries are
// logged with a leading '?', so a test can look at the changes alone.
class CRecordingStrip : public CWindowTabCtrl {
public:
    struct Tab {
        QString strText;
        CLumoView* pView;
    };

    explicit CRecordingStrip(const CViewManager* pManager, bool bHasWindow = true)
        : m_pManager(pManager), m_bHasWindow(bHasWindow)
    {
    }

    bool Create(DWORD, const QRect&, QWidget*, UINT) override
    {
        m_log << QStringLiteral("create");
        return false;
    }
    bool HasWindow() const override
    {
        m_log << QStringLiteral("?window");
        return m_bHasWindow;
    }
    int GetItemCount() const override
    {
        m_log << QStringLiteral("?count");
        return int(m_tabs.size());
    }
    CLumoView* GetItemData(int nItem) const override
    {
        m_log << QStringLiteral("?data %1").arg(nItem);
        return nItem >= 0 && nItem < m_tabs.size() ? m_tabs.at(nItem).pView : nullptr;
    }
    bool InsertItem(int nItem, const QString& strText, CLumoView* pView) override
    {
        m_log << QStringLiteral("insert %1 \"%2\" %3").arg(nItem).arg(strText, Name(pView));
        m_tabs.insert(nItem, Tab{strText, pView});
        return true;
    }
    bool DeleteItem(int nItem) override
    {
        m_log << QStringLiteral("delete %1").arg(nItem);
        m_tabs.removeAt(nItem);
        return true;
    }
    bool SetItem(int nItem, const QString& strText, CLumoView* pView) override
    {
        m_log << QStringLiteral("set %1 \"%2\" %3").arg(nItem).arg(strText, Name(pView));
        m_tabs[nItem] = Tab{strText, pView};
        return true;
    }
    int SetCurSel(int nItem) override
    {
        m_log << QStringLiteral("select %1").arg(nItem);
        const int nPrevious = m_nCurSel;
        m_nCurSel = nItem;
        return nPrevious;
    }
    int GetCurSel() const override
    {
        m_log << QStringLiteral("?cursel");
        return m_nCurSel;
    }
    void Invalidate(bool bErase) override { m_log << (bErase ? QStringLiteral("invalidate erase") : QStringLiteral("invalidate")); }
    // The count the tab width would be computed from, at the moment it is.
    void ResizeTabs() override { m_log << QStringLiteral("resize n=%1").arg(m_pManager->GetCount()); }

    QStringList Changes() const
    {
        QStringList changes;
        for (const QString& strEntry : m_log) {
            if (!strEntry.startsWith(QLatin1Char('?')))
                changes << strEntry;
        }
        return changes;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const Tab& tab : m_tabs)
            texts << tab.strText;
        return texts;
    }
    QStringList Views() const
    {
        QStringList views;
        for (const Tab& tab : m_tabs)
            views << Name(tab.pView);
        return views;
    }

    const CViewManager* m_pManager;
    bool m_bHasWindow;
    QList<Tab> m_tabs;
    int m_nCurSel = -1;
    mutable QStringList m_log;
};

QStringList Names(const QList<CLumoView*>& views)
{
    QStringList names;
    for (const CLumoView* pView : views)
        names << Name(pView);
    return names;
}

}  // namespace

class tst_ViewManager : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsEmpty();
    void addViewAppendsLastTab();
    void addViewWithoutWindowKeepsListOnly();
    void viewAddedWithoutWindowNeverGetsTab();
    void withoutAnyStripWindow();
    void setViewNameChangesOnlyThatView();
    void setViewNameOfUnknownView();
    void removeView_data();
    void removeView();
    void removeViewFromEmptyListLooksAtNothing();
    void tabAndListSearchesAreSeparate();
    void onActivateView_data();
    void onActivateView();
    void duplicatesFindFirst();
    void frozenStopsListChanges_data();
    void frozenStopsListChanges();
    void frozenLeavesActivationAndCount();
    void removeAllLeavesStripAlone();
    void destructionLeavesStripAlone();

private:
    // Adds views 1..nCount with titles "t1".."tn" and forgets the calls that took.
    void AddNamed(int nCount);

    CViewManager* m_pManager = nullptr;
    CRecordingStrip* m_pStrip = nullptr;
};

void tst_ViewManager::init()
{
    m_pManager = new CViewManager;
    m_pStrip = new CRecordingStrip(m_pManager);
    m_pManager->SetTabCtrl(m_pStrip);
}

void tst_ViewManager::cleanup()
{
    delete m_pManager;
    m_pManager = nullptr;
    delete m_pStrip;
    m_pStrip = nullptr;
}

void tst_ViewManager::AddNamed(int nCount)
{
    for (int i = 1; i <= nCount; ++i) {
        m_pManager->AddView(QString(), View(i));
        m_pManager->SetViewName(QStringLiteral("t%1").arg(i), View(i));
    }
    m_pStrip->m_log.clear();
}

void tst_ViewManager::startsEmpty()
{
    CViewManager manager;
    QCOMPARE(manager.GetCount(), 0);
    QVERIFY(manager.m_apViews.isEmpty());
    QVERIFY(manager.m_astrTitles.isEmpty());
    QVERIFY(!manager.m_bFrozen);
}

// Each new view's tab goes after the last one, and the width is recomputed with the
// new view already counted; nothing repaints on top.
void tst_ViewManager::addViewAppendsLastTab()
{
    m_pManager->AddView(QString(), View(1));
    m_pManager->AddView(QString(), View(2));
    m_pManager->AddView(QStringLiteral("given"), View(3));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("insert 0 \"\" v1"), QStringLiteral("resize n=1"),
                                               QStringLiteral("insert 1 \"\" v2"), QStringLiteral("resize n=2"),
                                               QStringLiteral("insert 2 \"given\" v3"), QStringLiteral("resize n=3")}));
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")}));
    QCOMPARE(m_pManager->GetCount(), 3);
    QCOMPARE(Names(m_pManager->m_apViews), QStringList({QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QString(), QString(), QStringLiteral("given")}));
}

void tst_ViewManager::addViewWithoutWindowKeepsListOnly()
{
    m_pStrip->m_bHasWindow = false;
    m_pManager->AddView(QStringLiteral("a"), View(1));
    QCOMPARE(m_pStrip->Changes(), QStringList());
    QCOMPARE(m_pStrip->m_log, QStringList({QStringLiteral("?window")}));
    QCOMPARE(m_pManager->GetCount(), 1);
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QStringLiteral("a")}));
}

// A view registered before the strip had its window is counted, and takes its share of
// the width, but no tab is ever made for it; naming it and activating it touch no tab.
void tst_ViewManager::viewAddedWithoutWindowNeverGetsTab()
{
    m_pStrip->m_bHasWindow = false;
    m_pManager->AddView(QString(), View(1));
    m_pStrip->m_bHasWindow = true;
    m_pManager->AddView(QString(), View(2));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("insert 0 \"\" v2"), QStringLiteral("resize n=2")}));
    m_pStrip->m_log.clear();

    m_pManager->SetViewName(QStringLiteral("first"), View(1));
    m_pManager->OnActivateView(true, View(1));
    QCOMPARE(m_pStrip->Changes(), QStringList());
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QStringLiteral("first"), QString()}));
    QCOMPARE(m_pStrip->Texts(), QStringList({QString()}));
    QCOMPARE(m_pManager->GetCount(), 2);
    QCOMPARE(m_pStrip->GetItemCount(), 1);

    m_pManager->RemoveView(View(1));
    QCOMPARE(m_pStrip->Changes(), QStringList());
    QCOMPARE(Names(m_pManager->m_apViews), QStringList({QStringLiteral("v2")}));
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v2")}));
}

// The default strip of a manager is the process's own, which has no window in a
// program without a main window: the lists work by themselves.
void tst_ViewManager::withoutAnyStripWindow()
{
    CViewManager manager;
    QVERIFY(!theWindowTabCtrl.HasWindow());
    manager.AddView(QString(), View(1));
    manager.AddView(QString(), View(2));
    manager.SetViewName(QStringLiteral("two"), View(2));
    manager.OnActivateView(true, View(2));
    manager.RemoveView(View(1));
    QCOMPARE(manager.GetCount(), 1);
    QCOMPARE(Names(manager.m_apViews), QStringList({QStringLiteral("v2")}));
    QCOMPARE(manager.m_astrTitles, QList<QString>({QStringLiteral("two")}));
    QCOMPARE(theWindowTabCtrl.GetItemCount(), 0);
    QCOMPARE(theWindowTabCtrl.GetCurSel(), -1);
}

void tst_ViewManager::setViewNameChangesOnlyThatView()
{
    AddNamed(3);
    m_pManager->SetViewName(QStringLiteral("http://b.test/"), View(2));
    QCOMPARE(m_pStrip->Changes(),
             QStringList({QStringLiteral("set 1 \"http://b.test/\" v2"), QStringLiteral("invalidate erase")}));
    QCOMPARE(m_pStrip->Texts(), QStringList({QStringLiteral("t1"), QStringLiteral("http://b.test/"), QStringLiteral("t3")}));
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")}));
    QCOMPARE(m_pManager->m_astrTitles,
             QList<QString>({QStringLiteral("t1"), QStringLiteral("http://b.test/"), QStringLiteral("t3")}));
}

void tst_ViewManager::setViewNameOfUnknownView()
{
    m_pManager->SetViewName(QStringLiteral("x"), View(9));
    QCOMPARE(m_pStrip->m_log, QStringList());  // an empty list returns before the strip
    AddNamed(2);
    m_pManager->SetViewName(QStringLiteral("x"), View(9));
    QCOMPARE(m_pStrip->Changes(), QStringList());
    QCOMPARE(m_pStrip->Texts(), QStringList({QStringLiteral("t1"), QStringLiteral("t2")}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QStringLiteral("t1"), QStringLiteral("t2")}));
}

void tst_ViewManager::removeView_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("remaining");

    const QString v1 = QStringLiteral("v1"), v2 = QStringLiteral("v2"), v3 = QStringLiteral("v3");
    QTest::newRow("first") << 1 << QStringList({QStringLiteral("delete 0")}) << QStringList({v2, v3});
    QTest::newRow("middle") << 2 << QStringList({QStringLiteral("delete 1")}) << QStringList({v1, v3});
    QTest::newRow("last") << 3 << QStringList({QStringLiteral("delete 2")}) << QStringList({v1, v2});
    QTest::newRow("never added") << 9 << QStringList() << QStringList({v1, v2, v3});
}

// Exactly the view's tab and entry go, later ones move up, and the tab width is left as
// it was: no resize, no repaint.
void tst_ViewManager::removeView()
{
    QFETCH(int, view);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, remaining);
    AddNamed(3);
    m_pManager->RemoveView(View(view));
    QCOMPARE(m_pStrip->Changes(), changes);
    QCOMPARE(m_pStrip->Views(), remaining);
    QCOMPARE(Names(m_pManager->m_apViews), remaining);
    QStringList titles = remaining;
    titles.replaceInStrings(QStringLiteral("v"), QStringLiteral("t"));
    QCOMPARE(QStringList(m_pManager->m_astrTitles), titles);
    QCOMPARE(m_pStrip->Texts(), titles);
    QCOMPARE(m_pManager->GetCount(), int(remaining.size()));
}

void tst_ViewManager::removeViewFromEmptyListLooksAtNothing()
{
    m_pStrip->m_tabs.append({QStringLiteral("stray"), View(1)});
    m_pManager->RemoveView(View(1));
    QCOMPARE(m_pStrip->m_log, QStringList());
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v1")}));
}

// A tab index and a list index of one view can differ; each operation finds the view
// by its own search in each.
void tst_ViewManager::tabAndListSearchesAreSeparate()
{
    m_pStrip->m_bHasWindow = false;
    m_pManager->AddView(QString(), View(1));
    m_pStrip->m_bHasWindow = true;
    m_pManager->AddView(QString(), View(2));
    m_pManager->AddView(QString(), View(3));
    m_pStrip->m_log.clear();

    m_pManager->SetViewName(QStringLiteral("three"), View(3));
    m_pManager->OnActivateView(true, View(3));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("set 1 \"three\" v3"), QStringLiteral("invalidate erase"),
                                               QStringLiteral("select 1"), QStringLiteral("invalidate erase")}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QString(), QString(), QStringLiteral("three")}));

    m_pStrip->m_log.clear();
    m_pManager->RemoveView(View(3));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("delete 1")}));
    QCOMPARE(Names(m_pManager->m_apViews), QStringList({QStringLiteral("v1"), QStringLiteral("v2")}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QString(), QString()}));
}

void tst_ViewManager::onActivateView_data()
{
    QTest::addColumn<bool>("activate");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("hasWindow");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("activation") << true << 2 << true
                                << QStringList({QStringLiteral("select 1"), QStringLiteral("invalidate erase")});
    QTest::newRow("deactivation") << false << 2 << true << QStringList();
    QTest::newRow("unknown view") << true << 9 << true << QStringList();
    QTest::newRow("no strip window") << true << 2 << false << QStringList();
}

void tst_ViewManager::onActivateView()
{
    QFETCH(bool, activate);
    QFETCH(int, view);
    QFETCH(bool, hasWindow);
    QFETCH(QStringList, changes);
    AddNamed(3);
    m_pStrip->m_bHasWindow = hasWindow;
    m_pManager->OnActivateView(activate, View(view));
    QCOMPARE(m_pStrip->Changes(), changes);
    if (!activate)
        QCOMPARE(m_pStrip->m_log, QStringList());  // deactivation does not even ask
    QCOMPARE(m_pManager->GetCount(), 3);
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")}));
}

// Nothing refuses a view added twice; every search stops at its first tab and entry.
void tst_ViewManager::duplicatesFindFirst()
{
    m_pManager->AddView(QString(), View(1));
    m_pManager->AddView(QString(), View(2));
    m_pManager->AddView(QString(), View(1));
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v1")}));
    QCOMPARE(m_pManager->GetCount(), 3);
    m_pStrip->m_log.clear();

    m_pManager->SetViewName(QStringLiteral("one"), View(1));
    m_pManager->OnActivateView(true, View(1));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("set 0 \"one\" v1"), QStringLiteral("invalidate erase"),
                                               QStringLiteral("select 0"), QStringLiteral("invalidate erase")}));
    QCOMPARE(m_pStrip->Texts(), QStringList({QStringLiteral("one"), QString(), QString()}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QStringLiteral("one"), QString(), QString()}));

    m_pStrip->m_log.clear();
    m_pManager->RemoveView(View(1));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("delete 0")}));
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v2"), QStringLiteral("v1")}));
    QCOMPARE(Names(m_pManager->m_apViews), QStringList({QStringLiteral("v2"), QStringLiteral("v1")}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QString(), QString()}));

    m_pManager->RemoveView(View(1));
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v2")}));
    QCOMPARE(Names(m_pManager->m_apViews), QStringList({QStringLiteral("v2")}));
}

void tst_ViewManager::frozenStopsListChanges_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("AddView") << QStringLiteral("add");
    QTest::newRow("RemoveView") << QStringLiteral("remove");
    QTest::newRow("SetViewName") << QStringLiteral("name");
}

void tst_ViewManager::frozenStopsListChanges()
{
    QFETCH(QString, operation);
    AddNamed(2);
    m_pManager->m_bFrozen = true;
    if (operation == QLatin1String("add"))
        m_pManager->AddView(QStringLiteral("new"), View(3));
    else if (operation == QLatin1String("remove"))
        m_pManager->RemoveView(View(1));
    else
        m_pManager->SetViewName(QStringLiteral("renamed"), View(1));
    QCOMPARE(m_pStrip->m_log, QStringList());
    QCOMPARE(Names(m_pManager->m_apViews), QStringList({QStringLiteral("v1"), QStringLiteral("v2")}));
    QCOMPARE(m_pManager->m_astrTitles, QList<QString>({QStringLiteral("t1"), QStringLiteral("t2")}));
    QCOMPARE(m_pStrip->Texts(), QStringList({QStringLiteral("t1"), QStringLiteral("t2")}));
}

void tst_ViewManager::frozenLeavesActivationAndCount()
{
    AddNamed(2);
    m_pManager->m_bFrozen = true;
    m_pManager->OnActivateView(true, View(2));
    QCOMPARE(m_pStrip->Changes(), QStringList({QStringLiteral("select 1"), QStringLiteral("invalidate erase")}));
    QCOMPARE(m_pManager->GetCount(), 2);
    m_pManager->RemoveAll();
    QCOMPARE(m_pManager->GetCount(), 0);
    QVERIFY(m_pManager->m_astrTitles.isEmpty());
}

void tst_ViewManager::removeAllLeavesStripAlone()
{
    AddNamed(3);
    m_pManager->RemoveAll();
    QCOMPARE(m_pStrip->m_log, QStringList());
    QCOMPARE(m_pManager->GetCount(), 0);
    QVERIFY(m_pManager->m_apViews.isEmpty());
    QVERIFY(m_pManager->m_astrTitles.isEmpty());
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")}));
    // With its list empty, a late unregistration finds nothing and leaves the tabs too.
    m_pManager->RemoveView(View(2));
    QCOMPARE(m_pStrip->m_log, QStringList());
}

void tst_ViewManager::destructionLeavesStripAlone()
{
    AddNamed(2);
    delete m_pManager;
    m_pManager = nullptr;
    QCOMPARE(m_pStrip->m_log, QStringList());
    QCOMPARE(m_pStrip->Views(), QStringList({QStringLiteral("v1"), QStringLiteral("v2")}));
}

QTEST_GUILESS_MAIN(tst_ViewManager)
#include "tst_viewmanager.moc"
