// Windows that pages open, on the real engine: the new window takes over the engine's
// page (the opener stays, a posted form arrives posted), its tab is named after its first
// address, the user's pending address comes back afterwards, and no page gets a window
// of its own for a data:, file:, view-source:, javascript: or engine-internal address.
// A popup that no click asked for stays blocked, and the status bar says so. An empty
// window that its opener fills (document.write, innerHTML, at once or later) shows what
// the opener wrote, and the program lives on.
#include <QWebEnginePage>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>"
           "<style>a,button,input{display:block;margin:10px;padding:10px;font-size:24px}</style></head><body>"
        + body + "</body></html>";
}

const QString kBlocked = QStringLiteral("已阻止弹出窗口");
}  // namespace

class TstPageWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/opener.html"),
                     Page("Opener", "<button id=\"open\" onclick=\"window.child = window.open('/child.html')\">open</button>"
                                    "<form method=\"post\" action=\"/posted\" target=\"_blank\">"
                                    "<input name=\"field\" value=\"secret value\"><input type=\"submit\" id=\"send\" value=\"send\"></form>"));
        m_server.Add(QStringLiteral("/child.html"),
                     Page("Child", "<script>document.title = window.opener ? 'with opener' : 'without opener';</script>"));
        m_server.Add(QStringLiteral("/posted"), Page("Posted"));
        m_server.Add(QStringLiteral("/user.html"), Page("The user's page"));
        m_server.Add(QStringLiteral("/signin.html"), Page("Sign in", "<h1>Sign in</h1>"));
        m_server.Add(QStringLiteral("/unprompted.html"),
                     Page("Unprompted", "<script>console.info = function() {};"
                                        "onload = function() { var w = window.open('/never.html');"
                                        " document.title = w ? 'opened' : 'blocked'; };</script>"));
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void init() { m_fixture.pFrame->StatusBar().clearMessage(); }
    void cleanup() { m_fixture.CloseAll(); }

    void newWindowKeepsItsOpener()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/opener.html")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("open")));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        CLumoView* pChild = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pChild->Browser()->title(), QStringLiteral("with opener"), 10000);
        // The opener reaches into the window it opened: both are one engine page pair.
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.child.document.title")).toString(),
                 QStringLiteral("with opener"));
        QCOMPARE(E2eLumoFixture::TabTexts(),
                 (QStringList{m_server.Url(QStringLiteral("/opener.html")), m_server.Url(QStringLiteral("/child.html"))}));
        // The page was fetched once: adopted, not loaded again.
        QCOMPARE(m_server.m_requests.count(QStringLiteral("/child.html")), 1);
    }

    void postedFormArrivesPosted()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/opener.html")));
        QVERIFY(pView);
        const auto nBefore = m_server.m_requestLog.size();
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("send")));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        CLumoView* pNew = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pNew->Browser()->title(), QStringLiteral("Posted"), 10000);
        QList<E2eHttpServer::Request> posted;
        for (auto i = nBefore; i < m_server.m_requestLog.size(); ++i) {
            if (m_server.m_requestLog.at(i).path == QLatin1String("/posted"))
                posted << m_server.m_requestLog.at(i);
        }
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.at(0).method, QByteArray("POST"));
        QCOMPARE(posted.at(0).body, QByteArray("field=secret+value"));
        QCOMPARE(E2eLumoFixture::TabTexts().last(), m_server.Url(QStringLiteral("/posted")));
    }

    void usersPendingAddressComesBack()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/opener.html")));
        QVERIFY(pView);
        const QString strUsers = m_server.Url(QStringLiteral("/user.html"));
        m_fixture.pFrame->m_strNextURL = strUsers;
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("open")));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        QCOMPARE(m_fixture.pFrame->m_strNextURL, strUsers);
        // The user's Ctrl+N opens the user's address, not the page's.
        QVERIFY(m_fixture.pFrame->SendCommand(ID_FILE_NEW));
        QCOMPARE(theViewManager.GetCount(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.Views().last()->Browser()->title(), QStringLiteral("The user's page"), 10000);
    }

    void sourceViewTheUserAskedForOpens()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/opener.html")));
        QVERIFY(pView);
        const QString strUsers = m_server.Url(QStringLiteral("/user.html"));
        m_fixture.pFrame->m_strNextURL = strUsers;
        pView->Browser()->page()->triggerAction(QWebEnginePage::ViewSource);
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        CLumoView* pSource = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pSource->Browser()->url().scheme(), QStringLiteral("view-source"), 10000);
        QVERIFY(E2eLumoFixture::TabTexts().last().startsWith(QStringLiteral("view-source:")));
        QCOMPARE(m_fixture.pFrame->m_strNextURL, strUsers);
        // Every later new window is no source view.
        QVERIFY(m_fixture.pFrame->SendCommand(ID_FILE_NEW));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.Views().last()->Browser()->title(), QStringLiteral("The user's page"), 10000);
    }

    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("element");  // the HTML of one clickable element, id "go"
        QTest::addColumn<bool>("noticed");     // false: the engine refuses in the page, asks for no window
        const auto link = [](const char* pszHref) {
            return QStringLiteral("<a id=\"go\" target=\"_blank\" href=\"%1\">go</a>").arg(QString::fromUtf8(pszHref));
        };
        const auto open = [](const char* pszHref) {
            return QStringLiteral("<button id=\"go\" onclick=\"window.open('%1')\">go</button>").arg(QString::fromUtf8(pszHref));
        };
        const char* pszData = "data:text/html,&lt;title&gt;Sign in&lt;/title&gt;&lt;form&gt;password&lt;/form&gt;";
        QTest::newRow("data: link") << link(pszData) << true;
        QTest::newRow("data: window.open") << open("data:text/html,<title>Sign in</title>") << true;
        QTest::newRow("data: base64 link") << link("data:text/html;base64,PHRpdGxlPmV2aWw8L3RpdGxlPg==") << true;
        QTest::newRow("file: link") << link("file:///etc/passwd") << false;
        QTest::newRow("file: window.open") << open("file:///etc/passwd") << true;
        QTest::newRow("view-source: link") << link("view-source:http://127.0.0.1/") << false;
        QTest::newRow("view-source: window.open") << open("view-source:http://127.0.0.1/") << true;
        QTest::newRow("javascript: window.open") << open("javascript:document.title=1") << true;
        QTest::newRow("chrome: window.open") << open("chrome://version") << true;
        QTest::newRow("qrc: window.open") << open("qrc:/res/pages/home.html") << true;
        QTest::newRow("about: window.open") << open("about:version") << true;
    }
    void refusedAddresses()
    {
        QFETCH(QString, element);
        QFETCH(bool, noticed);
        const QString strPath = QStringLiteral("/refuse-%1.html").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // A window the page may open, clicked after: windows come in the order asked, so
        // when it is there, a window for the first click would be there before it.
        const QString strSentinel = QStringLiteral("<button id=\"then\" onclick=\"window.open('/user.html')\">then</button>");
        m_server.Add(strPath, Page("Refusing", (element + strSentinel).toUtf8()));
        const QString strUsers = m_server.Url(QStringLiteral("/a-users-choice.html"));
        CLumoView* pView = m_fixture.Open(m_server.Url(strPath));
        QVERIFY(pView);
        m_fixture.pFrame->m_strNextURL = strUsers;
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("go")));
        if (noticed)
            QTRY_COMPARE_WITH_TIMEOUT(m_fixture.pFrame->StatusBar().GetMessageText(), kBlocked, 10000);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("then")));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        QCOMPARE(E2eLumoFixture::TabTexts(), (QStringList{m_server.Url(strPath), m_server.Url(QStringLiteral("/user.html"))}));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.Views().last()->Browser()->title(), QStringLiteral("The user's page"), 10000);
        E2eLumoFixture::Js(pView, QStringLiteral("1"));
        QCOMPARE(theViewManager.GetCount(), 2);
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(strPath));
        QCOMPARE(pView->Browser()->title(), QStringLiteral("Refusing"));
        QCOMPARE(m_fixture.pFrame->m_strNextURL, strUsers);
    }

    void blankWindowFilledByItsOpener_data()
    {
        QTest::addColumn<QString>("fill");  // script run in the opener with w, the new window
        QTest::newRow("document.write") << QStringLiteral("w.document.write('<title>Sign in</title><h1>Sign in</h1>');");
        QTest::newRow("open, write, close")
            << QStringLiteral("w.document.open(); w.document.write('<title>Sign in</title><h1>Sign in</h1>'); w.document.close();");
        QTest::newRow("innerHTML")
            << QStringLiteral("w.document.body.innerHTML = '<h1>Sign in</h1>'; w.document.title = 'Sign in';");
        QTest::newRow("three seconds later")
            << QStringLiteral("setTimeout(function () { w.document.write('<title>Sign in</title><h1>Sign in</h1>'); }, 3000);");
        QTest::newRow("sent on a moment later")
            << QStringLiteral("setTimeout(function () { w.location.href = '/signin.html'; }, 500);");
    }
    void blankWindowFilledByItsOpener()
    {
        QFETCH(QString, fill);
        const QString strPath = QStringLiteral("/fill-%1.html").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        m_server.Add(strPath, Page("Filler", QStringLiteral("<button id=\"go\" onclick=\"var w = window.open('%1'); window.w = w; %2\">go</button>")
                                                 .arg(QStringLiteral("about:blank"), fill.toHtmlEscaped())
                                                 .toUtf8()));
        CLumoView* pView = m_fixture.Open(m_server.Url(strPath));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("go")));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        CLumoView* pPopup = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pPopup->Browser()->title(), QStringLiteral("Sign in"), 15000);
        // Painted, in a window of its own, and still one program.
        m_fixture.pFrame->MDIActivate(pPopup->GetParentFrame());
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Js(pPopup, QStringLiteral("document.querySelector('h1').textContent")).toString(),
                                  QStringLiteral("Sign in"), 10000);
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.w.document.title")).toString(), QStringLiteral("Sign in"));
        QVERIFY(pPopup->Browser()->grab().size().width() > 100);
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("document.title")).toString(), QStringLiteral("Filler"));
    }

    void unpromptedPopupIsBlockedAndSaidSo()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/unprompted.html")));
        QVERIFY(pView);
        QTRY_COMPARE(pView->Browser()->title(), QStringLiteral("blocked"));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.pFrame->StatusBar().GetMessageText(), kBlocked, 10000);
        QCOMPARE(theViewManager.GetCount(), 1);
        QVERIFY(!m_server.m_requests.contains(QStringLiteral("/never.html")));
        // For a few seconds, then the bar is the bar again.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.pFrame->StatusBar().GetMessageText() != kBlocked, 10000);
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstPageWindows)
#include "tst_pagewindows.moc"
