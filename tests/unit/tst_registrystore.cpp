// The store's files: where they live, that writes keep everything else in them, that a
// bad file is read as far as it can be and never written, and that two processes
// writing one file lose nothing.
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/AnsiText.h"
#include "registry/RegistryKey.h"
#include "registry/RegistryRootFile.h"
#include "registry/RegistryStore.h"

namespace {

// The tests start this same program again with one of these switches as its first argument, and
// main() then plays that role instead of running tests. A new role needs its switch here and its
// branch there.
const char kWriterSwitch[] = "--registry-writer";
const char kLockHolderSwitch[] = "--registry-lock-holder";
const char kLockMakerSwitch[] = "--registry-lock-maker";
const char kEndlessWriterSwitch[] = "--registry-endless-writer";
// The writer roles open this key but do not create it, so a test must create it before starting
// them.
const char kSharedKey[] = "Software\\Shared";

// What the store has reported since init(), in this process only. Tests compare the count, so both
// a missing report and a repeated one are failures.
QStringList g_registryMessages;
QtMessageHandler g_previousHandler = nullptr;

// Keeps a copy of the registry category's messages and passes each message on, so the usual test
// output stays complete. It calls g_previousHandler without a check, so it may only be installed
// through initTestCase().
void CaptureRegistryMessages(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (context.category && qstrcmp(context.category, "lumo.registry") == 0)
        g_registryMessages.append(strMessage);
    g_previousHandler(type, context, strMessage);
}

QByteArray V5(const QByteArray& body)
{
    return "Windows Registry Editor Version 5.00\n\n" + body;
}

// The byte order mark is put in front here, as in a file that regedit exports; it also marks the
// text as UTF-16 for whoever reads it.
QByteArray Utf16(const QString& strText)
{
    QByteArray body;
    EncodeText(strText, TextEncoding::Utf16LE, &body);
    return QByteArray("\xFF\xFE", 2) + body;
}

QByteArray Gbk(const QString& strText)
{
    QByteArray bytes;
    EncodeText(strText, TextEncoding::Gbk, &bytes);
    return bytes;
}

// Asked anew each time instead of being kept, because the path follows the environment, which
// init() and location() change.
QString RootFile()
{
    return CRegistryStore::RootFilePath(HKEY_CURRENT_USER);
}

bool WriteRootFile(const QByteArray& bytes)
{
    // A fresh temporary folder does not contain the store's folder yet, and opening a file does
    // not create it.
    QDir().mkpath(QFileInfo(RootFile()).path());
    QFile file(RootFile());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadRootFile()
{
    QFile file(RootFile());
    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString ReadText(const char* pszKey, const char* pszName, DWORD* pdwError = nullptr)
{
    CRegistryKey key(HKEY_CURRENT_USER, pszKey);
    char szText[2048];
    if (!key.IsOpen() || !key.ReadString(pszName, szText, sizeof szText, pdwError))
        return QStringLiteral("<none>");
    return QString::fromUtf8(szText);
}

// Each original line, bytes and line end, must still be in the new file, in order.
bool KeepsLines(const QByteArray& before, const QByteArray& after, const QByteArray& except)
{
    // Moves past each match, so the lines must appear in their old order, and a line that occurs
    // twice must be found twice.
    qsizetype nFrom = 0;
    const QList<QByteArray> lines = before.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // split() took the line feed away; putting it back makes the comparison include the line
        // end. In a CRLF file the carriage return is still part of the line, so a changed line
        // ending is noticed. The last piece had no line feed and gets none.
        const QByteArray line = i + 1 < lines.size() ? lines[i] + '\n' : lines[i];
        // The exception is the line a test changes on purpose. Blank lines in the middle are not
        // skipped: with their line feed they are no longer empty.
        if (line.isEmpty() || (!except.isEmpty() && line.contains(except)))
            continue;
        // Searching instead of comparing in step allows new lines between the old ones.
        const qsizetype nAt = after.indexOf(line, nFrom);
        if (nAt < 0)
            return false;
        nFrom = nAt + line.size();
    }
    return true;
}

// A Windows export of the typed-address history.
QByteArray WindowsExport()
{
    // UTF-16 with CRLF line ends and a blank line at the end. The second address holds Chinese
    // characters, so a reader that handled only ASCII would fail on it.
    return Utf16(QString::fromUtf8(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
        "\"url1\"=\"http://www.example.com/\"\r\n"
        "\"url2\"=\"http://\xE4\xBE\x8B\xE5\xAD\x90.cn/\"\r\n"
        "\"url3\"=\"ftp://files.example.org/\"\r\n\r\n"));
}

// The second writer of twoProcessesWriting: this same program, started again.
int RunWriter(const char* pszPrefix, int nCount)
{
    // One object for the whole run, while the other process keeps replacing the file underneath
    // it. If the key is missing the object stays closed, the first write returns 0, and the
    // process ends with 1.
    CRegistryKey key(HKEY_CURRENT_USER, kSharedKey);
    for (int i = 0; i < nCount; ++i) {
        // The prefix keeps the two writers' names apart. The value is made from the name, so the
        // test can also see a value that ended up under the wrong one.
        const QByteArray name = QByteArray(pszPrefix) + QByteArray::number(i);
        DWORD dwError = 0;
        if (!key.WriteString(name.constData(), QByteArray(name + "-value").constData(), &dwError)) {
            fprintf(stderr, "write %s failed with %u\n", name.constData(), unsigned(dwError));
            return 1;
        }
    }
    return 0;
}

// Takes the store's lock on the root's file as a writer does, says so, and then waits to
// be killed in the middle of its "write".
int HoldLock()
{
    // Must be the same path and the same kind of lock that the store uses, or the store would not
    // notice it. QLockFile writes the owner's process id into the file, which is how a dead owner
    // is recognised later.
    QLockFile lock(RootFile() + QStringLiteral(".lock"));
    if (!lock.lock())
        return 1;
    fputs("locked\n", stdout);
    // stdout is a pipe here and buffered in blocks. Without the flush the test would wait in vain
    // for the line.
    fflush(stdout);
    char line[8];
    // The test sends nothing, so this blocks until the process is killed, or until the pipe closes
    // if the test itself ends first.
    while (fgets(line, sizeof line, stdin)) {
    }
    return 0;
}

// Writes one value after another until it is killed, saying "w" after each.
int WriteUntilKilled()
{
    CRegistryKey key(HKEY_CURRENT_USER, kSharedKey);
    for (int i = 0;; ++i) {
        // Only 50 names, overwritten in turn, so the file stops growing however long the process
        // lives.
        const QByteArray name = "endless" + QByteArray::number(i % 50);
        if (!key.WriteString(name.constData(), QByteArray::number(i).constData()))
            return 1;
        // Printed after the write has returned, so a test that has read n lines knows that at
        // least n writes are finished.
        fputs("w\n", stdout);
        fflush(stdout);
    }
}

// Makes the lock file as a writer does, and holds its native lock, but never gets as far
// as writing its process id into it: a writer caught right after creating the file. It
// then waits to be killed, or ends by itself after the given time.
int MakeLockAndStop(int nHoldMs)
{
    const QByteArray path = QFile::encodeName(RootFile() + QStringLiteral(".lock"));
    // O_EXCL makes this fail if a lock file is already there, so the role cannot take over another
    // one's file by accident. Nothing is written to it: it stays empty.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
    // The kernel drops this lock when the process ends, in whatever way, while the file stays.
    // That difference is what tells an abandoned empty file from one whose maker is still at work.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return 1;
    fputs("made\n", stdout);
    fflush(stdout);
    // With a time, the process ends by itself and leaves the empty file behind; with 0 it waits
    // for the kill. It never removes the file.
    if (nHoldMs > 0)
        QThread::msleep(nHoldMs);  // the live owner's work, which the writer must outwait
    else
        getchar();
    return 0;
}

// The highest the process's resident memory has been, in bytes.
qint64 PeakMemory()
{
    // The line reads like "VmHWM: 1234 kB": the number after the label, times 1024, is the result.
    // The mark never goes down, so a difference of two readings shows only growth beyond the
    // earlier peak. Without the file or the line the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

}  // namespace

class TestRegistryStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void location();
    void fileOfAGigabyte();
    void missingFileIsAnEmptyRoot();
    void windowsExportAtItsPlace();
    void writesKeepTheRest_data();
    void writesKeepTheRest();
    void badFiles_data();
    void badFiles();
    void hugeFiles_data();
    void hugeFiles();
    void valueLargerThanEveryBuffer();
    void notWritable_data();
    void notWritable();
    void notAFile_data();
    void notAFile();
    void keyDeletedWhileOpen();
    void readsFollowOtherWriters();
    void twoProcessesWriting();
    void writerDiedHoldingTheLock();
    void abandonedLockFile_data();
    void abandonedLockFile();
    void liveLockIsWaitedFor();
    void saveLeftovers_data();
    void saveLeftovers();
    void killedWritersLeftoversGo();
    void writersKilledAtAnyMoment();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestRegistryStore::initTestCase()
{
    // Done here and not in main(), so that the handler in place once the test run has started is
    // the one saved and called on.
    g_previousHandler = qInstallMessageHandler(CaptureRegistryMessages);
}

// As in a fresh installation: each data row starts with no store file at all. The folder is new as
// well, so nothing that the store remembers of an earlier row's file may show through.
void TestRegistryStore::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_pDir->filePath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(m_pDir->path()));
    QStandardPaths::setTestModeEnabled(true);
    g_registryMessages.clear();
}

