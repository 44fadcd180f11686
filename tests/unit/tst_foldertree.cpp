// The folder walk and the profile reader on real folders and files: attributes, links and
// their cycles, folders that cannot be listed, files that cannot be read or must not be.
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/files/FolderTree.h"
#include "platform/files/ProfileFile.h"
#include "platform/files/ProfileReader.h"
#include "support/Unprivileged.h"

namespace {

// The tree as text, entries sorted by name (the file system lists in an order of its
// own): name, then ":" and D (directory), H (hidden), S (system) when set, then the
// listing in braces when the walk listed the folder.
QString Render(const CFolderNode& node)
{
    std::vector<const CFolderEntry*> entries;
    for (const CFolderEntry& entry : node.entries) {
        if (entry.name != "." && entry.name != "..")
            entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->name < b->name; });
    QStringList parts;
    for (const CFolderEntry* pEntry : entries) {
        QString strPart = pEntry->strName;
        QString strMarks;
        if (pEntry->dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
            strMarks += QLatin1Char('D');
        if (pEntry->dwAttributes & FILE_ATTRIBUTE_HIDDEN)
            strMarks += QLatin1Char('H');
        if (pEntry->dwAttributes & FILE_ATTRIBUTE_SYSTEM)
            strMarks += QLatin1Char('S');
        if (!strMarks.isEmpty())
            strPart += QLatin1Char(':') + strMarks;
        if (pEntry->pFolder)
            strPart += QLatin1Char('{') + Render(*pEntry->pFolder) + QLatin1Char('}');
        parts.append(strPart);
    }
    return parts.join(QLatin1Char(' '));
}

constexpr const char* kRootSkip = "runs as root and cannot act as an ordinary user";

}  // namespace

class TestFolderTree : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void list_data();
    void list();
    void notAFolder_data();
    void notAFolder();
    void pathBeyondTheLimit();
    void foldersListed();
    void foldersLinkedAllRound();
    void profile_data();
    void profile();
    void manyProfiles_data();
    void manyProfiles();

private:
    // Carries out one line of a set-up: "f NAME [BYTES]", "d NAME", "fifo NAME",
    // "socket NAME", "ln TARGET NAME", "chmod MODE NAME" (octal).
    bool Make(const QString& strLine);
    QByteArray Path(const QString& strName) const { return QFile::encodeName(m_pDir->filePath(strName)); }

    std::unique_ptr<QTemporaryDir> m_pDir;
    QList<QByteArray> m_locked;
};

void TestFolderTree::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
}

void TestFolderTree::cleanup()
{
    // A locked folder must open again, or the temporary folder cannot go.
    for (const QByteArray& path : std::as_const(m_locked))
        ::chmod(path.constData(), 0700);
    m_locked.clear();
    // Names in GBK bytes are beyond what QDir can remove.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), m_pDir->path()});
    m_pDir.reset();
}

