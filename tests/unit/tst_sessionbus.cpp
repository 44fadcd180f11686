#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/startup/SessionBus.h"

namespace {
// A listening socket at strPath, as a bus daemon leaves one; -1 when it cannot be made.
int MakeSocket(const QString& strPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(strPath);
    if (fd < 0 || size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

class TestSessionBus : public QObject {
    Q_OBJECT
private slots:
    void address_data();
    void address();
    void escape_data();
    void escape();
};

void TestSessionBus::address_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QString>("runtime");   // "<socket>": a folder holding a bus socket
    QTest::addColumn<QByteArray>("expected");   // "<socket>": that socket's address

    QTest::newRow("given address stands") << QByteArray("unix:path=/run/x") << "<socket>" << QByteArray("unix:path=/run/x");
    QTest::newRow("runtime folder's bus") << QByteArray() << "<socket>" << QByteArray("<socket>");
    QTest::newRow("empty given is none") << QByteArray("") << "<socket>" << QByteArray("<socket>");
    QTest::newRow("no runtime folder") << QByteArray() << QString() << QByteArray(kNoSessionBus);
    QTest::newRow("relative runtime folder ignored") << QByteArray() << "relative/run" << QByteArray(kNoSessionBus);
    QTest::newRow("folder without a bus") << QByteArray() << "<empty>" << QByteArray(kNoSessionBus);
    QTest::newRow("a plain file named bus") << QByteArray() << "<file>" << QByteArray(kNoSessionBus);
}

void TestSessionBus::address()
{
    QFETCH(QByteArray, given);
    QFETCH(QString, runtime);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder name the address must escape.
    const QString strFolder = dir.filePath(QStringLiteral("run time,=;"));
    QVERIFY(QDir().mkpath(strFolder));
    int fd = -1;
    if (runtime == QLatin1String("<socket>")) {
        fd = MakeSocket(strFolder + QStringLiteral("/bus"));
        QVERIFY(fd >= 0);
        runtime = strFolder;
    } else if (runtime == QLatin1String("<empty>")) {
        runtime = strFolder;
    } else if (runtime == QLatin1String("<file>")) {
        QFile file(strFolder + QStringLiteral("/bus"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        runtime = strFolder;
    }
    if (expected == "<socket>")
        expected = "unix:path=" + QFile::encodeName(dir.path()) + "/run%20time%2c%3d%3b/bus";
    QCOMPARE(SessionBusAddress(given, runtime), expected);
    if (fd >= 0)
        ::close(fd);
}

void TestSessionBus::escape_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("plain") << QByteArray("/run/user/1000/bus") << QByteArray("/run/user/1000/bus");
    QTest::newRow("allowed marks") << QByteArray("a-b_c.d*e") << QByteArray("a-b_c.d*e");
    QTest::newRow("space and separators") << QByteArray("a b,c;d=e") << QByteArray("a%20b%2cc%3bd%3de");
    QTest::newRow("backslash and percent") << QByteArray("a\\b%c") << QByteArray("a%5cb%25c");
    QTest::newRow("utf-8 bytes") << QByteArray("\xe6\x96\x87") << QByteArray("%e6%96%87");
}

void TestSessionBus::escape()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, escaped);
    QCOMPARE(EscapeBusAddressValue(value), escaped);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