void TestRegistryStore::cleanup()
{
    // Give back write permission that a case took away, so the folder can go.
    chmod(QFile::encodeName(QFileInfo(RootFile()).path()).constData(), 0755);
    // After the folder, since reaching the file needs search permission on the folder. Both calls
    // simply fail if a test left no such path, and that is ignored.
    chmod(QFile::encodeName(RootFile()).constData(), 0644);
    m_pDir.reset();
}

// The path is XDG_CONFIG_HOME, then "lumo", then one file for each root. The other tests depend on
// this following the environment at each call, since they move it within one process.
void TestRegistryStore::location()
{
    const QString strA = m_pDir->filePath(QStringLiteral("a"));
    const QString strB = m_pDir->filePath(QStringLiteral("b"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(strA));
    QCOMPARE(RootFile(), strA + QStringLiteral("/lumo/HKEY_CURRENT_USER.reg"));
    QCOMPARE(CRegistryStore::RootFilePath(HKEY_CLASSES_ROOT), strA + QStringLiteral("/lumo/HKEY_CLASSES_ROOT.reg"));
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\Lumo", nullptr));
    {
        // In a block of its own, so that the key is closed before the store is pointed elsewhere.
        CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
        QVERIFY(key.WriteString("where", "a"));
    }
    QVERIFY(QFile::exists(strA + QStringLiteral("/lumo/HKEY_CURRENT_USER.reg")));
    // Writing one root must not create the file of another.
    QVERIFY(!QFile::exists(strA + QStringLiteral("/lumo/HKEY_CLASSES_ROOT.reg")));

    qputenv("XDG_CONFIG_HOME", QFile::encodeName(strB));
    // Nothing from folder a may be answered from memory once the environment names folder b.
    // Switching back then finds the value again, so it was only out of sight.
    QCOMPARE(ReadText("Software\\Lumo", "where"), QStringLiteral("<none>"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(strA));
    QCOMPARE(ReadText("Software\\Lumo", "where"), QStringLiteral("a"));

    const QString strDefault = m_pDir->path() + QStringLiteral("/.config/lumo/HKEY_CURRENT_USER.reg");
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(RootFile(), strDefault);
    // The XDG convention accepts only absolute paths here. A relative one counts as unset, so the
    // default below HOME is used and nothing depends on the working directory.
    qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
    QCOMPARE(RootFile(), strDefault);
}

// Only so much of a file is read, however large it is: the start of it answers, and
// the file is never written.
void TestRegistryStore::fileOfAGigabyte()
{
    constexpr qint64 kSize = 1024LL * 1024 * 1024;
    // The small key comes first, so its value lies within the part that is read even when the rest
    // is cut off.
    QByteArray head = V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n\n[HKEY_CURRENT_USER\\Software\\Big]\n");
    const QByteArray filler(100, 'f');
    // 80 MB of valid lines, so that reading on is not stopped early by a syntax error but by the
    // size limit that the message at the end names.
    for (int i = 0; head.size() < 80 * 1024 * 1024; ++i)
        head += "\"v" + QByteArray::number(i) + "\"=\"" + filler + "\"\n";
    QVERIFY(WriteRootFile(head));
    head.clear();
    QVERIFY(QFile::resize(RootFile(), kSize));  // the rest is a hole: no disk taken
    // Taken after the 80 MB text was built and released, so that building it is already part of
    // the earlier peak.
    const qint64 nPeakBefore = PeakMemory();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ReadText("Software\\A", "x"), QStringLiteral("1"));
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    DWORD dwError = 0;
    // The part that was not read would be lost if the file were written again, so the write is
    // refused although the start of it is fine.
    QCOMPARE(key.WriteString("y", "2", &dwError), 0);
    QCOMPARE(dwError, ERROR_BADDB);
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    const qint64 nPeakGrowth = PeakMemory() - nPeakBefore;
    // Growing by less than the size of the file shows that it was not loaded as a whole.
    QVERIFY2(nPeakGrowth < 1024LL * 1024 * 1024, qPrintable(QString::number(nPeakGrowth >> 20) + " MB"));
    QCOMPARE(QFileInfo(RootFile()).size(), kSize);
    // One report, although the file was asked for by two key objects and a write.
    QCOMPARE(g_registryMessages.size(), 1);
    QVERIFY2(g_registryMessages.first().contains(QStringLiteral("file larger than")),
             qPrintable(g_registryMessages.first()));
}

void TestRegistryStore::missingFileIsAnEmptyRoot()
{
    CRegistryKey key;
    // The root itself can be opened even without a file. It just has no values and no keys, so
    // what is looked up in it fails with "not found" and not with an error about the file.
    QCOMPARE(key.Open(HKEY_CURRENT_USER, ""), 1);
    char szText[8];
    DWORD dwError = 0;
    QCOMPARE(key.ReadString("x", szText, sizeof szText, &dwError), 0);
    QCOMPARE(dwError, ERROR_FILE_NOT_FOUND);
    QCOMPARE(key.Open(HKEY_CLASSES_ROOT, "http\\shell\\open\\command"), 0);
    QCOMPARE(key.LastError(), ERROR_FILE_NOT_FOUND);
    QVERIFY(!QFile::exists(RootFile()));  // reading never makes the file
    // Not even the folder may appear: a program that only reads leaves the user's configuration
    // folder as it was.
    QVERIFY(!QFileInfo::exists(QFileInfo(RootFile()).path()));
}

// What a user does: puts a regedit export of their typed addresses where the README
// says, and the address box's loader reads it as it is.
void TestRegistryStore::windowsExportAtItsPlace()
{
    QVERIFY(WriteRootFile(WindowsExport()));
    CRegistryKey key;
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs"), 1);
    QStringList urls;
    char szUrl[2048];
    // Counts up from url1 until a read fails. With three addresses the fourth read, of url4, ends
    // the loop.
    for (int i = 1; key.ReadString(QByteArray("url" + QByteArray::number(i)).constData(), szUrl, sizeof szUrl); ++i)
        urls.append(QString::fromUtf8(szUrl));
    QCOMPARE(urls, (QStringList{QStringLiteral("http://www.example.com/"),
                                QString::fromUtf8("http://\xE4\xBE\x8B\xE5\xAD\x90.cn/"),
                                QStringLiteral("ftp://files.example.org/")}));
    // Confirms why the loop ended: url4 does not exist. Any other error here would mean that an
    // address was there and could not be read.
    QCOMPARE(key.LastError(), ERROR_FILE_NOT_FOUND);
    QVERIFY(g_registryMessages.isEmpty());
}

void TestRegistryStore::writesKeepTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    // Has what a careless rewrite would lose: comments before and inside a key, a hex value
    // continued on a second line, a blank line and a second key with a default value.
    const QByteArray body = "; settings of Lumo\n"
                            "[HKEY_CURRENT_USER\\Software\\Lumo]\n"
                            "\"x\"=\"old\"\n"
                            "; keep this note\n"
                            "\"blob\"=hex:01,02,03,\\\n"
                            "  04,05\n"
                            "\n"
                            "[HKEY_CURRENT_USER\\Software\\Other]\n"
                            "@=\"untouched\"\n";
    QTest::newRow("utf-8, version 5") << V5(body);
    // The copy is needed because replace() changes the array it is called on, and the rows after
    // this one still use body.
    QTest::newRow("regedit4, crlf") << QByteArray("REGEDIT4\r\n\r\n" + QByteArray(body).replace("\n", "\r\n"));
    QTest::newRow("utf-16 export") << Utf16(QString::fromUtf8(V5(body).replace("\n", "\r\n")));
    // The comment's GBK bytes are the only ones outside ASCII. Without them the file would look
    // the same as UTF-8 and the row would not test the encoding.
    QTest::newRow("gbk regedit4") << "REGEDIT4\n\n; " + Gbk(QString::fromUtf8("\xE8\xAE\xBE\xE7\xBD\xAE")) + "\n"
                                         + body;
}

