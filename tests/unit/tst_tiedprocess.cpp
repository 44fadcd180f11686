// A helper that a test starts, tied to it, ends when the test process ends without
// cleaning up (a crash, an abort, an exit past the destructors), so that nothing is left
// holding the test runner's output. This program plays both parts: run with
// LUMO_TIED_CHILD set, it is the test that starts a helper and then dies that way.
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

#include "support/TiedProcess.h"

namespace {

const char* const kChildVariable = "LUMO_TIED_CHILD";

// True while nPid is a process that has not ended (a zombie waiting for its reaper has).
bool IsRunning(qint64 nPid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(nPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype nAfterName = text.lastIndexOf(')');
    return nAfterName > 0 && text.size() > nAfterName + 2 && text.at(nAfterName + 2) != 'Z';
}

// The dying test: starts a helper that outlives any test, says its process id, and ends
// the way it was told to, without destructors.
int RunChild(int argc, char* argv[], const QByteArray& how)
{
    QCoreApplication application(argc, argv);
    auto* pHelper = new QProcess;  // never destroyed: nothing but the tie may end it
    TieToTest(*pHelper);
    pHelper->setProcessChannelMode(QProcess::ForwardedChannels);
    pHelper->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    if (!pHelper->waitForStarted(30000))
        return 2;
    std::printf("%lld\n", static_cast<long long>(pHelper->processId()));
    std::fflush(stdout);
    if (how == "abort") {
        const rlimit noCore{0, 0};  // a crash on purpose leaves no core file behind
        setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    ::_exit(3);
}

}  // namespace

class TestTiedProcess : public QObject {
    Q_OBJECT
private slots:
    void helperEndsWithTheTest_data();
    void helperEndsWithTheTest();
    void helperRunsWhileTheTestLives();
};

void TestTiedProcess::helperEndsWithTheTest_data()
{
    QTest::addColumn<QByteArray>("how");
    QTest::newRow("abort") << QByteArray("abort");
    QTest::newRow("exit past the destructors") << QByteArray("exit");
}

void TestTiedProcess::helperEndsWithTheTest()
{
    QFETCH(QByteArray, how);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(how));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted(30000));
    const qint64 nChild = child.processId();
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 20000);
    bool bNumber = false;
    const qint64 nHelper = child.readLine().trimmed().toLongLong(&bNumber);
    QVERIFY(bNumber && nHelper > 0);
    // A helper left behind holds the child's output open, and the child is not seen to
    // end until the output does: it is stopped here, whatever the outcome.
    struct Stop {
        qint64 nPid;
        QProcess& child;
        ~Stop()
        {
            if (IsRunning(nPid))
                ::kill(pid_t(nPid), SIGKILL);
            child.waitForFinished(30000);
        }
    } stop{nHelper, child};
    QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(nChild), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(!IsRunning(nHelper), "the helper outlived the test that started it", 10000);
}

// The tie changes nothing while the test runs: the helper runs and ends as it would.
void TestTiedProcess::helperRunsWhileTheTestLives()
{
    QProcess helper;
    TieToTest(helper);
    helper.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo up; exit 7")});
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 7);
    QCOMPARE(helper.readAllStandardOutput(), QByteArray("up\n"));
}

int main(int argc, char* argv[])
{
    const QByteArray how = qgetenv(kChildVariable);
    if (!how.isEmpty())
        return RunChild(argc, argv, how);
    QCoreApplication application(argc, argv);
    TestTiedProcess test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tiedprocess.moc"
