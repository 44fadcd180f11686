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
};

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
    QTest::newRow("replacement fails halfway") << old << false << Left::Part << Outcome::Restored << old;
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

QTEST_GUILESS_MAIN(TestReplacedFile)
#include "tst_replacedfile.moc"