void TestRegistryStore::writesKeepTheRest()
{
    QFETCH(QByteArray, before);
    QVERIFY(WriteRootFile(before));
    // Detected from the bytes before any write. The same detection runs on the result, so a file
    // that was silently converted to another encoding fails.
    const TextEncoding encoding = DetectTextEncoding(before);
    const QString strAdded = QString::fromUtf8("\xE5\x80\xBC");  // held by GBK too
    {
        // Opened in lower case and written below as "X", while the file has "Software\\Lumo" and
        // "x". Both must find the existing entries instead of adding second ones.
        CRegistryKey key(HKEY_CURRENT_USER, "software\\lumo");
        QVERIFY(key.IsOpen());
        QVERIFY(key.WriteString("X", "new"));
        QVERIFY(key.WriteString("added", strAdded.toUtf8().constData()));
        QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\New", nullptr));
        // The same object moves to the new key, so the number goes into a section that did not
        // exist in the original file.
        QVERIFY(key.Open(HKEY_CURRENT_USER, "Software\\New"));
        QVERIFY(key.WriteDWORD("n", 7));
    }
    const QByteArray after = ReadRootFile();
    QCOMPARE(DetectTextEncoding(after), encoding);
    const QString strOld = DecodeWindowsText(before);
    const QString strNew = DecodeWindowsText(after);
    // Compared as decoded text, which works for all four encodings. The changed line is the one
    // exception.
    QVERIFY2(KeepsLines(strOld.toUtf8(), strNew.toUtf8(), "\"x\"=\"old\""), qPrintable(strNew));
    // In UTF-16LE a line feed is the bytes 0A 00, so splitting at the single byte would cut
    // through a character. The other encodings can be compared byte for byte.
    if (encoding != TextEncoding::Utf16LE)
        QVERIFY(KeepsLines(before, after, "\"x\"=\"old\""));  // byte for byte
    QVERIFY(strNew.contains(QStringLiteral("\"x\"=\"new\"")));  // the name keeps the file's case
    // New lines must take over the file's kind of line end: no CRLF may appear in a file that had
    // none, and it must not vanish from one that had it.
    QCOMPARE(strNew.count(QStringLiteral("\r\n")) > 0, strOld.count(QStringLiteral("\r\n")) > 0);

    QCOMPARE(ReadText("Software\\Lumo", "x"), QStringLiteral("new"));
    QCOMPARE(ReadText("Software\\Lumo", "added"), strAdded);
    QCOMPARE(ReadText("Software\\Other", nullptr), QStringLiteral("untouched"));
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\New");
    DWORD dwValue = 0;
    QVERIFY(key.ReadDWORD("n", &dwValue));
    QCOMPARE(dwValue, 7u);
    QVERIFY(g_registryMessages.isEmpty());
}