bool TestFolderTree::Make(const QString& strLine)
{
    const QStringList words = strLine.split(QLatin1Char(' '));
    const QString& strVerb = words.at(0);
    const QByteArray path = Path(words.last());
    if (strVerb == QLatin1String("f")) {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::WriteOnly) && file.write(words.size() > 2 ? words.at(1).toUtf8() : QByteArray()) >= 0;
    }
    if (strVerb == QLatin1String("gbk")) {
        // "中文.url" with its name in GBK bytes.
        const QByteArray gbk = QFile::encodeName(m_pDir->path()) + "/\xD6\xD0\xCE\xC4.url";
        const int nFd = ::open(gbk.constData(), O_CREAT | O_WRONLY, 0600);
        return nFd >= 0 && ::close(nFd) == 0;
    }
    if (strVerb == QLatin1String("huge") || strVerb == QLatin1String("late")) {
        // huge: a shortcut followed by 64 GiB (a sparse file, so nothing is written);
        // late: the section only after more bytes than the reader takes.
        QFile file(QFile::decodeName(path));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (strVerb == QLatin1String("late"))
            file.write(QByteArray(kProfileFileReadLimit, ';') + "\n");
        file.write("[InternetShortcut]\nURL=http://a.example/\n");
        return strVerb == QLatin1String("late") || file.resize(qint64(1) << 36);
    }
    if (strVerb == QLatin1String("d"))
        return ::mkdir(path.constData(), 0700) == 0;
    if (strVerb == QLatin1String("fifo"))
        return ::mkfifo(path.constData(), 0600) == 0;
    if (strVerb == QLatin1String("socket")) {
        const int nFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (nFd < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const bool bBound = ::bind(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(nFd);
        return bBound;
    }
    if (strVerb == QLatin1String("ln"))
        return ::symlink(QFile::encodeName(words.at(1)).constData(), path.constData()) == 0;
    if (strVerb == QLatin1String("chmod")) {
        m_locked.append(path);
        return ::chmod(path.constData(), mode_t(words.at(1).toInt(nullptr, 8))) == 0;
    }
    return false;
}

void TestFolderTree::list_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<bool>("needsPermissions");

    QTest::newRow("files and folders") << QStringList{"f a.url", "d F", "f F/x.url", "d F/Empty"}
                                       << "F:D{Empty:D{} x.url} a.url" << false;
    QTest::newRow("hidden is a leading dot") << QStringList{"f .h.url", "d .Hidden", "f .Hidden/x.url"}
                                             << ".Hidden:DH{x.url} .h.url:H" << false;
    QTest::newRow("fifo and socket are system") << QStringList{"fifo p.url", "socket s.url"}
                                                << "p.url:S s.url:S" << false;
    QTest::newRow("link to a device is system") << QStringList{"ln /dev/null n.url"} << "n.url:S" << false;
    QTest::newRow("link that leads nowhere") << QStringList{"ln missing.url gone.url"} << "gone.url:S" << false;
    QTest::newRow("links to a file and a folder are followed")
        << QStringList{"d Real", "f Real/x.url", "ln Real/x.url l.url", "ln Real Linked"}
        << "Linked:D{x.url} Real:D{x.url} l.url" << false;
    QTest::newRow("link to its own folder") << QStringList{"d F", "f F/x.url", "ln . F/Loop"}
                                            << "F:D{Loop:D x.url}" << false;
    QTest::newRow("link to the root") << QStringList{"d F", "ln .. F/Up", "f a.url"} << "F:D{Up:D} a.url" << false;
    QTest::newRow("links around two folders")
        << QStringList{"d A", "d B", "ln ../B A/toB", "ln ../A B/toA"}
        << "A:D{toB:D{toA:D}} B:D{toA:D{toB:D}}" << false;
    QTest::newRow("gbk name") << QStringList{"gbk"} << "中文.url" << false;
    QTest::newRow("unreadable folder adds nothing, siblings listed")
        << QStringList{"d Locked", "f Locked/x.url", "d Open", "f Open/y.url", "chmod 000 Locked"}
        << "Locked:D Open:D{y.url}" << true;
}

void TestFolderTree::list()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, tree);
    QFETCH(bool, needsPermissions);
    for (const QString& strLine : std::as_const(setup))
        QVERIFY2(Make(strLine), qPrintable(strLine));
    std::unique_ptr<Unprivileged> pUser;
    if (needsPermissions) {
        pUser = std::make_unique<Unprivileged>(m_pDir->path());
        if (!pUser->Effective())
            QSKIP(kRootSkip);
    }
    const std::unique_ptr<CFolderNode> pRoot = CFolderTree::List(QFile::encodeName(m_pDir->path()));
    pUser.reset();
    QVERIFY(pRoot);
    QCOMPARE(Render(*pRoot), tree);
}

void TestFolderTree::notAFolder_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << QString() << "missing";
    QTest::newRow("a file") << "f file" << "file";
    QTest::newRow("empty path") << QString() << QString();
}

void TestFolderTree::notAFolder()
{
    QFETCH(QString, setup);
    QFETCH(QString, path);
    if (!setup.isEmpty())
        QVERIFY(Make(setup));
    QVERIFY(!CFolderTree::List(path.isEmpty() ? QByteArray() : Path(path)));
}

