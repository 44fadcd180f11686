// Every folder Lumo keeps or reads files in follows the XDG base directory rules: an
// absolute XDG_* value is used, a relative or empty one counts as unset.
#include <QTemporaryDir>
#include <QtTest>

#include "browser/DownloadNames.h"
#include "platform/automation/TemplateServer.h"
#include "platform/web/WebEngineSetup.h"
#include "text/XdgFolders.h"
#include "registry/RegistryLocation.h"

class TestXdgFolders : public QObject {
    Q_OBJECT
private slots:
    void folders_data();
    void folders();
    void relativeValuesIgnored_data();
    void relativeValuesIgnored();
};

void TestXdgFolders::folders_data()
{
    QTest::addColumn<QString>("value");     // of every XDG_* variable; "<abs>" a folder of the test's
    QTest::addColumn<bool>("used");
    QTest::newRow("absolute") << "<abs>" << true;
    QTest::newRow("relative") << "relative/xdg" << false;
    QTest::newRow("dot relative") << "./xdg" << false;
    QTest::newRow("empty") << "" << false;
}

void TestXdgFolders::folders()
{
    QFETCH(QString, value);
    QFETCH(bool, used);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    const QString strBase = value == QLatin1String("<abs>") ? home.filePath(QStringLiteral("xdg")) : value;
    for (const char* pszName : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(pszName, (strBase.isEmpty() ? QString() : strBase + QLatin1Char('/') + QLatin1String(pszName)).toUtf8());

    // The folder each variable names when it is used, else the default under HOME.
    const auto folder = [&](QLatin1String variable, QLatin1String fallback) {
        return used ? QString(strBase + QLatin1Char('/') + variable) : QString(home.path() + QLatin1Char('/') + fallback);
    };
    const QString strConfig = folder(QLatin1String("XDG_CONFIG_HOME"), QLatin1String(".config"));
    const QString strData = folder(QLatin1String("XDG_DATA_HOME"), QLatin1String(".local/share"));
    const QString strCache = folder(QLatin1String("XDG_CACHE_HOME"), QLatin1String(".cache"));
    QCOMPARE(CRegistryLocation::StoreFolder(), strConfig + QStringLiteral("/lumo"));
    QCOMPARE(EngineDataFolder(), strData + QStringLiteral("/lumo"));
    QCOMPARE(EngineCacheFolder(), strCache + QStringLiteral("/lumo"));
    QCOMPARE(CTemplateServer::ActivationFilePath(), strData + QStringLiteral("/dbus-1/services/org.lumo.Browser.service"));
    // The user's folder names are read from the same configuration folder.
    qunsetenv("XDG_DOWNLOAD_DIR");
    QVERIFY(QDir().mkpath(strConfig));
    QFile dirs(strConfig + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/from-config\"\n");
    dirs.close();
    QCOMPARE(UserDownloadFolder(), home.path() + QStringLiteral("/from-config"));
}

void TestXdgFolders::relativeValuesIgnored_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");   // "<unset>" when it goes
    QTest::newRow("absolute data home") << QByteArray("XDG_DATA_HOME") << QByteArray("/srv/d") << QByteArray("/srv/d");
    QTest::newRow("relative data home") << QByteArray("XDG_DATA_HOME") << QByteArray("d") << QByteArray("<unset>");
    QTest::newRow("relative config home") << QByteArray("XDG_CONFIG_HOME") << QByteArray("./c") << QByteArray("<unset>");
    QTest::newRow("relative cache home") << QByteArray("XDG_CACHE_HOME") << QByteArray("~/.cache") << QByteArray("<unset>");
    QTest::newRow("relative state home") << QByteArray("XDG_STATE_HOME") << QByteArray("s") << QByteArray("<unset>");
    QTest::newRow("relative runtime folder") << QByteArray("XDG_RUNTIME_DIR") << QByteArray("run") << QByteArray("<unset>");
    QTest::newRow("empty home") << QByteArray("XDG_DATA_HOME") << QByteArray("") << QByteArray("<unset>");
    QTest::newRow("list keeps absolute entries") << QByteArray("XDG_DATA_DIRS") << QByteArray("/usr/share:rel:/opt/share")
                                                 << QByteArray("/usr/share:/opt/share");
    QTest::newRow("list all relative") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("a:b") << QByteArray("<unset>");
    QTest::newRow("list all absolute") << QByteArray("XDG_DATA_DIRS") << QByteArray("/a:/b") << QByteArray("/a:/b");
}

void TestXdgFolders::relativeValuesIgnored()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    qputenv(name.constData(), value);
    IgnoreRelativeXdgValues();
    if (after == "<unset>")
        QVERIFY(!qEnvironmentVariableIsSet(name.constData()));
    else
        QCOMPARE(qgetenv(name.constData()), after);
    qunsetenv(name.constData());
}

QTEST_GUILESS_MAIN(TestXdgFolders)
#include "tst_xdgfolders.moc"