// Two kinds of damage. If the file is not recognised as a registry file at all, even opening
// fails, with 1009; if it goes wrong after good lines, those lines still answer. In both cases
// writing is refused.
void TestRegistryStore::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("openError");  // of Software\A; 0: it opens
    QTest::addColumn<QString>("x");      // the value x of Software\A as read
    QTest::addColumn<int>("line");       // of the first problem, in the trace

    QByteArray binary;
    // Fixed, so a failure can be repeated. The values start 7, 138, 13, and because 131 is odd,
    // each run of 256 bytes contains every byte value once.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) & 0xFF));
    const QByteArray good = V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n");
    QTest::newRow("garbage") << QByteArray("this is not a registry file\n") << 1009 << "<none>" << 1;
    QTest::newRow("binary") << binary << 1009 << "<none>" << 1;
    QTest::newRow("truncated in a hex list") << good + "\"b\"=hex:00,01,\\\n" << 0 << "1" << 5;
    QTest::newRow("truncated in a string") << good + "\"y\"=\"abc" << 0 << "1" << 5;
    QTest::newRow("binary after good lines") << good + binary << 0 << "1" << 5;
    // The doubled backslash makes the key line invalid. Its x must not be taken for the x of the
    // good key, so "1" is still expected.
    QTest::newRow("odd key path") << good + "[HKEY_CURRENT_USER\\Software\\\\A]\n\"x\"=\"2\"\n" << 0 << "1" << 5;
    QTest::newRow("key path of another root") << good + "[HKEY_LOCAL_MACHINE\\Software\\A]\n\"x\"=\"2\"\n" << 0
                                              << "1" << 5;
    QByteArray deep = "[HKEY_CURRENT_USER";
    // Far beyond the 512 levels a key may have. The reader has to turn this down without running
    // out of stack or taking forever.
    for (int i = 0; i < 400000; ++i)
        deep += "\\k";
    QTest::newRow("key 400,000 levels deep") << good + deep + "]\n\"x\"=\"2\"\n" << 0 << "1" << 5;
    // hex(2) holds text as UTF-16, two bytes to a unit. Three bytes leave half a unit over, so the
    // line is bad although its syntax is fine.
    QTest::newRow("utf-16 string data of an odd length") << good + "\"s\"=hex(2):41,00,42\n" << 0 << "1" << 5;
    QTest::newRow("key line never closed") << good + "[HKEY_CURRENT_USER\\Software\\A\n\"x\"=\"2\"\n" << 0 << "1" << 5;
}

