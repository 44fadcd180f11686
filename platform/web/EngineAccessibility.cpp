#include "platform/web/EngineAccessibility.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

#include "text/Trace.h"

namespace {
constexpr const char* kEngineSwitch = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
const QString kStatusService = QStringLiteral("org.a11y.Bus");

// The desktop's accessibility status ({IsEnabled, ScreenReaderEnabled}); empty when its
// accessibility bus is not running. Asking for the name of a service that is not there
// would start it, so the owner is looked up first.
QVariantMap AccessibilityStatus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kStatusService))
        return QVariantMap();
    QDBusMessage call = QDBusMessage::createMethodCall(kStatusService, QStringLiteral("/org/a11y/bus"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    call.setArguments({QStringLiteral("org.a11y.Status")});
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariantMap();
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
}
}  // namespace

bool WantEngineAccessibility(const AccessibilityFacts& facts)
{
    if (facts.bUserChoice)
        return false;
    return facts.bAlwaysOn || facts.bScreenReader || facts.bToolkitEnabled;
}

AccessibilityFacts ReadAccessibilityFacts()
{
    AccessibilityFacts facts;
    facts.bUserChoice = qEnvironmentVariableIsSet(kEngineSwitch);
    facts.bAlwaysOn = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (facts.bUserChoice || facts.bAlwaysOn)
        return facts;
    const QVariantMap status = AccessibilityStatus();
    facts.bScreenReader = status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
    facts.bToolkitEnabled = status.value(QStringLiteral("IsEnabled")).toBool();
    return facts;
}

void PrepareEngineAccessibility()
{
    const AccessibilityFacts facts = ReadAccessibilityFacts();
    if (facts.bUserChoice)
        return;
    if (WantEngineAccessibility(facts)) {
        AfxTrace("%s", "An assistive technology is on: pages are accessible\n");
        qputenv(kEngineSwitch, "1");
        return;
    }
    // Qt switches its own accessibility on wherever the desktop's accessibility bus runs
    // (on X it is published on the display), screen reader or not; the engine would then
    // build every page's tree for no one. Engines before 6.5 build it only when the
    // variable is there at all; later ones unless it says 0.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    qputenv(kEngineSwitch, "0");
#endif
}
