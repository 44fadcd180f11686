// A session bus of the test's own: a dbus-daemon listening below the test folder, whose
// activation folder is the test home's data folder, as the user's bus looks below the
// user's data folder. It goes with the object.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class PrivateBus {
public:
    explicit PrivateBus(const QString& strFolder) : m_strFolder(strFolder) {}
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    // Programs the bus starts inherit env.
    bool Start(QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        const QString strSocket = m_strFolder + QStringLiteral("/bus");
        const QString strServices = m_strFolder + QStringLiteral("/data/dbus-1/services");
        QDir().mkpath(strServices);
        const QString strConfig = m_strFolder + QStringLiteral("/bus.conf");
        QFile config(strConfig);
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:path=%1</listen>\n"
            "<servicedir>%2</servicedir>\n"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                         .arg(strSocket, strServices)
                         .toUtf8());
        config.close();
        m_strAddress = QStringLiteral("unix:path=") + strSocket;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_strAddress);
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + strConfig});
        return m_daemon.waitForStarted(5000) && QTest::qWaitFor([&] { return QFile::exists(strSocket); }, 10000);
    }

    const QString& Address() const { return m_strAddress; }

private:
    QString m_strFolder;
    QString m_strAddress;
    QProcess m_daemon;
};