// A bad file answers what it can, is never written, and is reported once.
void TestRegistryStore::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, openError);
    QFETCH(QString, x);
    QFETCH(int, line);
    QVERIFY(WriteRootFile(bytes));
    // Three rounds with two opens each: the answers must stay the same, and the count of messages
    // at the end shows that the problem was not reported again each time.
    for (int nRound = 0; nRound < 3; ++nRound) {
        CRegistryKey key;
        QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\A"), openError == 0 ? 1 : 0);
        QCOMPARE(int(key.LastError()), openError);
        QCOMPARE(ReadText("Software\\A", "x"), x);
    }
    CRegistryKey root(HKEY_CURRENT_USER, nullptr);
    if (openError == 0)
        QVERIFY(root.IsOpen());
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    DWORD dwError = 0;
    // In the rows with error 1009 the key did not open, and a closed object would return 0 without
    // asking the store. There the refusal is shown by the CreateKey below.
    if (key.IsOpen()) {
        QCOMPARE(key.WriteString("x", "2", &dwError), 0);
        QCOMPARE(dwError, ERROR_BADDB);
        QCOMPARE(key.WriteDWORD("n", 1, &dwError), 0);
        QCOMPARE(dwError, ERROR_BADDB);
    }
    HKEY hKey = nullptr;
    // Called on the store itself, because CRegistryKey::CreateKey() returns just success or
    // failure and the error code matters here.
    QCOMPARE(CRegistryStore::CreateKey(HKEY_CURRENT_USER, "Software\\New", nullptr, &hKey, nullptr), ERROR_BADDB);
    QCOMPARE(CRegistryKey::DeleteKey(HKEY_CURRENT_USER, "Software\\A"), 0);
    // Checked after all the refused writes, creates and deletes, so none of them may have touched
    // a single byte.
    QCOMPARE(ReadRootFile(), bytes);

    QCOMPARE(g_registryMessages.size(), 1);
    // A report starts with the path and the line, as in "path:5:", so the user can find the place.
    // The text after it is not fixed by this test.
    const QString strWhere = RootFile() + QLatin1Char(':') + QString::number(line) + QLatin1Char(':');
    QVERIFY2(g_registryMessages.first().startsWith(strWhere), qPrintable(g_registryMessages.first()));
}

void TestRegistryStore::hugeFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("openError");
    QTest::addColumn<bool>("writable");

    constexpr int kSize = 30 * 1024 * 1024;
    // The key that is read and written stands before the bulk, so adding a value to it means
    // inserting near the start of 30 MB.
    QByteArray many = V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n\n[HKEY_CURRENT_USER\\Software\\Big]\n");
    const QByteArray filler(80, 'f');
    for (int i = 0; many.size() < kSize; ++i)
        many += "\"v" + QByteArray::number(i) + "\"=\"" + filler + "\"\n";
    QByteArray oneLine = V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n\"big\"=hex:");
    oneLine.reserve(kSize + 16);
    // Each chunk ends with a comma, so the list needs the last "5a" below to be complete. This row
    // also ends without a line feed, which the size check in hugeFiles() takes into account.
    while (oneLine.size() < kSize)
        oneLine += "5a,5a,5a,5a,5a,5a,5a,5a,";
    oneLine += "5a";
    QByteArray garbage(kSize, 'g');
    QTest::newRow("many values") << many << 0 << true;
    QTest::newRow("one 30 MB line") << oneLine << 0 << true;
    QTest::newRow("30 MB of garbage") << garbage << 1009 << false;
    // One bad line at the very end: all the good values must still be readable, but the whole file
    // becomes read-only.
    QTest::newRow("many values, then one bad line") << many + "bad\n" << 0 << false;
}

void TestRegistryStore::hugeFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, openError);
    QFETCH(bool, writable);
    QVERIFY(WriteRootFile(bytes));
    // Covers the open, the read and the write. The limit below is generous for work that grows in
    // step with the file, but not for work that grows with its square.
    QElapsedTimer timer;
    timer.start();
    CRegistryKey key;
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\A"), openError == 0 ? 1 : 0);
    QCOMPARE(int(key.LastError()), openError);
    if (openError == 0) {
        char szText[2048];
        QVERIFY(key.ReadString("x", szText, sizeof szText));
        QCOMPARE(szText, "1");
        DWORD dwError = 0;
        QCOMPARE(key.WriteString("y", "2", &dwError), writable ? 1 : 0);
        QCOMPARE(dwError, writable ? ERROR_SUCCESS : ERROR_BADDB);
    }
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    const QByteArray after = ReadRootFile();
    if (!writable) {
        QCOMPARE(after, bytes);
        return;
    }
    QCOMPARE(ReadText("Software\\A", "y"), QStringLiteral("2"));
    // One new line, and a line end for the last line if it had none.
    const qsizetype nAdded = qsizetype(sizeof("\"y\"=\"2\"\n") - 1) + (bytes.endsWith('\n') ? 0 : 1);
    // The new line is 8 bytes. The file that is one long line has no line feed at its end and so
    // grows by 9, the other one by 8. An exact size shows that nothing else was reformatted.
    QCOMPARE(after.size(), bytes.size() + nAdded);
}

void TestRegistryStore::valueLargerThanEveryBuffer()
{
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\A", nullptr));
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    // The semicolon at the end makes this a valid list too, so ReadStringList fails because of the
    // size and not because of the content.
    const QByteArray big = QByteArray(1024 * 1024, 'b') + ';';
    QVERIFY(key.WriteString("big", big.constData()));
    char szText[2048];
    std::memset(szText, '#', sizeof szText);
    DWORD dwError = 0;
    QCOMPARE(key.ReadString("big", szText, sizeof szText, &dwError), 0);
    QCOMPARE(dwError, ERROR_MORE_DATA);
    // ReadString makes the buffer an empty string on failure, so a caller that ignores the result
    // does not show stale text. The byte after it shows that no part of the value was copied
    // first.
    QCOMPARE(szText[0], '\0');
    QCOMPARE(szText[1], '#');  // the store wrote nothing into the buffer
    QVERIFY(!key.ReadStringList("big", &dwError));
    QCOMPARE(dwError, ERROR_MORE_DATA);
    DWORD dwValue = 0;
    QCOMPARE(key.ReadDWORD("big", &dwValue, &dwError), 0);
    QCOMPARE(dwError, ERROR_MORE_DATA);

    // The store says how much is needed, and gives it all in a buffer that large.
    HKEY hKey = nullptr;
    QCOMPARE(CRegistryStore::OpenKey(HKEY_CURRENT_USER, "Software\\A", &hKey), ERROR_SUCCESS);
    DWORD cbData = 0;
    // Without a buffer the call succeeds and only reports the size, here 1,048,577 bytes of text
    // and the terminator. The second call then passes a buffer of exactly that size.
    QCOMPARE(CRegistryStore::QueryValue(hKey, "big", nullptr, nullptr, &cbData), ERROR_SUCCESS);
    QCOMPARE(qsizetype(cbData), big.size() + 1);
    QByteArray data(qsizetype(cbData), '\0');
    QCOMPARE(CRegistryStore::QueryValue(hKey, "big", nullptr, data.data(), &cbData), ERROR_SUCCESS);
    QCOMPARE(data, big + '\0');
    CRegistryStore::CloseKey(hKey);
}

