// A command target's table: a class fills its entries after its bases do, and for a
// command both have, the derived class's handler is the one that runs (and the one that
// says how the command is shown).
#include <QtTest>

#include "platform/framework/CmdTarget.h"

namespace {
constexpr UINT kShared = 41001;
constexpr UINT kRangeFirst = 41010;
constexpr UINT kRangeInner = 41012;
constexpr UINT kRangeLast = 41014;
constexpr UINT kBaseOnly = 41020;
constexpr UINT kDerivedOnly = 41021;
constexpr UINT kNobody = 41030;

class CBaseTarget : public CCmdTarget {
public:
    CBaseTarget()
    {
        OnCommand(kShared, &CBaseTarget::OnBase);
        OnCommand(kBaseOnly, &CBaseTarget::OnBase);
        OnCommandRange(kRangeFirst, kRangeLast, &CBaseTarget::OnBaseRange);
        OnUpdateCommandUI(kShared, &CBaseTarget::OnUpdateBase);
    }
    QStringList m_log;

private:
    void OnBase() { m_log << QStringLiteral("base"); }
    void OnBaseRange(UINT) { m_log << QStringLiteral("base"); }
    void OnUpdateBase(CCmdUI* pCmdUI) { pCmdUI->Enable(false); }
};

class CDerivedTarget : public CBaseTarget {
public:
    CDerivedTarget()
    {
        OnCommand(kShared, &CDerivedTarget::OnDerived);
        OnCommand(kRangeInner, &CDerivedTarget::OnDerived);
        OnCommand(kDerivedOnly, &CDerivedTarget::OnDerived);
        OnUpdateCommandUI(kShared, &CDerivedTarget::OnUpdateDerived);
    }

private:
    void OnDerived() { m_log << QStringLiteral("derived"); }
    void OnUpdateDerived(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
};
}  // namespace

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void handlerThatRuns_data();
    void handlerThatRuns();
    void derivedUpdateHandlerWins();
};

void TestCommandTable::handlerThatRuns_data()
{
    QTest::addColumn<UINT>("command");
    QTest::addColumn<QString>("handler");
    QTest::newRow("in both tables") << kShared << QStringLiteral("derived");
    QTest::newRow("derived entry inside a base range") << kRangeInner << QStringLiteral("derived");
    QTest::newRow("base range, first") << kRangeFirst << QStringLiteral("base");
    QTest::newRow("base range, last") << kRangeLast << QStringLiteral("base");
    QTest::newRow("base only") << kBaseOnly << QStringLiteral("base");
    QTest::newRow("derived only") << kDerivedOnly << QStringLiteral("derived");
    QTest::newRow("in neither") << kNobody << QString();
}

void TestCommandTable::handlerThatRuns()
{
    QFETCH(UINT, command);
    QFETCH(QString, handler);
    CDerivedTarget target;
    QCOMPARE(target.OnCmdMsg(command, nullptr), !handler.isEmpty());
    QCOMPARE(target.m_log, handler.isEmpty() ? QStringList() : QStringList{handler});
    // Asking how the command is shown runs no handler.
    CCmdUI ui(command);
    QCOMPARE(target.OnCmdMsg(command, &ui), !handler.isEmpty());
    QCOMPARE(target.m_log.size(), handler.isEmpty() ? 0 : 1);
}

void TestCommandTable::derivedUpdateHandlerWins()
{
    CDerivedTarget target;
    CCmdUI ui(kShared);
    QVERIFY(target.OnCmdMsg(kShared, &ui));
    // The derived handler checks the command and leaves it enabled; the base's would
    // have disabled it.
    QVERIFY(ui.m_bCheckSet);
    QVERIFY(ui.m_bChecked);
    QVERIFY(ui.m_bEnabled);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
