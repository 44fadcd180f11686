#include "platform/automation/BusCaller.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <unistd.h>

bool IsCallerThisUser(const QDBusConnection& bus, const QDBusMessage& call)
{
    QDBusConnectionInterface* pBus = bus.interface();
    if (!pBus)
        return false;
    const QDBusReply<uint> uid = pBus->serviceUid(call.service());
    return uid.isValid() && uid.value() == uint(::getuid());
}