void TestRegistryStore::notWritable_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("protect");
    // A save puts a new file in place of the old one, and for that the folder's permission alone
    // would be enough. The refusal must therefore come from looking at the file's own permission.
    QTest::newRow("read-only file") << true << "file";
    QTest::newRow("read-only folder, file there") << true << "folder";
    QTest::newRow("read-only folder, no file yet") << false << "folder";
}

void TestRegistryStore::notWritable()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, protect);
    const QByteArray before = V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n");
    if (fileExists)
        QVERIFY(WriteRootFile(before));
    else
        QVERIFY(QDir().mkpath(QFileInfo(RootFile()).path()));
    const QString strTarget = protect == QLatin1String("file") ? RootFile() : QFileInfo(RootFile()).path();
    // The folder keeps its owner's read and search permission, so files in it can still be opened
    // for reading; only creating or replacing them is prevented.
    QVERIFY(QFile::setPermissions(strTarget, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther));
    HKEY hKey = nullptr;
    // Tried in each row, also without a file: not being able to create the file is reported as
    // denied access and not as a missing key.
    QCOMPARE(CRegistryStore::CreateKey(HKEY_CURRENT_USER, "Software\\New", nullptr, &hKey, nullptr),
             ERROR_ACCESS_DENIED);
    if (fileExists) {
        CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
        DWORD dwError = 0;
        QCOMPARE(key.WriteString("x", "2", &dwError), 0);
        QCOMPARE(dwError, ERROR_ACCESS_DENIED);
        QCOMPARE(ReadText("Software\\A", "x"), QStringLiteral("1"));  // reading still works
        QCOMPARE(ReadRootFile(), before);
    } else {
        // The failed attempt must not leave an empty file behind.
        QVERIFY(!QFile::exists(RootFile()));
    }
}

void TestRegistryStore::notAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a fifo") << "fifo";
    QTest::newRow("a file we may not read") << "unreadable";
}

// Something other than a readable file in the file's place: never opened for reading (a
// FIFO would block), never replaced.
void TestRegistryStore::notAFile()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(QFileInfo(RootFile()).path()));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(RootFile()));
    } else if (kind == QLatin1String("fifo")) {
        // Nobody has the other end of this FIFO open, so a plain open for reading would hang the
        // test instead of failing it.
        QCOMPARE(mkfifo(QFile::encodeName(RootFile()).constData(), 0644), 0);
    } else {
        // Permissions do not stop the superuser, so for root the file would be readable and the
        // case could not be set up.
        if (geteuid() == 0)
            QSKIP("root reads any file");
        QVERIFY(WriteRootFile(V5("[HKEY_CURRENT_USER\\Software]\n")));
        QVERIFY(QFile::setPermissions(RootFile(), QFile::WriteOwner));
    }
    CRegistryKey key;
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software"), 0);
    // Not "file not found": that would make the place look free, like a missing file, and the next
    // write would replace what is there.
    QCOMPARE(key.LastError(), ERROR_ACCESS_DENIED);
    HKEY hKey = nullptr;
    QCOMPARE(CRegistryStore::CreateKey(HKEY_CURRENT_USER, "Software", nullptr, &hKey, nullptr),
             ERROR_ACCESS_DENIED);
    QCOMPARE(QFileInfo(RootFile()).isDir(), kind == QLatin1String("folder"));
}

// An open handle does not keep its key alive. Reads and writes through it fail with an error of
// their own, different from the one for a missing value, and a write must not bring the key back.
void TestRegistryStore::keyDeletedWhileOpen()
{
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\Gone", nullptr));
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Gone");
    QVERIFY(key.WriteString("x", "1"));
    QVERIFY(CRegistryKey::DeleteKey(HKEY_CURRENT_USER, "Software\\Gone"));
    char szText[8];
    DWORD dwError = 0;
    QCOMPARE(key.ReadString("x", szText, sizeof szText, &dwError), 0);
    QCOMPARE(dwError, ERROR_KEY_DELETED);
    QCOMPARE(key.WriteString("x", "2", &dwError), 0);
    QCOMPARE(dwError, ERROR_KEY_DELETED);
    CRegistryKey again;
    QCOMPARE(again.Open(HKEY_CURRENT_USER, "Software\\Gone"), 0);  // not made again
    // The handle still belongs to the object after its key is gone and has to be given back as
    // usual.
    QCOMPARE(key.Close(), 1);
}

