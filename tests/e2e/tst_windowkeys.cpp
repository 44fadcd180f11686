// Going from window to window with the keyboard, on the real program with ten windows:
// along the tab strip (round at its ends), to the n-th tab and the last, and in the
// area's own order; from the page and from the address box alike. A middle click on a
// tab closes that tab's window and no other.
#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>

#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"

namespace {
constexpr int kWindows = 10;
}

class TstWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        for (int i = 0; i < kWindows; ++i)
            QVERIFY(m_fixture.Open(QStringLiteral("about:blank"), false));
        QCOMPARE(theViewManager.GetCount(), kWindows);
    }
    void cleanupTestCase()
    {
        m_fixture.CloseAll();
        m_fixture.Stop();
    }

    void keysGoToTheirWindow_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const struct {
            const char* pszKeys;
            int nFrom;
            int nTo;
        } rows[] = {
            {"Ctrl+PgDown", 3, 4}, {"Ctrl+PgDown", 9, 0}, {"Ctrl+PgUp", 3, 2}, {"Ctrl+PgUp", 0, 9},
            {"Ctrl+1", 5, 0},      {"Ctrl+2", 5, 1},      {"Ctrl+8", 0, 7},    {"Ctrl+9", 0, 9},
            {"Ctrl+F6", 2, 3},     {"Ctrl+Shift+F6", 2, 1},
        };
        for (const auto& row : rows) {
            for (const char* pszPlace : {"page", "address box"}) {
                QTest::addRow("%s from %d, in the %s", row.pszKeys, row.nFrom, pszPlace)
                    << QString::fromLatin1(row.pszKeys) << row.nFrom << row.nTo;
            }
        }
    }
    void keysGoToTheirWindow()
    {
        QFETCH(QString, keys);
        QFETCH(int, from);
        QFETCH(int, to);
        const bool bFromPage = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("page"));
        const QStringList tabsBefore = E2eLumoFixture::TabTexts();
        CLumoView* pFrom = theWindowTabCtrl.GetItemData(from);
        m_fixture.pFrame->MDIActivate(pFrom->GetParentFrame());
        QTRY_COMPARE(theWindowTabCtrl.GetCurSel(), from);
        QVERIFY(E2eLumoFixture::Activate(m_fixture.pFrame));
        QWidget* pFocus = bFromPage ? pFrom->Browser()->focusProxy() : static_cast<QWidget*>(&m_fixture.pFrame->AddressBox());
        QVERIFY(pFocus);
        pFocus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pFocus);
        QTest::keySequence(pFocus, QKeySequence(keys));
        CLumoView* pTo = theWindowTabCtrl.GetItemData(to);
        QTRY_COMPARE(m_fixture.pFrame->MDIClient()->activeSubWindow(), pTo->GetParentFrame());
        QCOMPARE(theWindowTabCtrl.GetCurSel(), to);
        QCOMPARE(E2eLumoFixture::TabTexts(), tabsBefore);
    }

    // The last test: it takes windows away.
    void middleClickClosesTheTabsWindow()
    {
        CTabStripBar* pStrip = theWindowTabCtrl.Window();
        CLumoView* pFirst = theWindowTabCtrl.GetItemData(0);
        CLumoView* pThird = theWindowTabCtrl.GetItemData(2);
        m_fixture.pFrame->MDIActivate(pFirst->GetParentFrame());
        QTRY_COMPARE(theWindowTabCtrl.GetCurSel(), 0);
        QTest::mouseClick(pStrip, Qt::MiddleButton, {}, pStrip->tabRect(1).center());
        QTRY_COMPARE(theViewManager.GetCount(), kWindows - 1);
        QCOMPARE(theWindowTabCtrl.GetItemCount(), kWindows - 1);
        QCOMPARE(theWindowTabCtrl.GetItemData(0), pFirst);
        QCOMPARE(theWindowTabCtrl.GetItemData(1), pThird);
        // The window the user was in stays the active one.
        QCOMPARE(theWindowTabCtrl.GetCurSel(), 0);
        // A middle button pressed on one tab and let go on another closes nothing.
        QTest::mousePress(pStrip, Qt::MiddleButton, {}, pStrip->tabRect(1).center());
        QTest::mouseRelease(pStrip, Qt::MiddleButton, {}, pStrip->tabRect(2).center());
        QCOMPARE(theViewManager.GetCount(), kWindows - 1);
    }

private:
    E2eLumoFixture m_fixture;
};

LUMO_TEST_MAIN(TstWindowKeys)
#include "tst_windowkeys.moc"
