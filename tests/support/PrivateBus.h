// A session bus of the test's own: a dbus-daemon listening below the test folder, whose
// activation folder is the test home's data folder, as the user's bus looks below the
// user's data folder. It goes with the object.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "support/TiedProcess.h"

class PrivateBus {
public:
    // bOpenToAll: an abstract socket that every user of the machine may connect to, for
    // tests of what the program does with another user's calls.
    explicit PrivateBus(const QString& strFolder, bool bOpenToAll = false)
        : m_strFolder(strFolder), m_bOpenToAll(bOpenToAll)
    {
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    // Programs the bus starts inherit env.
    bool Start(QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        const QString strSocket = m_strFolder + QStringLiteral("/bus");
        const QString strListen = m_bOpenToAll ? QStringLiteral("unix:abstract=") + strSocket
                                               : QStringLiteral("unix:path=") + strSocket;
        const QString strServices = m_strFolder + QStringLiteral("/data/dbus-1/services");
        QDir().mkpath(strServices);
        const QString strConfig = m_strFolder + QStringLiteral("/bus.conf");
        QFile config(strConfig);
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>%1</listen>\n"
            "<servicedir>%2</servicedir>\n"
            "<policy context=\"default\">%3<allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                         .arg(strListen, strServices,
                              m_bOpenToAll ? QStringLiteral("<allow user=\"*\"/>") : QString())
                         .toUtf8());
        config.close();
        m_strAddress = strListen;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_strAddress);
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        TieToTest(m_daemon);
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + strConfig,
                                                     QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(30000))
            return false;
        // The socket's file is there a moment before the bus listens on it; the address it
        // prints comes once it does.
        if (!m_bOpenToAll)
            return WaitForAddress(30000);
        // An abstract socket leaves no file to wait for: wait until a call gets through.
        return QTest::qWaitFor([&] {
            QProcess ping;
            ping.start(QStringLiteral("dbus-send"), {QStringLiteral("--bus=") + m_strAddress, QStringLiteral("--print-reply"),
                                                    QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                                                    QStringLiteral("org.freedesktop.DBus.GetId")});
            return ping.waitForFinished(5000) && ping.exitCode() == 0;
        }, 10000);
    }

    const QString& Address() const { return m_strAddress; }

private:
    // Waits on the process itself rather than on an event loop: some tests start their
    // bus before the application object exists, when nothing would deliver the output.
    bool WaitForAddress(int nTimeoutMs)
    {
        QDeadlineTimer deadline(nTimeoutMs);
        while (!m_daemon.canReadLine()) {
            if (deadline.hasExpired() || m_daemon.state() == QProcess::NotRunning)
                return false;
            m_daemon.waitForReadyRead(100);
        }
        return true;
    }

    QString m_strFolder;
    bool m_bOpenToAll = false;
    QString m_strAddress;
    QProcess m_daemon;
};