void TestRegistryStore::readsFollowOtherWriters()
{
    QVERIFY(WriteRootFile(V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n")));
    // This first read gives the store the chance to remember the content. The replacement below
    // has the same length, so a change of size alone would not reveal it.
    QCOMPARE(ReadText("Software\\A", "x"), QStringLiteral("1"));
    // Another program replaces the file the way the store does: a new file renamed over.
    QSaveFile file(RootFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(V5("[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"2\"\n"));
    // The new content takes the file's place here, by a rename, and not at the write above.
    QVERIFY(file.commit());
    QCOMPARE(ReadText("Software\\A", "x"), QStringLiteral("2"));
}

// Each save replaces the whole file, so a writer that started from an old copy would wipe out what
// the other one added in between. All 240 values being there afterwards shows that reading and
// writing happen under one lock.
void TestRegistryStore::twoProcessesWriting()
{
    constexpr int kWrites = 120;
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, kSharedKey, nullptr));
    QProcess writers[2];
    const char* prefixes[2] = {"first", "second"};
    // Both are started before either is waited for, so that their writes overlap.
    for (int i = 0; i < 2; ++i) {
        writers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writers[i].start(QCoreApplication::applicationFilePath(),
                         {QString::fromLatin1(kWriterSwitch), QString::fromLatin1(prefixes[i]),
                          QString::number(kWrites)});
    }
    for (QProcess& writer : writers) {
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);
    }
    CRegistryKey key(HKEY_CURRENT_USER, kSharedKey);
    for (const char* pszPrefix : prefixes) {
        for (int i = 0; i < kWrites; ++i) {
            const QByteArray name = QByteArray(pszPrefix) + QByteArray::number(i);
            char szText[64];
            // The expected text is at most 15 characters, as in "second119-value", so a failure
            // here means a lost value and not a small buffer.
            QVERIFY2(key.ReadString(name.constData(), szText, sizeof szText), name.constData());
            QCOMPARE(QByteArray(szText), name + "-value");
        }
    }
    // Nothing left beside the file: no lock, no temporary file.
    const QStringList entries = QDir(QFileInfo(RootFile()).path()).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would not be
    // missed.
    QCOMPARE(entries, QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")});
    QVERIFY(g_registryMessages.isEmpty());
}

void TestRegistryStore::writerDiedHoldingTheLock()
{
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\A", nullptr));
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kLockHolderSwitch)});
    QVERIFY(holder.waitForStarted());
    // Waits for a complete line, since a pipe may deliver it in pieces. Only after it is the lock
    // certain to be held.
    while (!holder.canReadLine())
        QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("locked\n"));
    QVERIFY(QFile::exists(RootFile() + QStringLiteral(".lock")));
    // A kill runs no destructors, so the lock file stays with the process id of its dead owner in
    // it.
    holder.kill();
    // Needed before the write: until it has been waited for, a killed process still has its entry
    // in the process table and its id would look alive.
    QVERIFY(holder.waitForFinished());

    QElapsedTimer timer;
    timer.start();
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    QVERIFY(key.WriteString("after", "crash"));
    // The dead owner must be recognised from its id. Waiting until the timeout is over would
    // freeze the caller for that long.
    QVERIFY(timer.elapsed() < CRegistryRootFile::kLockTimeoutMs);  // no waiting out the timeout
    QCOMPARE(ReadText("Software\\A", "after"), QStringLiteral("crash"));
    QVERIFY(!QFile::exists(RootFile() + QStringLiteral(".lock")));
}

void TestRegistryStore::abandonedLockFile_data()
{
    QTest::addColumn<QString>("left");
    // The first row gets its file from a process that really held the native lock and was killed;
    // the other two are written by the test itself, and no process holds them.
    QTest::newRow("empty, its maker killed right after making it") << "killed";
    QTest::newRow("empty, from a few seconds ago") << "empty";
    QTest::newRow("half written: a live process's id and nothing else") << "partial";
}

// A lock file that names no owner, and that no live process holds, is taken over at
// once instead of after Qt's stale time.
void TestRegistryStore::abandonedLockFile()
{
    QFETCH(QString, left);
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\A", nullptr));
    const QString strLock = RootFile() + QStringLiteral(".lock");
    if (left == QLatin1String("killed")) {
        QProcess maker;
        // The 0 makes the process wait for the kill instead of ending after a time.
        maker.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kLockMakerSwitch), QStringLiteral("0")});
        QVERIFY(maker.waitForStarted());
        while (!maker.canReadLine())
            QVERIFY(maker.waitForReadyRead(10000));
        QCOMPARE(maker.readLine(), QByteArray("made\n"));
        maker.kill();
        QVERIFY(maker.waitForFinished());
    } else {
        QFile lock(strLock);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The id is that of this very process, which is certainly alive. The rest of what a lock
        // file contains is missing, so the id alone must not count as an owner.
        if (left == QLatin1String("partial"))
            lock.write(QByteArray::number(QCoreApplication::applicationPid()));
        // Closed first, so that the content is on its way before the time is set; a later write
        // would move the time forward again.
        lock.close();
        // Younger than Qt's own stale time, so only the store's takeover can end it.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-5);
        // Opened for reading and writing because opening just for writing would empty the file and
        // lose the partial content.
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::exists(strLock));

    QElapsedTimer timer;
    timer.start();
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    DWORD dwError = 0;
    QVERIFY(key.WriteString("after", "taken over", &dwError));
    // Well below the five seconds the file already appears old and the stale time of QLockFile, so
    // neither can pass unnoticed as the reason for success.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(ReadText("Software\\A", "after"), QStringLiteral("taken over"));
    QVERIFY(!QFile::exists(strLock));
}

// The same lock file while its maker still lives is its maker's: the write waits for it.
void TestRegistryStore::liveLockIsWaitedFor()
{
    // Has to stay below the store's lock timeout, or the write would give up before the maker is
    // done.
    constexpr int kHoldMs = 1500;
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\A", nullptr));
    QProcess maker;
    maker.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kLockMakerSwitch), QString::number(kHoldMs)});
    QVERIFY(maker.waitForStarted());
    while (!maker.canReadLine())
        QVERIFY(maker.waitForReadyRead(10000));
    QElapsedTimer timer;
    timer.start();
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    QVERIFY(key.WriteString("after", "waited"));
    // The timer starts after the line from the maker has arrived, when part of its 1500 ms may be
    // over. At least 1000 ms must remain, far more than a write that ignored the lock would take.
    QVERIFY2(timer.elapsed() >= kHoldMs - 500, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(maker.waitForFinished());
    // An exit code of 0 confirms that the maker did create the file and hold its lock for the
    // whole time.
    QCOMPARE(maker.exitCode(), 0);
    QCOMPARE(ReadText("Software\\A", "after"), QStringLiteral("waited"));
}

