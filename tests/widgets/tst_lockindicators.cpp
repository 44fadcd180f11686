// The status bar's lock indicators follow the keyboard: a key press here asks at once,
// and while the program only waits (the key was turned in another program) the idle
// passes ask again. A pane whose key is off is blank and keeps its place, so the panes
// never shift as keys turn.
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <QtTest>

#include "platform/bars/LockKeys.h"
#include "platform/bars/StatusBar.h"
#include "platform/framework/WindowStyle.h"
#include "support/LumoTestMain.h"

namespace {
constexpr int kPanes = 4;
const QStringList kTexts{QString(), QStringLiteral("大写"), QStringLiteral("数字"), QStringLiteral("滚动")};
}  // namespace

class TestLockIndicators : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blankedInPlace_data();
    void blankedInPlace();
    void followsKeyTurnedElsewhere_data();
    void followsKeyTurnedElsewhere();
    void keyPressAsksAtOnce();

private:
    void SetKey(int nPane, bool bOn);
    QList<QRect> PaneRects() const;
    static bool IdleUntil(const std::function<bool()>& done);

    LockKeyState m_keys;
    int m_nQueries = 0;
    std::unique_ptr<QMainWindow> m_pFrame;
    CStatusBar* m_pStatus = nullptr;
};

void TestLockIndicators::init()
{
    m_keys = LockKeyState();
    m_nQueries = 0;
    SetLockKeyQuery([this](LockKeyState& rState) {
        ++m_nQueries;
        rState = m_keys;
        return true;
    });
    m_pFrame = std::make_unique<QMainWindow>();
    m_pFrame->resize(640, 400);
    m_pStatus = new CStatusBar;
    QVERIFY(m_pStatus->Create(m_pFrame.get(), WS_CHILD | WS_VISIBLE, 0xE801));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    QVERIFY(m_pStatus->SetIndicators(indicators, kPanes));
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame.get()));
    for (int i = 1; i < kPanes; ++i) {
        QCOMPARE(m_pStatus->GetPaneText(i), kTexts.at(i));
        QCOMPARE(m_pStatus->GetShownText(i), QString());
    }
}

void TestLockIndicators::cleanup()
{
    m_pFrame.reset();
    SetLockKeyQuery(nullptr);
}

void TestLockIndicators::SetKey(int nPane, bool bOn)
{
    bool* keys[] = {nullptr, &m_keys.bCaps, &m_keys.bNum, &m_keys.bScroll};
    *keys[nPane] = bOn;
}

// Where each pane sits once the bar has laid out what it was told.
QList<QRect> TestLockIndicators::PaneRects() const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QRect> rects;
    for (int i = 0; i < kPanes; ++i)
        rects << m_pStatus->GetItemRect(i);
    return rects;
}

// QTest's waits spin the event loop without ever letting it block, so no idle pass
// comes in them; the program waits in a loop that blocks, as this one does between its
// checks.
bool TestLockIndicators::IdleUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void TestLockIndicators::blankedInPlace_data()
{
    QTest::addColumn<bool>("caps");
    QTest::addColumn<bool>("num");
    QTest::addColumn<bool>("scroll");
    QTest::newRow("none") << false << false << false;
    QTest::newRow("caps lock alone") << true << false << false;
    QTest::newRow("num lock alone") << false << true << false;
    QTest::newRow("scroll lock alone") << false << false << true;
    QTest::newRow("all three") << true << true << true;
}

void TestLockIndicators::blankedInPlace()
{
    QFETCH(bool, caps);
    QFETCH(bool, num);
    QFETCH(bool, scroll);
    const QList<QRect> before = PaneRects();
    for (int i = 0; i < kPanes; ++i)
        QVERIFY2(!before.at(i).isEmpty(), qPrintable(QStringLiteral("pane %1 has no place").arg(i)));

    m_keys = LockKeyState{caps, num, scroll};
    m_pStatus->UpdateIndicators();
    const bool on[] = {false, caps, num, scroll};
    for (int i = 1; i < kPanes; ++i)
        QCOMPARE(m_pStatus->GetShownText(i), on[i] ? kTexts.at(i) : QString());
    QCOMPARE(PaneRects(), before);

    // And back: every pane blank again, still where it was.
    m_keys = LockKeyState();
    m_pStatus->UpdateIndicators();
    for (int i = 1; i < kPanes; ++i)
        QCOMPARE(m_pStatus->GetShownText(i), QString());
    QCOMPARE(PaneRects(), before);
}

void TestLockIndicators::followsKeyTurnedElsewhere_data()
{
    QTest::addColumn<int>("pane");
    QTest::newRow("caps lock") << 1;
    QTest::newRow("num lock") << 2;
    QTest::newRow("scroll lock") << 3;
}

void TestLockIndicators::followsKeyTurnedElsewhere()
{
    QFETCH(int, pane);
    // No event reaches the program: only its idle passes can see the change.
    SetKey(pane, true);
    QVERIFY(IdleUntil([&] { return !m_pStatus->GetShownText(pane).isEmpty(); }));
    for (int i = 1; i < kPanes; ++i)
        QCOMPARE(m_pStatus->GetShownText(i), i == pane ? kTexts.at(i) : QString());
    SetKey(pane, false);
    QVERIFY(IdleUntil([&] { return m_pStatus->GetShownText(pane).isEmpty(); }));
}

void TestLockIndicators::keyPressAsksAtOnce()
{
    m_keys.bNum = true;
    const int nBefore = m_nQueries;
    QTest::keyClick(m_pFrame.get(), Qt::Key_NumLock);
    QVERIFY(m_nQueries > nBefore);
    QCOMPARE(m_pStatus->GetShownText(2), kTexts.at(2));
}

LUMO_TEST_MAIN(TestLockIndicators)
#include "tst_lockindicators.moc"
