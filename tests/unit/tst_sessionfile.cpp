// The session file: what is written reads back the same, what is not such a file is
// refused and set aside, and a write that cannot finish leaves the last file whole.
#include <QtTest>
#include <unistd.h>

#include "browser/SessionFile.h"
#include "browser/SessionWriter.h"

Q_DECLARE_METATYPE(CSessionState)

namespace {
CSessionState State(const QStringList& astrWindows, int nActive, bool bMaximised, bool bClean)
{
    CSessionState state;
    state.astrWindows = astrWindows;
    state.nActive = nActive;
    state.bMaximised = bMaximised;
    state.bCleanExit = bClean;
    return state;
}
}  // namespace

class TestSessionFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void format();
    void notASessionFile_data();
    void notASessionFile();
    void badFileIsSetAside();
    void writesAreThrottledAndWhole();
    void failedWriteKeepsTheLastFile();
};

void TestSessionFile::roundTrip_data()
{
    QTest::addColumn<CSessionState>("state");
    QTest::newRow("no windows") << State({}, -1, false, true);
    QTest::newRow("three, second active, maximised")
        << State({"http://a.example/", "file:///home/u/b c.html", "lumo:start"}, 1, true, false);
    QTest::newRow("chinese and spaces") << State({"http://例子.测试/路径?q=天气 预报"}, 0, false, false);
    QTest::newRow("empty address") << State({""}, 0, false, false);
}

void TestSessionFile::roundTrip()
{
    QFETCH(CSessionState, state);
    const std::optional<CSessionState> read = CSessionFile::Parse(CSessionFile::Format(state));
    QVERIFY(read);
    QCOMPARE(*read, state);
}

void TestSessionFile::format()
{
    QCOMPARE(CSessionFile::Format(State({"http://a/", "http://b/\nactive 0"}, 1, true, false)),
             QByteArray("Lumo session 1\nclean 0\nmaximised 1\nactive 1\nwindow http://a/\nwindow http://b/active 0\n"));
}

void TestSessionFile::notASessionFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another header") << QByteArray("Lumo session 2\nclean 0\nmaximised 0\nactive -1\n");
    QTest::newRow("cut short") << QByteArray("Lumo session 1\nclean 0\nmaximised 0\nactive 0\nwindow http://a/");
    QTest::newRow("flag not 0 or 1") << QByteArray("Lumo session 1\nclean yes\nmaximised 0\nactive -1\n");
    QTest::newRow("active past the windows") << QByteArray("Lumo session 1\nclean 0\nmaximised 0\nactive 1\nwindow http://a/\n");
    QTest::newRow("active not a number") << QByteArray("Lumo session 1\nclean 0\nmaximised 0\nactive x\nwindow http://a/\n");
    QTest::newRow("unknown line") << QByteArray("Lumo session 1\nclean 0\nmaximised 0\nactive -1\ntab http://a/\n");
    QTest::newRow("not UTF-8") << QByteArray("Lumo session 1\nclean 0\nmaximised 0\nactive 0\nwindow http://\xff\xfe/\n");
    QTest::newRow("carriage returns") << QByteArray("Lumo session 1\r\nclean 0\r\nmaximised 0\r\nactive -1\r\n");
}

void TestSessionFile::notASessionFile()
{
    QFETCH(QByteArray, text);
    QVERIFY(!CSessionFile::Parse(text));
}

void TestSessionFile::badFileIsSetAside()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("session"));
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("garbage\n");
    file.close();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Session file set aside as .*session\\.bad-\\d{8}-\\d{6}$")));
    QVERIFY(!CSessionWriter::ReadPrevious(strPath));
    QVERIFY(!QFileInfo::exists(strPath));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("session.bad-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(dir.filePath(aside.at(0)));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("garbage\n"));
    // No file at all is no previous session, and nothing to set aside.
    QVERIFY(!CSessionWriter::ReadPrevious(dir.filePath(QStringLiteral("none"))));
}

void TestSessionFile::writesAreThrottledAndWhole()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("lumo/session"));
    int nSnapshots = 0;
    CSessionState state = State({"http://a/"}, 0, false, false);
    CSessionWriter writer(strPath, [&] {
        ++nSnapshots;
        return state;
    });
    QSignalSpy written(&writer, &CSessionWriter::Written);
    QElapsedTimer timer;
    timer.start();
    // Two windows closing at once, and more changes in the same second: one write.
    writer.Changed();
    state.astrWindows << QStringLiteral("http://b/");
    writer.Changed();
    state.nActive = 1;
    writer.Changed();
    QVERIFY(written.wait(10000));
    QVERIFY(timer.elapsed() >= CSessionWriter::kIntervalMs - 50);
    QCOMPARE(nSnapshots, 1);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(CSessionFile::Parse(file.readAll()), std::optional<CSessionState>(State({"http://a/", "http://b/"}, 1, false, false)));
    file.close();
    QVERIFY(writer.WriteNow(true));
    QCOMPARE(CSessionWriter::ReadPrevious(strPath)->bCleanExit, true);
}

// A write that cannot be finished (here: the folder no longer takes new files) must not
// leave a shorter file behind: the last one stays as it was.
void TestSessionFile::failedWriteKeepsTheLastFile()
{
    if (geteuid() == 0)
        QSKIP("root writes into a read-only folder");
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("session"));
    CSessionState state = State({"http://a/", "http://b/"}, 1, true, false);
    CSessionWriter writer(strPath, [&] { return state; });
    QVERIFY(writer.WriteNow(false));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    state.astrWindows.clear();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Session not written")));
    QVERIFY(!writer.WriteNow(false));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(CSessionWriter::ReadPrevious(strPath)->astrWindows, (QStringList{"http://a/", "http://b/"}));
}

QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_sessionfile.moc"