// A leftover is the root's file name, ".saving-" and exactly six letters or digits. The rows each
// break one part of that rule. Since a match gets deleted, a pattern that is too wide would cost
// users their own files.
void TestRegistryStore::saveLeftovers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("leftover");
    QTest::newRow("a save's temporary file") << "HKEY_CURRENT_USER.reg.saving-a1B2c3" << true;
    QTest::newRow("of the other root") << "HKEY_CLASSES_ROOT.reg.saving-a1B2c3" << false;
    QTest::newRow("the file itself") << "HKEY_CURRENT_USER.reg" << false;
    QTest::newRow("its lock") << "HKEY_CURRENT_USER.reg.lock" << false;
    QTest::newRow("a user's backup") << "HKEY_CURRENT_USER.reg.bak" << false;
    QTest::newRow("a longer name") << "HKEY_CURRENT_USER.reg.saving-notes.txt" << false;
    QTest::newRow("a shorter name") << "HKEY_CURRENT_USER.reg.saving-abc" << false;
    // Six characters, so the length is right and only the kind of character rules it out.
    QTest::newRow("not letters and digits") << "HKEY_CURRENT_USER.reg.saving-a.b-c_" << false;
}

void TestRegistryStore::saveLeftovers()
{
    QFETCH(QString, name);
    QFETCH(bool, leftover);
    QCOMPARE(CRegistryRootFile::IsSaveLeftover(name, QStringLiteral("HKEY_CURRENT_USER.reg")), leftover);
}

// What a writer killed in the middle of a save left beside the file goes with the next
// write; nothing else there does.
void TestRegistryStore::killedWritersLeftoversGo()
{
    // Also creates the folder that the files below are put into.
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\A", nullptr));
    const QDir folder(QFileInfo(RootFile()).path());
    const QStringList ours{QStringLiteral("HKEY_CURRENT_USER.reg.saving-a1B2c3"),
                           QStringLiteral("HKEY_CURRENT_USER.reg.saving-ZZ9yy8")};
    // None of these may be deleted, not even the real leftover of the other root: the lock held
    // during this write belongs to one root's file only.
    const QStringList others{QStringLiteral("HKEY_CURRENT_USER.reg.bak"),
                             QStringLiteral("HKEY_CURRENT_USER.reg.saving-notes.txt"),
                             QStringLiteral("HKEY_CLASSES_ROOT.reg.saving-a1B2c3")};
    for (const QString& strName : ours + others) {
        QFile file(folder.filePath(strName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a file");
    }
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\A");
    // A single write has to clear both leftovers.
    QVERIFY(key.WriteString("x", "1"));
    QStringList expected = others + QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")};
    expected.sort();
    QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted the same way, because entryList() orders names by its own rules.
    entries.sort();
    QCOMPARE(entries, expected);
}

// A writer killed at any moment, inside a save or not, leaves nothing in the way of the
// next: it writes at once, and afterwards only the file is in the folder.
void TestRegistryStore::writersKilledAtAnyMoment()
{
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, kSharedKey, nullptr));
    // Open through all the rounds, so it also has to cope with a file that 30 other processes have
    // replaced in the meantime.
    CRegistryKey key(HKEY_CURRENT_USER, kSharedKey);
    // A larger file, so that each write takes a while and the kill may land inside it.
    QVERIFY(key.WriteString("ballast", QByteArray(256 * 1024, 'b').constData()));
    for (int nRound = 0; nRound < 30; ++nRound) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kEndlessWriterSwitch)});
        QVERIFY(writer.waitForStarted());
        // Let it get a few writes in, a different number each round.
        for (int nWrites = 0; nWrites < 1 + nRound % 4;) {
            if (!writer.canReadLine())
                QVERIFY(writer.waitForReadyRead(10000));
            // Takes what has arrived so far, which may be more than was asked for; the number is a
            // minimum.
            while (writer.canReadLine()) {
                writer.readLine();
                ++nWrites;
            }
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());

        QElapsedTimer timer;
        timer.start();
        const QByteArray name = "round" + QByteArray::number(nRound);
        DWORD dwError = 0;
        QVERIFY2(key.WriteString(name.constData(), "after", &dwError), qPrintable(QString::number(dwError)));
        // Whatever the kill left behind, a lock or half a file, must be dealt with at once and not
        // by waiting.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        const QStringList entries = QDir(QFileInfo(RootFile()).path()).entryList(QDir::Files | QDir::Hidden);
        // Checked in each round, so a leftover is noticed right after the kill that caused it and
        // not just at the end.
        QCOMPARE(entries, QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")});
    }
    // A second pass after all the kills: the values of earlier rounds must have survived each
    // later writer.
    for (int nRound = 0; nRound < 30; ++nRound)
        QCOMPARE(ReadText(kSharedKey, QByteArray("round" + QByteArray::number(nRound)).constData()),
                 QStringLiteral("after"));
    QVERIFY(g_registryMessages.isEmpty());
}

int main(int argc, char** argv)
{
    // The roles are chosen before the test framework sees the arguments, which would not know
    // these switches. The started process inherits the environment set by init() and so works on
    // the same files. The test mode of QStandardPaths is not inherited, so the store's path must
    // not depend on it.
    if (argc == 2 && qstrcmp(argv[1], kLockHolderSwitch) == 0)
        return HoldLock();
    if (argc == 2 && qstrcmp(argv[1], kEndlessWriterSwitch) == 0)
        return WriteUntilKilled();
    if (argc == 3 && qstrcmp(argv[1], kLockMakerSwitch) == 0)
        return MakeLockAndStop(atoi(argv[2]));
    // The number of arguments is part of each match. Other arguments, such as the name of a single
    // test function, fall through to the framework.
    if (argc == 4 && qstrcmp(argv[1], kWriterSwitch) == 0)
        return RunWriter(argv[2], atoi(argv[3]));
    // Needed for the path and the process id of this program, which the tests ask for. It is
    // created after the role checks, so the helper roles run without it.
    QCoreApplication app(argc, argv);
    TestRegistryStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registrystore.moc"