// A folder whose path is longer than the platform allows cannot be listed; this holds for
// every user, root too.
void TestFolderTree::pathBeyondTheLimit()
{
    const QByteArray root = QFile::encodeName(m_pDir->path());
    int nFd = ::open(root.constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(nFd >= 0);
    const QByteArray name(200, 'n');
    QVERIFY(::mkdirat(nFd, "Deep", 0700) == 0);
    int nLevel = ::openat(nFd, "Deep", O_RDONLY | O_DIRECTORY);
    ::close(nFd);
    for (int i = 0; i < 25; ++i) {
        QVERIFY(::mkdirat(nLevel, name.constData(), 0700) == 0);
        const int nNext = ::openat(nLevel, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(nLevel);
        QVERIFY(nNext >= 0);
        nLevel = nNext;
    }
    ::close(nLevel);
    QVERIFY(Make(QStringLiteral("f z.url")));
    const std::unique_ptr<CFolderNode> pRoot = CFolderTree::List(root);
    QVERIFY(pRoot);
    int nDepth = 0;
    const CFolderNode* pNode = pRoot.get();
    while (pNode) {
        const auto it = std::find_if(pNode->entries.begin(), pNode->entries.end(), [](const CFolderEntry& e) {
            return e.name != "." && e.name != ".." && (e.dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
        });
        pNode = it == pNode->entries.end() ? nullptr : it->pFolder.get();
        ++nDepth;
    }
    // 26 levels of 200 bytes are more than PATH_MAX; the walk stops where the path ends.
    QVERIFY(nDepth > 10);
    QVERIFY(nDepth < 27);
    QVERIFY(Render(*pRoot).endsWith(QLatin1String(" z.url")));
}

void TestFolderTree::foldersListed()
{
    for (const char* pszLine : {"d A", "d A/B", "d C", "ln A L"})
        QVERIFY(Make(QString::fromLatin1(pszLine)));
    QByteArrayList folders;
    // Each folder is handed over once listed, before anything below it, and is the very
    // node of the tree returned.
    QByteArrayList handed;
    QList<const CFolderNode*> nodes;
    const auto onListed = [&](const CFolderNode& node) {
        if (!node.path.endsWith(m_pDir->path().toUtf8()))
            QVERIFY(handed.contains(node.path.left(node.path.lastIndexOf('/'))));
        handed.append(node.path);
        nodes.append(&node);
    };
    const std::unique_ptr<CFolderNode> pRoot = CFolderTree::List(QFile::encodeName(m_pDir->path()), &folders, onListed);
    QVERIFY(pRoot);
    std::sort(folders.begin(), folders.end());
    const QByteArray root = QFile::encodeName(m_pDir->path());
    QCOMPARE(folders, (QByteArrayList{root, root + "/A", root + "/A/B", root + "/C", root + "/L", root + "/L/B"}));
    std::sort(handed.begin(), handed.end());
    QCOMPARE(handed, folders);
    QList<const CFolderNode*> inTree;
    std::function<void(const CFolderNode&)> collect = [&](const CFolderNode& node) {
        inTree.append(&node);
        for (const CFolderEntry& entry : node.entries) {
            if (entry.pFolder)
                collect(*entry.pFolder);
        }
    };
    collect(*pRoot);
    std::sort(nodes.begin(), nodes.end());
    std::sort(inTree.begin(), inTree.end());
    QCOMPARE(nodes, inTree);
}

// Eight folders, each with links to all the others: listed along every path, that is
// over a hundred thousand listings. Folders listed already are listed again only so often.
void TestFolderTree::foldersLinkedAllRound()
{
    constexpr int kFolders = 8;
    for (int i = 0; i < kFolders; ++i)
        QVERIFY(Make(QStringLiteral("d F%1").arg(i)));
    for (int i = 0; i < kFolders; ++i) {
        for (int j = 0; j < kFolders; ++j) {
            if (i != j)
                QVERIFY(Make(QStringLiteral("ln ../F%1 F%2/to%1").arg(j).arg(i)));
        }
    }
    QByteArrayList folders;
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<CFolderNode> pRoot = CFolderTree::List(QFile::encodeName(m_pDir->path()), &folders);
    QVERIFY(pRoot);
    // The root, each folder once in its own place, and at most the limit again.
    QVERIFY2(folders.size() > 1 + kFolders, qPrintable(QString::number(folders.size())));
    QVERIFY2(folders.size() <= 1 + kFolders + 1000, qPrintable(QString::number(folders.size())));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

void TestFolderTree::profile_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("needsPermissions");
    const QString strShortcut = QStringLiteral("[InternetShortcut]\nURL=http://a.example/\n");

    QTest::newRow("shortcut") << QStringList{"f " + strShortcut + " a.url"} << "a.url" << true
                              << "http://a.example/" << false;
    QTest::newRow("no key") << QStringList{"f [InternetShortcut] a.url"} << "a.url" << true << "" << false;
    QTest::newRow("missing file") << QStringList{} << "a.url" << false << "" << false;
    QTest::newRow("a folder") << QStringList{"d a.url"} << "a.url" << false << "" << false;
    // Opening a FIFO without a writer would wait for one.
    QTest::newRow("fifo never blocks") << QStringList{"fifo a.url"} << "a.url" << false << "" << false;
    // Endless bytes: the reader takes its limit and no more.
    QTest::newRow("endless device") << QStringList{"ln /dev/zero a.url"} << "a.url" << false << "" << false;
    // Read whole, the file would take minutes and 64 GiB of memory.
    QTest::newRow("huge file: only its head is read") << QStringList{"huge a.url"} << "a.url" << true
                                                      << "http://a.example/" << false;
    QTest::newRow("section beyond the part read") << QStringList{"late a.url"} << "a.url" << true << "" << false;
    QTest::newRow("link to a shortcut") << QStringList{"f " + strShortcut + " real", "ln real a.url"} << "a.url"
                                        << true << "http://a.example/" << false;
    QTest::newRow("unreadable file") << QStringList{"f " + strShortcut + " a.url", "chmod 000 a.url"} << "a.url"
                                     << false << "" << true;
}

void TestFolderTree::profile()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, file);
    QFETCH(bool, read);
    QFETCH(QString, value);
    QFETCH(bool, needsPermissions);
    for (const QString& strLine : std::as_const(setup)) {
        // A line's content may hold spaces: the verb is the first word, the name the last.
        if (strLine.startsWith(QLatin1String("f ")) && strLine.count(QLatin1Char(' ')) > 2) {
            QFile out(m_pDir->filePath(strLine.section(QLatin1Char(' '), -1)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(strLine.section(QLatin1Char(' '), 1, -2).toUtf8());
            continue;
        }
        QVERIFY2(Make(strLine), qPrintable(strLine));
    }
    std::unique_ptr<Unprivileged> pUser;
    if (needsPermissions) {
        pUser = std::make_unique<Unprivileged>(m_pDir->path());
        if (!pUser->Effective())
            QSKIP(kRootSkip);
    }
    QString strValue = QStringLiteral("untouched");
    const bool bRead = GetPrivateProfileString(u"InternetShortcut", u"URL", QString(), &strValue, 2048, Path(file));
    pUser.reset();
    QCOMPARE(bRead, read);
    QCOMPARE(strValue, value);
}

void TestFolderTree::manyProfiles_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("a few, read on the calling thread") << 9;
    QTest::newRow("thousands, shared out") << 3000;
}

// Each value lands at its own file's position, whichever thread read it; files that
// cannot be read give the default there, and a FIFO among them stalls nothing.
void TestFolderTree::manyProfiles()
{
    QFETCH(int, count);
    std::vector<QByteArray> paths;
    QStringList expected;
    for (int i = 0; i < count; ++i) {
        const QString strName = QStringLiteral("s%1.url").arg(i);
        paths.push_back(Path(strName));
        if (i % 7 == 3) {
            expected.append(QStringLiteral("none"));  // never written
        } else if (i % 11 == 5) {
            QVERIFY(Make(QStringLiteral("fifo ") + strName));
            expected.append(QStringLiteral("none"));
        } else {
            QFile file(m_pDir->filePath(strName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[InternetShortcut]\r\nURL=http://h" + QByteArray::number(i) + ".example/\r\n");
            expected.append(QStringLiteral("http://h%1.example/").arg(i));
        }
    }
    const std::vector<QString> values =
        GetPrivateProfileStrings(u"InternetShortcut", u"URL", QStringLiteral("none"), 2048, paths);
    QCOMPARE(QStringList(values.begin(), values.end()), expected);
}

QTEST_GUILESS_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
