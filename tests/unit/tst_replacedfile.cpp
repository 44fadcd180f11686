// A download that replaces a file of the user's: the old file comes back unless the new
// one arrives whole, and when it cannot come back the caller learns where it waits.
// Real files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "browser/ReplacedFile.h"

namespace {
using Outcome = CReplacedFile::Outcome;

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

bool WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the engine leaves at the path when the download ends.
enum class Left { Nothing, Whole, Part, Empty, Directory };
}  // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Left)

class TestReplacedFile : public QObject {
    Q_OBJECT
private slots:
    void finish_data();
    void finish();
    void backupNameNeverTaken();
    void leftoversOfAKilledRun_data();
    void leftoversOfAKilledRun();
    void settledFilesAreNotLeftovers();
    void init();

private:
    QTemporaryDir m_journalDir;
};

void TestReplacedFile::init()
{
    QVERIFY(m_journalDir.isValid());
    CReplacedFile::s_strJournalPath = m_journalDir.filePath(QStringLiteral("state/replaced-files"));
    QFile::remove(CReplacedFile::s_strJournalPath);
}

void TestReplacedFile::finish_data()
{
    QTest::addColumn<QByteArray>("old");  // empty: there was no file
    QTest::addColumn<bool>("completed");
    QTest::addColumn<Left>("left");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");  // what the path holds afterwards

    const QByteArray old("the user's file");
    QTest::newRow("new file arrives") << QByteArray() << true << Left::Whole << Outcome::Replaced << QByteArray("new");
    QTest::newRow("new file fails") << QByteArray() << false << Left::Nothing << Outcome::NothingNew
                                    << QByteArray("<none>");
    QTest::newRow("replacement arrives") << old << true << Left::Whole << Outcome::Replaced << QByteArray("new");
    // A failed download never put anything at the path (the engine writes under another
    // name until it completes): what is there now is someone else's, and stays.
    QTest::newRow("replacement fails, another file now there") << old << false << Left::Part << Outcome::NotRestored
                                                               << QByteArray("ne");
    QTest::newRow("replacement fails, nothing left") << old << false << Left::Nothing << Outcome::Restored << old;
    QTest::newRow("replacement completes empty") << old << true << Left::Empty << Outcome::Restored << old;
    // Something that is no file now sits at the path: the old file cannot go back.
    QTest::newRow("path taken, cannot restore") << old << false << Left::Directory << Outcome::NotRestored
                                                << QByteArray("<none>");
}

void TestReplacedFile::finish()
{
    QFETCH(QByteArray, old);
    QFETCH(bool, completed);
    QFETCH(Left, left);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("saved.bin"));
    if (!old.isEmpty())
        QVERIFY(WriteFile(strPath, old));

    CReplacedFile replaced(strPath);
    QVERIFY(!QFileInfo::exists(strPath));
    const QString strBackup = replaced.BackupPath();
    QCOMPARE(strBackup.isEmpty(), old.isEmpty());
    if (!old.isEmpty())
        QCOMPARE(ReadFile(strBackup), old);

    switch (left) {
    case Left::Nothing: break;
    case Left::Whole: QVERIFY(WriteFile(strPath, "new")); break;
    case Left::Part: QVERIFY(WriteFile(strPath, "ne")); break;
    case Left::Empty: QVERIFY(WriteFile(strPath, QByteArray())); break;
    case Left::Directory:
        QVERIFY(QDir().mkpath(strPath + QStringLiteral("/inside")));
        break;
    }
    QCOMPARE(replaced.Finish(completed), outcome);
    QCOMPARE(ReadFile(strPath), after);
    if (outcome == Outcome::NotRestored) {
        // Nothing lost: the old file waits where the caller can say.
        QCOMPARE(replaced.BackupPath(), strBackup);
        QCOMPARE(ReadFile(strBackup), old);
    } else if (!strBackup.isEmpty()) {
        QVERIFY(!QFileInfo::exists(strBackup));
    }
    // And no part or spare copy is left lying about.
    const int nFiles = (QFileInfo(strPath).isFile() ? 1 : 0) + (outcome == Outcome::NotRestored ? 1 : 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), nFiles);
}

// A file of the user's that happens to have the backup's name is never touched.
void TestReplacedFile::backupNameNeverTaken()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("saved.bin"));
    QVERIFY(WriteFile(strPath, "old"));
    QVERIFY(WriteFile(strPath + QStringLiteral(".lumo-old"), "someone else's"));
    CReplacedFile replaced(strPath);
    QCOMPARE(replaced.BackupPath(), strPath + QStringLiteral(".lumo-old1"));
    QCOMPARE(replaced.Finish(false), Outcome::Restored);
    QCOMPARE(ReadFile(strPath), QByteArray("old"));
    QCOMPARE(ReadFile(strPath + QStringLiteral(".lumo-old")), QByteArray("someone else's"));
}

// The run that set the old file aside was killed before the download ended: the next
// start puts it back, or, when something now has its path, says where it waits.
void TestReplacedFile::leftoversOfAKilledRun_data()
{
    QTest::addColumn<Left>("left");
    QTest::addColumn<bool>("restored");
    QTest::newRow("path free") << Left::Nothing << true;
    QTest::newRow("another file at the path") << Left::Whole << false;
    QTest::newRow("a folder at the path") << Left::Directory << false;
}

void TestReplacedFile::leftoversOfAKilledRun()
{
    QFETCH(Left, left);
    QFETCH(bool, restored);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(WriteFile(strPath, "old"));
    QString strBackup;
    {
        // Never finished, as when the process dies.
        const CReplacedFile replaced(strPath);
        strBackup = replaced.BackupPath();
    }
    QVERIFY(QFileInfo::exists(strBackup));
    if (left == Left::Whole)
        QVERIFY(WriteFile(strPath, "new"));
    if (left == Left::Directory)
        QVERIFY(QDir().mkpath(strPath));
    const std::vector<CReplacedFile::Leftover> found = CReplacedFile::RecoverLeftovers();
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found.at(0).strPath, strPath);
    QCOMPARE(found.at(0).strBackup, strBackup);
    QCOMPARE(found.at(0).bRestored, restored);
    QCOMPARE(ReadFile(strPath), restored ? QByteArray("old") : left == Left::Whole ? QByteArray("new") : QByteArray("<none>"));
    QCOMPARE(ReadFile(strBackup), restored ? QByteArray("<none>") : QByteArray("old"));
    // Told once: the next start finds nothing more.
    QVERIFY(CReplacedFile::RecoverLeftovers().empty());
}

void TestReplacedFile::settledFilesAreNotLeftovers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("a\tb.bin"));
    QVERIFY(WriteFile(strPath, "old"));
    CReplacedFile failed(strPath);
    QVERIFY(QFileInfo::exists(CReplacedFile::JournalPath()));
    QCOMPARE(failed.Finish(false), Outcome::Restored);
    CReplacedFile replaced(strPath);
    QVERIFY(WriteFile(strPath, "new"));
    QCOMPARE(replaced.Finish(true), Outcome::Replaced);
    QVERIFY(CReplacedFile::RecoverLeftovers().empty());
    QCOMPARE(ReadFile(strPath), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestReplacedFile)
#include "tst_replacedfile.moc"
