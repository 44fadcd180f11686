// Windows nobody can see: a browser window wholly under others, or in a minimised main
// window, is hidden from its page as a background tab is, keeps running, and shows again
// the moment any part of it can be seen.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"

namespace {
// A loaded machine (the build, other tests) can hold the engine up for seconds.
constexpr int kWaitMs = 15000;

// The page counts on a timer, so a test can tell that it went on running while hidden.
const QByteArray kCountingPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Counting</title></head><body>"
    "<script>window.ticks = 0; setInterval(function() { ++window.ticks; }, 50);</script></body></html>";
// The page plays a tone; its audio clock only runs while it is playing.
const QByteArray kPlayingPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Playing</title></head><body>"
    "<script>window.audio = new AudioContext(); var tone = audio.createOscillator();"
    "tone.connect(audio.destination); tone.start();</script></body></html>";
}  // namespace

class TestCoverage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/count.html"), kCountingPage);
        m_server.Add(QStringLiteral("/play.html"), kPlayingPage);
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        if (m_fixture.pFrame->isMinimized())
            m_fixture.pFrame->showNormal();
        m_fixture.CloseAll();
    }

    void coveredWindowIsHiddenAndKeepsRunning();
    void coveredWindowKeepsPlaying();
    void uncoveredAgain_data();
    void uncoveredAgain();
    void partlyVisibleWindowStaysShown();
    void minimisedMainWindowHidesEveryWindow();

private:
    static QString VisibilityState(CLumoView* pView)
    {
        return E2eLumoFixture::Js(pView, QStringLiteral("document.visibilityState")).toString();
    }
    static int Ticks(CLumoView* pView)
    {
        return E2eLumoFixture::Js(pView, QStringLiteral("window.ticks")).toInt();
    }
    // A window under a maximised one: covered by it wherever it lies.
    CLumoView* OpenCoveredPair(CLumoView** ppTop)
    {
        CLumoView* pBelow = m_fixture.Open(m_server.Url(QStringLiteral("/count.html")));
        CLumoView* pTop = m_fixture.Open(m_server.Url(QStringLiteral("/count.html")));
        if (!pBelow || !pTop)
            return nullptr;
        pTop->GetParentFrame()->showMaximized();
        *ppTop = pTop;
        return pBelow;
    }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

void TestCoverage::coveredWindowIsHiddenAndKeepsRunning()
{
    CLumoView* pTop = nullptr;
    CLumoView* pBelow = OpenCoveredPair(&pTop);
    QVERIFY(pBelow);
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pBelow), QStringLiteral("hidden"), kWaitMs);
    QVERIFY(!pBelow->Browser()->page()->isVisible());
    QCOMPARE(VisibilityState(pTop), QStringLiteral("visible"));
    // Timers of hidden pages run at the background rate, but they run.
    const int nTicks = Ticks(pBelow);
    QTRY_VERIFY_WITH_TIMEOUT(Ticks(pBelow) > nTicks, kWaitMs);
    QCOMPARE(VisibilityState(pBelow), QStringLiteral("hidden"));
}

void TestCoverage::coveredWindowKeepsPlaying()
{
    CLumoView* pBelow = m_fixture.Open(QStringLiteral("about:blank"));
    QVERIFY(pBelow);
    // No user here to click: let the page start its sound unprompted.
    pBelow->Browser()->page()->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    const QUrl url(m_server.Url(QStringLiteral("/play.html")));
    QVERIFY(E2eLumoFixture::WaitForLoad(pBelow, [&] { pBelow->Browser()->load(url); }));
    QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Js(pBelow, QStringLiteral("audio.state")).toString(), QStringLiteral("running"), kWaitMs);
    CLumoView* pTop = m_fixture.Open(m_server.Url(QStringLiteral("/count.html")));
    QVERIFY(pTop);
    pTop->GetParentFrame()->showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pBelow), QStringLiteral("hidden"), kWaitMs);
    const double dPlayed = E2eLumoFixture::Js(pBelow, QStringLiteral("audio.currentTime")).toDouble();
    QTRY_VERIFY_WITH_TIMEOUT(E2eLumoFixture::Js(pBelow, QStringLiteral("audio.currentTime")).toDouble() > dPlayed + 0.2, kWaitMs);
    QCOMPARE(E2eLumoFixture::Js(pBelow, QStringLiteral("audio.state")).toString(), QStringLiteral("running"));
}

void TestCoverage::uncoveredAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("activated") << QStringLiteral("activate");
    QTest::newRow("cascade") << QStringLiteral("cascade");
    QTest::newRow("tile") << QStringLiteral("tile");
    QTest::newRow("window above closed") << QStringLiteral("close");
}

void TestCoverage::uncoveredAgain()
{
    QFETCH(QString, how);
    CLumoView* pTop = nullptr;
    CLumoView* pBelow = OpenCoveredPair(&pTop);
    QVERIFY(pBelow);
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pBelow), QStringLiteral("hidden"), kWaitMs);
    if (how == QLatin1String("activate"))
        m_fixture.pFrame->MDIActivate(pBelow->GetParentFrame());
    else if (how == QLatin1String("cascade"))
        m_fixture.pFrame->SendCommand(ID_WINDOW_CASCADE);
    else if (how == QLatin1String("tile"))
        m_fixture.pFrame->SendCommand(ID_WINDOW_TILE_HORZ);
    else
        pTop->GetParentFrame()->close();
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pBelow), QStringLiteral("visible"), kWaitMs);
    QVERIFY(pBelow->Browser()->page()->isVisible());
}

// A sliver that shows is enough: the window is not covered.
void TestCoverage::partlyVisibleWindowStaysShown()
{
    CLumoView* pBelow = m_fixture.Open(m_server.Url(QStringLiteral("/count.html")));
    CLumoView* pTop = m_fixture.Open(m_server.Url(QStringLiteral("/count.html")));
    QVERIFY(pBelow && pTop);
    QMdiSubWindow* pBelowFrame = pBelow->GetParentFrame();
    QMdiSubWindow* pTopFrame = pTop->GetParentFrame();
    pTopFrame->setGeometry(pBelowFrame->geometry().adjusted(0, 0, -1, 0));
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pTop), QStringLiteral("visible"), kWaitMs);
    QCOMPARE(VisibilityState(pBelow), QStringLiteral("visible"));
    pTopFrame->setGeometry(pBelowFrame->geometry());
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pBelow), QStringLiteral("hidden"), kWaitMs);
    pTopFrame->move(pTopFrame->pos() + QPoint(30, 0));
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pBelow), QStringLiteral("visible"), kWaitMs);
}

void TestCoverage::minimisedMainWindowHidesEveryWindow()
{
    CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/count.html")));
    QVERIFY(pView);
    QCOMPARE(VisibilityState(pView), QStringLiteral("visible"));
    m_fixture.pFrame->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(pView->IsCovered(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pView), QStringLiteral("hidden"), kWaitMs);
    m_fixture.pFrame->showNormal();
    QTRY_COMPARE_WITH_TIMEOUT(VisibilityState(pView), QStringLiteral("visible"), kWaitMs);
}

LUMO_TEST_MAIN(TestCoverage)
#include "tst_coverage.moc"
