// Full screen on the real engine: a page's requestFullscreen fills the screen with the
// page and says how to leave; Esc, F11 or the page itself bring it back to exactly where
// it was. F11 takes the main window to full screen and back to its state and place.
#include <QLabel>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"
#include "view/PageFullScreen.h"

namespace {
// Engines grant requestFullscreen only in response to a user gesture, so the request sits in a
// button's onclick and the tests click the element with id "full" instead of running the call as
// script.
const QByteArray kPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Video</title></head><body>"
    "<button id=\"full\" onclick=\"document.documentElement.requestFullscreen()\">全屏</button>"
    "</body></html>";

// Asks the document itself, so a test can check the page's own idea of full screen apart from what
// CPageFullScreen reports. The two sides need not change at the same moment, hence the polling
// around both.
bool IsPageFullScreen(CLumoView* pView)
{
    return E2eLumoFixture::Js(pView, QStringLiteral("document.fullscreenElement !== null")).toBool();
}

// A snapshot for comparing before and after. The parent is compared by pointer, so a browser put
// back at the right rectangle but under another widget still counts as a different place.
struct Place {
    QWidget* pParent;
    QRect browser;
    QRect child;
    QRect main;
    bool operator==(const Place& other) const
    {
        return pParent == other.pParent && browser == other.browser && child == other.child && main == other.main;
    }
};

Place PlaceOf(CLumoView* pView, QWidget* pMain)
{
    return {pView->Browser()->parentWidget(), pView->Browser()->geometry(), pView->GetParentFrame()->geometry(),
            pMain->geometry()};
}
}  // namespace

class TstFullScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/video.html"), kPage);
    }

    // Qt Test runs this after each data row, failed ones included, so a row that stops halfway
    // cannot leave its windows to the next one.
    void cleanup() { m_fixture.CloseAll(); }
    void cleanupTestCase() { m_fixture.Stop(); }

    // The strings choose the branch in the test: "page" leaves by script, "Esc" sends Key_Escape,
    // and any other value would be sent as F11.
    void pageFullScreen_data()
    {
        QTest::addColumn<QString>("strLeave");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("F11") << "F11";
        QTest::newRow("the page itself") << "page";
    }

    void pageFullScreen()
    {
        QFETCH(QString, strLeave);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/video.html")));
        QVERIFY(pView);
        CPageFullScreen* pFullScreen = pView->PageFullScreen();
        // Must be taken before the click, while the browser still sits in its usual parent; the
        // last comparisons measure against it.
        const Place before = PlaceOf(pView, m_fixture.pFrame);
        const Qt::WindowStates mainState = m_fixture.pFrame->windowState();

        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("full")));
        // Waiting for this first matters: the next lines dereference Window(), which is null once
        // full screen has been left.
        QTRY_VERIFY_WITH_TIMEOUT(pFullScreen->IsFullScreen(), 15000);
        QTRY_VERIFY(pFullScreen->Window()->isFullScreen());
        QTRY_VERIFY_WITH_TIMEOUT(IsPageFullScreen(pView), 15000);
        QVERIFY(pFullScreen->IsNoticeShown());
        auto* pNotice = pFullScreen->Window()->findChild<QLabel*>(QStringLiteral("FullScreenNotice"));
        QVERIFY(pNotice);
        QCOMPARE(pNotice->text(), QStringLiteral("按 Esc 退出全屏"));
        QVERIFY(pFullScreen->Window()->isAncestorOf(pView->Browser()));
        // Polled because the browser's resize can come later than its move into the full screen
        // window.
        QTRY_COMPARE(pView->Browser()->size(), pFullScreen->Window()->size());
        // The main window stays as it was.
        QCOMPARE(m_fixture.pFrame->windowState(), mainState);

        if (strLeave == QLatin1String("page")) {
            E2eLumoFixture::Js(pView, QStringLiteral("document.exitFullscreen()"));
        } else {
            // Other programs on the display take the activation now and then: ask again
            // until it is there.
            QVERIFY(E2eLumoFixture::Activate(pFullScreen->Window()));
            // keyClick delivers to the widget it is given, so the key goes to the one holding the
            // focus, as real typing would. The window stands in when nothing has the focus.
            QWidget* pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : pFullScreen->Window();
            QTest::keyClick(pTarget, strLeave == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_F11);
        }
        // Both the view's state and the page's must end, whichever side began the exit: a key
        // starts in the window, exitFullscreen() in the document.
        QTRY_VERIFY_WITH_TIMEOUT(!pFullScreen->IsFullScreen(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!IsPageFullScreen(pView), 15000);
        QTRY_COMPARE(PlaceOf(pView, m_fixture.pFrame), before);
        QCOMPARE(m_fixture.pFrame->windowState(), mainState);
        QVERIFY(!pFullScreen->Window());
    }

    // The notice goes by itself after a few seconds; the page stays full screen.
    void noticeGoesByItself()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/video.html")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("full")));
        QTRY_VERIFY_WITH_TIMEOUT(pView->PageFullScreen()->IsNoticeShown(), 15000);
        // The limit follows the notice's own duration plus ten seconds of slack, so changing
        // kNoticeMs needs no change here.
        QTRY_VERIFY_WITH_TIMEOUT(!pView->PageFullScreen()->IsNoticeShown(), CPageFullScreen::kNoticeMs + 10000);
        QVERIFY(pView->PageFullScreen()->IsFullScreen());
        // Leaves through the C++ call, a way out that the rows of pageFullScreen don't cover.
        pView->PageFullScreen()->Leave();
        QTRY_VERIFY_WITH_TIMEOUT(!pView->PageFullScreen()->IsFullScreen(), 15000);
    }

    // Closing the window while its page fills the screen leaves nothing behind.
    void closingWhileFullScreen()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/video.html")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("full")));
        QTRY_VERIFY_WITH_TIMEOUT(pView->PageFullScreen()->IsFullScreen(), 15000);
        // QPointer turns null when the widget is destroyed, so it can be checked after CloseAll()
        // without touching the view, which may be gone by then. It is polled to allow for deferred
        // deletion.
        const QPointer<QWidget> pWindow = pView->PageFullScreen()->Window();
        m_fixture.CloseAll();
        QTRY_VERIFY(!pWindow);
    }

    void mainWindowF11_data()
    {
        QTest::addColumn<bool>("bMaximized");
        QTest::newRow("maximised") << true;
        QTest::newRow("normal") << false;
    }

    void mainWindowF11()
    {
        QFETCH(bool, bMaximized);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/video.html")));
        QVERIFY(pView);
        CMainFrame* pFrame = m_fixture.pFrame;
        if (bMaximized) {
            pFrame->showMaximized();
            QTRY_VERIFY(pFrame->isMaximized());
        } else {
            // The geometry is set only once the window is no longer maximised, and is waited for,
            // so the rectangle recorded below is a settled one.
            pFrame->showNormal();
            QTRY_VERIFY(!pFrame->isMaximized());
            pFrame->setGeometry(QRect(60, 50, 900, 700));
            QTRY_COMPARE(pFrame->geometry(), QRect(60, 50, 900, 700));
        }
        QVERIFY(E2eLumoFixture::Activate(pFrame));
        const Qt::WindowStates state = pFrame->windowState();
        const QRect geometry = pFrame->geometry();
        QWidget* pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : pFrame;
        QTest::keyClick(pTarget, Qt::Key_F11);
        // Filling the screen is the window manager's part; the suite may run without one.
        QTRY_VERIFY(pFrame->isFullScreen());
        // Looked up again because the focus may have moved during the switch to full screen.
        pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : pFrame;
        QTest::keyClick(pTarget, Qt::Key_F11);
        QTRY_VERIFY(!pFrame->isFullScreen());
        QTRY_COMPARE(pFrame->windowState(), state);
        QTRY_COMPARE(pFrame->geometry(), geometry);
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstFullScreen)
#include "tst_fullscreen.moc"
