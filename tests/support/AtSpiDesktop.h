// The accessibility side of a desktop, for tests that look at the program as a screen
// reader does: the desktop's accessibility bus launcher on a private session bus (it
// starts its own bus and, on first use, the registry of accessible applications), and a
// client on that bus that walks what an application exposes.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "support/TiedProcess.h"

// One accessible object: the bus name of its application and its object path.
struct AtSpiObject {
    QString strService;
    QString strPath;
};

class AtSpiDesktop {
public:
    static constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";

    ~AtSpiDesktop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("atspi-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("atspi-session"));
        // Asked to end, the launcher ends its bus too, and the registry goes with the bus.
        m_launcher.terminate();
        if (!m_launcher.waitForFinished(10000)) {
            m_launcher.kill();
            m_launcher.waitForFinished(5000);
        }
    }

    static bool Installed() { return QFileInfo(QString::fromLatin1(kLauncher)).isExecutable(); }

    // bScreenReader: the desktop says a screen reader runs, as it does once one started.
    // The launcher gets no display: it would publish its bus on the X display's root
    // window, where every program on the display (the other tests' too) would find it.
    bool Start(const QString& strSessionBus, bool bScreenReader)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), strSessionBus);
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_launcher.setProcessEnvironment(env);
        // Its bus and the registry inherit its output: none of them may hold the test's.
        m_launcher.setStandardOutputFile(QProcess::nullDevice());
        m_launcher.setStandardErrorFile(QProcess::nullDevice());
        TieToTest(m_launcher);
        m_launcher.start(QString::fromLatin1(kLauncher),
                         {QStringLiteral("--launch-immediately"),
                          QStringLiteral("--screen-reader=%1").arg(bScreenReader ? 1 : 0),
                          QStringLiteral("--a11y=%1").arg(bScreenReader ? 1 : 0)});
        if (!m_launcher.waitForStarted(30000))
            return false;
        m_session = QDBusConnection::connectToBus(strSessionBus, QStringLiteral("atspi-session"));
        if (!m_session.isConnected())
            return false;
        // The launcher takes its name once its own bus is up.
        if (!QTest::qWaitFor([this] { return m_session.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")); },
                             30000))
            return false;
        const QDBusMessage reply = m_session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, 30000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        m_client = QDBusConnection::connectToBus(reply.arguments().constFirst().toString(), QStringLiteral("atspi-client"));
        return m_client.isConnected();
    }

    // The accessible applications the registry knows.
    QList<AtSpiObject> Applications()
    {
        return Children({QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")});
    }

    QList<AtSpiObject> Children(const AtSpiObject& object)
    {
        const QDBusMessage reply = Call(object, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        QList<AtSpiObject> children;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return children;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            AtSpiObject child;
            QDBusObjectPath path;
            list.beginStructure();
            list >> child.strService >> path;
            list.endStructure();
            child.strPath = path.path();
            children << child;
        }
        list.endArray();
        return children;
    }

    QString RoleName(const AtSpiObject& object)
    {
        const QDBusMessage reply = Call(object, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
    }

    // Whether the object's state has bit nState of the desktop's list (7: editable).
    bool HasState(const AtSpiObject& object, int nState)
    {
        const QDBusMessage reply = Call(object, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        QList<uint> words;
        reply.arguments().constFirst().value<QDBusArgument>() >> words;
        const int nWord = nState / 32;
        return nWord < words.size() && (words.at(nWord) & (1u << (nState % 32)));
    }

    QString Name(const AtSpiObject& object) { return Property(object, QStringLiteral("Name")); }
    QString Description(const AtSpiObject& object) { return Property(object, QStringLiteral("Description")); }

private:
    QString Property(const AtSpiObject& object, const QString& strName)
    {
        const QDBusMessage reply = Call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), strName});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return QString();
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    }

    QDBusMessage Call(const AtSpiObject& object, const QString& strInterface, const QString& strMethod,
                      const QVariantList& arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(object.strService, object.strPath, strInterface, strMethod);
        call.setArguments(arguments);
        return m_client.call(call, QDBus::Block, 10000);
    }

    QProcess m_launcher;
    QDBusConnection m_session{QString()};
    QDBusConnection m_client{QString()};
};
