// The windows after a crash: the real program keeps its windows in the session file as
// they open; killed with SIGKILL, the next start offers them above its first window and
// brings them back in their order; after a clean exit nothing is offered; with the
// RestoreWindows setting they open in place of the start window.
#include <QPushButton>
#include <QtTest>
#include <signal.h>

#include "app/SessionKeeper.h"
#include "browser/SessionFile.h"
#include "browser/SessionWriter.h"
#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "support/LumoRun.h"
#include "support/LumoTestMain.h"

namespace {
QString LoadedLine(const QString& strAddress, int nTab, int nCount)
{
    return QStringLiteral("smoke: window loaded %1 tab %2 of %3 %1").arg(strAddress).arg(nTab).arg(nCount);
}

std::optional<CSessionState> SessionNow()
{
    QFile file(CSessionFile::DefaultPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return CSessionFile::Parse(file.readAll());
}
}  // namespace

class TstSessionRestore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        for (const char* pszName : {"a", "b", "c"})
            m_server.Add(QStringLiteral("/%1.html").arg(QLatin1String(pszName)),
                         "<!DOCTYPE html><title>" + QByteArray(pszName) + "</title>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        m_fixture.CloseAll();
        QFile::remove(CSessionFile::DefaultPath());
        theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("RestoreWindows"), QStringLiteral("0"));
    }

    void killedRunIsOfferedAndRestored();
    void cleanExitOffersNothing();
    void settingOpensThemInPlaceOfTheStartWindow();

private:
    QProcessEnvironment Environment(const char* pszSmoke) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMO_SMOKE"), QString::fromLatin1(pszSmoke));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/lumo-no-bus"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        return env;
    }
    // The real program with strAddresses open and kept in its session file, then killed.
    void RunAndKill(const QStringList& astrAddresses)
    {
        LumoRun lumo(Environment("report"));
        lumo.Start(astrAddresses);
        for (int i = 0; i < astrAddresses.size(); ++i)
            QVERIFY2(lumo.WaitForLine(LoadedLine(astrAddresses.at(i), i + 1, int(astrAddresses.size()))),
                     qPrintable(lumo.m_strOut + lumo.m_strErr));
        QTRY_VERIFY_WITH_TIMEOUT(SessionNow() && SessionNow()->astrWindows == astrAddresses, 20000);
        ::kill(pid_t(lumo.m_process.processId()), SIGKILL);
        QVERIFY(lumo.WaitForEnd(20000));
        QCOMPARE(lumo.m_process.exitStatus(), QProcess::CrashExit);
    }
    QString Url(const char* psz) const { return m_server.Url(QString::fromLatin1(psz)); }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

void TstSessionRestore::killedRunIsOfferedAndRestored()
{
    const QStringList astrAddresses{Url("/a.html"), Url("/b.html"), Url("/c.html")};
    RunAndKill(astrAddresses);
    QVERIFY(!SessionNow()->bCleanExit);
    // The next start, as start-up makes it: the start window, then the offer above it.
    CLumoView* pStart = m_fixture.Open(QStringLiteral("lumo:start"));
    QVERIFY(pStart);
    m_fixture.pFrame->m_strNextURL = QStringLiteral("the user's own text");
    auto* pKeeper = new CSessionKeeper(m_fixture.pFrame, CSessionFile::DefaultPath());
    pKeeper->StartUpDone(false);
    CRestoreBar* pOffer = pKeeper->Offer();
    QVERIFY(pOffer);
    QVERIFY(pStart->isAncestorOf(pOffer));
    QTRY_VERIFY(pOffer->isVisible());
    QCOMPARE(pOffer->Text(), QStringLiteral("Lumo 上次没有正常关闭。"));
    QCOMPARE(pOffer->RestoreButton()->text(), QStringLiteral("恢复 3 个窗口"));
    QCOMPARE(pOffer->DismissButton()->text(), QStringLiteral("不用了"));
    QTest::mouseClick(pOffer->RestoreButton(), Qt::LeftButton);
    QCOMPARE(m_fixture.Views().size(), 4);
    QCOMPARE(E2eLumoFixture::TabTexts().mid(1), astrAddresses);
    // The last one was active when the program was killed.
    QCOMPARE(m_fixture.pFrame->MDIGetActive(), m_fixture.Views().constLast()->GetParentFrame());
    QCOMPARE(m_fixture.pFrame->m_strNextURL, QStringLiteral("the user's own text"));
    QTRY_VERIFY(!pKeeper->Offer());
    for (int i = 1; i < 4; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.Views().at(i)->Browser()->url().toString(), astrAddresses.at(i - 1), 20000);
    delete pKeeper;
    m_fixture.pFrame->m_strNextURL = QStringLiteral("lumo:start");
}

void TstSessionRestore::cleanExitOffersNothing()
{
    LumoRun lumo(Environment("1"));
    lumo.Start({Url("/a.html")});
    QVERIFY(lumo.WaitForEnd(60000));
    QCOMPARE(lumo.m_process.exitCode(), 0);
    QVERIFY(SessionNow());
    QVERIFY(SessionNow()->bCleanExit);
    QVERIFY(m_fixture.Open(QStringLiteral("lumo:start")));
    auto* pKeeper = new CSessionKeeper(m_fixture.pFrame, CSessionFile::DefaultPath());
    pKeeper->StartUpDone(false);
    QVERIFY(!pKeeper->Offer());
    QCOMPARE(m_fixture.Views().size(), 1);
    delete pKeeper;
}

void TstSessionRestore::settingOpensThemInPlaceOfTheStartWindow()
{
    const QStringList astrAddresses{Url("/c.html"), Url("/a.html")};
    RunAndKill(astrAddresses);
    QVERIFY(theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("RestoreWindows"), QStringLiteral("1")));
    LumoRun lumo(Environment("report"));
    lumo.Start({});
    QVERIFY2(lumo.WaitForLine(LoadedLine(astrAddresses.at(0), 1, 2)), qPrintable(lumo.m_strOut + lumo.m_strErr));
    QVERIFY2(lumo.WaitForLine(LoadedLine(astrAddresses.at(1), 2, 2)), qPrintable(lumo.m_strOut));
    QVERIFY2(!lumo.m_strOut.contains(QStringLiteral("lumo:start")), qPrintable(lumo.m_strOut));
}

LUMO_TEST_MAIN(TstSessionRestore)
#include "tst_sessionrestore.moc"
