// The status bar's lock indicators follow the keyboard: a key press here asks at once,
// and while the program only waits (the key was turned in another program) the idle
// passes ask again.
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <QtTest>

#include "platform/bars/LockKeys.h"
#include "platform/bars/StatusBar.h"
#include "platform/framework/WindowStyle.h"
#include "support/LumoTestMain.h"

class TestLockIndicators : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsKeyTurnedElsewhere_data();
    void followsKeyTurnedElsewhere();
    void keyPressAsksAtOnce();

private:
    void SetKey(int nPane, bool bOn);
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
    m_pStatus = new CStatusBar;
    QVERIFY(m_pStatus->Create(m_pFrame.get(), WS_CHILD | WS_VISIBLE, 0xE801));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    QVERIFY(m_pStatus->SetIndicators(indicators, 4));
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame.get()));
    for (int i = 1; i < 4; ++i)
        QVERIFY(!m_pStatus->IsPaneShown(i));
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
    QVERIFY(IdleUntil([&] { return m_pStatus->IsPaneShown(pane); }));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(m_pStatus->IsPaneShown(i), i == pane);
    SetKey(pane, false);
    QVERIFY(IdleUntil([&] { return !m_pStatus->IsPaneShown(pane); }));
}

void TestLockIndicators::keyPressAsksAtOnce()
{
    m_keys.bNum = true;
    const int nBefore = m_nQueries;
    QTest::keyClick(m_pFrame.get(), Qt::Key_NumLock);
    QVERIFY(m_nQueries > nBefore);
    QVERIFY(m_pStatus->IsPaneShown(2));
}

LUMO_TEST_MAIN(TestLockIndicators)
#include "tst_lockindicators.moc"
