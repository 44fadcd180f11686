// Browser windows on the real engine: first address, tab text and caption, navigation
// commands and their availability, activation and closing as the tab strip shows them.
#include <QFile>
#include <QWebEngineHistory>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"
#include "tabs/TabStripBar.h"

namespace {
constexpr UINT kViewCommands[] = {ID_GO_BACK, ID_GO_FORWARD, ID_GO_START_PAGE, ID_VIEW_REFRESH,
                                  ID_VIEW_STOP, ID_GO_SEARCH_THE_WEB, ID_FILE_PRINT};

QByteArray Page(const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body
        + "</body></html>";
}
}  // namespace

class TstBrowserView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), Page("Page A", "<a id=\"next\" href=\"/b.html\">next</a>"));
        m_server.Add(QStringLiteral("/b.html"), Page("Page B"));
        m_server.Add(QStringLiteral("/c.html"), Page("Page C"));
        m_server.Add(QStringLiteral("/home.html"), Page("My home"));
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    void firstAddressNamesTheTab_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loaded");
        const QString strPort = QString::number(m_server.serverPort());
        QTest::newRow("scheme") << m_server.Url(QStringLiteral("/a.html")) << m_server.Url(QStringLiteral("/a.html"));
        QTest::newRow("ip and port, no scheme") << QStringLiteral("127.0.0.1:%1/a.html").arg(strPort)
                                                << m_server.Url(QStringLiteral("/a.html"));
        QTest::newRow("localhost and port, no scheme")
            << QStringLiteral("localhost:%1/a.html").arg(strPort)
            << m_server.Url(QStringLiteral("/a.html"), QStringLiteral("localhost"));
        QTest::newRow("spaces around") << QStringLiteral("  127.0.0.1:%1/a.html ").arg(strPort)
                                       << m_server.Url(QStringLiteral("/a.html"));
    }
    void firstAddressNamesTheTab()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loaded);
        CLumoView* pView = m_fixture.Open(typed);
        QVERIFY(pView);
        QCOMPARE(pView->Browser()->url().toString(), loaded);
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{typed});
        QCOMPARE(m_fixture.pFrame->m_strNextURL, typed);
        QTRY_COMPARE(E2eLumoFixture::Caption(pView), QStringLiteral("Page A"));
    }

    void localFileLoads()
    {
        const QString strPath = m_fixture.home.filePath(QStringLiteral("local page.html"));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Page("Local page"));
        file.close();
        CLumoView* pView = m_fixture.Open(strPath);
        QVERIFY(pView);
        QCOMPARE(pView->Browser()->url(), QUrl::fromLocalFile(strPath));
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{strPath});
        QTRY_COMPARE(E2eLumoFixture::Caption(pView), QStringLiteral("Local page"));
    }

    void addressWithoutPage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("empty") << QString() << QStringLiteral("about:blank");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("about:blank");
        // Words without a dot go to the search page; with a dot they are a broken address.
        QTest::newRow("no address at all") << QStringLiteral("a b.c") << QStringLiteral("about:blank");
    }
    void addressWithoutPage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loaded);
        CLumoView* pView = m_fixture.Open(typed);
        QVERIFY(pView);
        QCOMPARE(pView->Browser()->url().toString(), loaded);
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{typed});
    }

    void badAddressSaysSo()
    {
        CLumoView* pView = m_fixture.Open(QStringLiteral("a b.c"));
        QVERIFY(pView);
        QTRY_COMPARE(E2eLumoFixture::Caption(pView), QStringLiteral("无效的地址"));
        QVERIFY(E2eLumoFixture::Js(pView, QStringLiteral("document.body.textContent")).toString().contains(QStringLiteral("a b.c")));
    }

    void tabKeepsFirstAddressAfterLink()
    {
        const QString strTyped = QStringLiteral("127.0.0.1:%1/a.html").arg(m_server.serverPort());
        CLumoView* pView = m_fixture.Open(strTyped);
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pView] {
            E2eLumoFixture::Js(pView, QStringLiteral("document.getElementById('next').click()"));
        }));
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/b.html")));
        QTRY_COMPARE(E2eLumoFixture::Caption(pView), QStringLiteral("Page B"));
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{strTyped});
    }

    void twoWindowsOfOneDocumentShareTheTitle()
    {
        CLumoView* pFirst = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pFirst);
        QTRY_COMPARE(E2eLumoFixture::Caption(pFirst), QStringLiteral("Page A"));
        m_fixture.pFrame->m_strNextURL = m_server.Url(QStringLiteral("/b.html"));
        m_fixture.pFrame->SendCommand(ID_WINDOW_NEW);
        QCOMPARE(theViewManager.GetCount(), 2);
        CLumoView* pSecond = m_fixture.Views().last();
        QCOMPARE(pSecond->GetDocument(), pFirst->GetDocument());
        // The new window loads the pending address, not the page of the first one.
        QTRY_COMPARE_WITH_TIMEOUT(pSecond->Browser()->url().toString(), m_server.Url(QStringLiteral("/b.html")),
            E2eLumoFixture::kLoadMs);
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Caption(pFirst), QStringLiteral("Page B:1"), E2eLumoFixture::kLoadMs);
        QCOMPARE(E2eLumoFixture::Caption(pSecond), QStringLiteral("Page B:2"));
        QCOMPARE(E2eLumoFixture::TabTexts(),
                 (QStringList{m_server.Url(QStringLiteral("/a.html")), m_server.Url(QStringLiteral("/b.html"))}));
    }

    void commandsNeedABrowserWindow()
    {
        CCommandManager* pCommands = m_fixture.pFrame->Commands();
        pCommands->UpdateCommandUI();
        for (UINT nID : kViewCommands)
            QVERIFY2(!pCommands->Action(nID)->isEnabled(), qPrintable(QString::number(nID)));
        // One page, so Back and Forward are both at an end of the history.
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QVERIFY(!pView->Browser()->history()->canGoBack());
        pCommands->UpdateCommandUI();
        for (UINT nID : kViewCommands)
            QVERIFY2(pCommands->Action(nID)->isEnabled(), qPrintable(QString::number(nID)));
        m_fixture.CloseAll();
        pCommands->UpdateCommandUI();
        for (UINT nID : kViewCommands)
            QVERIFY2(!pCommands->Action(nID)->isEnabled(), qPrintable(QString::number(nID)));
    }

    void backForwardRefresh()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        CMainFrame* pFrame = m_fixture.pFrame;
        // The engine's Back skips a page that left without the user's gesture, so a click.
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pView] { QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("next"))); }));
        // A page from the back-forward cache comes back without a new load.
        QVERIFY(pFrame->SendCommand(ID_GO_BACK));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/a.html")),
            E2eLumoFixture::kLoadMs);
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Caption(pView), QStringLiteral("Page A"), E2eLumoFixture::kLoadMs);
        QVERIFY(pFrame->SendCommand(ID_GO_FORWARD));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/b.html")),
            E2eLumoFixture::kLoadMs);
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Caption(pView), QStringLiteral("Page B"), E2eLumoFixture::kLoadMs);
        // Refresh loads the page anew: the document that a script marked is gone, and the
        // new one says it came from a reload. (What reaches the server is no proof: an
        // engine may serve Back and Forward from memory and its loads end in its own order.)
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.lumoMark = 'old'")).toString(), QStringLiteral("old"));
        QVERIFY(pFrame->SendCommand(ID_VIEW_REFRESH));
        QTRY_COMPARE_WITH_TIMEOUT(
            E2eLumoFixture::Js(pView, QStringLiteral("window.lumoMark === undefined"
                                                     " && performance.getEntriesByType('navigation')[0].type")).toString(),
            QStringLiteral("reload"), 20000);
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/b.html")));
        // At the end of the history the command is still there and does nothing.
        QVERIFY(pFrame->SendCommand(ID_GO_FORWARD));
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/b.html")));
    }

    void homeAndSearchPages()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        CMainFrame* pFrame = m_fixture.pFrame;
        // Without settings the built-in pages, which need no network.
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pFrame] { pFrame->SendCommand(ID_GO_START_PAGE); }));
        QCOMPARE(pView->Browser()->url(), QUrl(QStringLiteral("qrc:/res/pages/home.html")));
        QTRY_COMPARE(pView->Browser()->title(), QStringLiteral("Lumo 主页"));
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pFrame] { pFrame->SendCommand(ID_GO_SEARCH_THE_WEB); }));
        QCOMPARE(pView->Browser()->url(), QUrl(QStringLiteral("qrc:/res/pages/search.html")));
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("document.forms.length")).toInt(), 1);
        // The user's own home page, from the store.
        QVERIFY(theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("HomePage"),
                                          QStringLiteral("127.0.0.1:%1/home.html").arg(m_server.serverPort())));
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pFrame] { pFrame->SendCommand(ID_GO_START_PAGE); }));
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/home.html")));
        QVERIFY(theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("HomePage"), QString()));
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{m_server.Url(QStringLiteral("/a.html"))});
    }

    void activationSelectsTab()
    {
        QList<CLumoView*> views;
        for (const char* pszPage : {"/a.html", "/b.html", "/c.html"}) {
            views << m_fixture.Open(m_server.Url(QString::fromLatin1(pszPage)));
            QVERIFY(views.last());
        }
        QCOMPARE(theWindowTabCtrl.GetCurSel(), 2);
        m_fixture.pFrame->MDIActivate(views.at(0)->GetParentFrame());
        QTRY_COMPARE(theWindowTabCtrl.GetCurSel(), 0);
        // A click on a tab brings its window forward, and the strip shows it selected.
        CTabStripBar* pBar = theWindowTabCtrl.Window();
        QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(1).center());
        QTRY_COMPARE(m_fixture.pFrame->MDIGetActive(), views.at(1)->GetParentFrame());
        QCOMPARE(theWindowTabCtrl.GetCurSel(), 1);
    }

    void closingRemovesExactlyItsTab()
    {
        QStringList addresses;
        QList<CLumoView*> views;
        for (const char* pszPage : {"/a.html", "/b.html", "/c.html"}) {
            addresses << m_server.Url(QString::fromLatin1(pszPage));
            views << m_fixture.Open(addresses.last());
            QVERIFY(views.last());
        }
        views.at(1)->GetParentFrame()->close();
        QTRY_COMPARE(theViewManager.GetCount(), 2);
        QCOMPARE(E2eLumoFixture::TabTexts(), (QStringList{addresses.at(0), addresses.at(2)}));
        QCOMPARE(theViewManager.m_apViews, (QList<CLumoView*>{views.at(0), views.at(2)}));
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstBrowserView)
#include "tst_browserview.moc"
