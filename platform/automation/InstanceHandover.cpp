#include "platform/automation/InstanceHandover.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include "platform/automation/BusCaller.h"
#include "platform/automation/TemplateServer.h"
#include "text/Trace.h"

CInstanceHandover::CInstanceHandover(Receiver pfnReceive, QObject* pParent)
    : QObject(pParent), m_pfnReceive(std::move(pfnReceive))
{
}

// The bus connection does not outlive the application object, so the object leaves the
// bus with its owner, before the application ends.
CInstanceHandover::~CInstanceHandover()
{
    if (m_bRegistered)
        QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(kInstancePath));
}

bool CInstanceHandover::Register()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    m_bRegistered = bus.registerObject(QString::fromLatin1(kInstancePath), this, QDBusConnection::ExportAllSlots);
    if (!m_bRegistered)
        AfxTrace("%s", "Hand-over of command lines unavailable: object not registered\n");
    return m_bRegistered;
}

bool CInstanceHandover::Open(const QStringList& arguments)
{
    if (calledFromDBus() && !IsCallerThisUser(connection(), message())) {
        AfxTrace("Hand-over refused: caller %s is another user\n", message().service().toUtf8().constData());
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the same user can hand over a command line"));
        return false;
    }
    // The caller waits for the answer only; windows, and any message about a file that
    // cannot be opened, come after it.
    QMetaObject::invokeMethod(
        this, [this, arguments] { m_pfnReceive(arguments); }, Qt::QueuedConnection);
    return true;
}

bool CInstanceHandover::HandOver(const QStringList& arguments, int nTimeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(CTemplateServer::kServiceName),
                                                       QString::fromLatin1(kInstancePath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Open"));
    // Only an instance that runs now: the bus must not start one for the automation
    // entry, which would only open the windows later and slower.
    call.setAutoStartService(false);
    call << arguments;
    const QDBusReply<bool> reply = bus.call(call, QDBus::Block, nTimeoutMs);
    if (!reply.isValid()) {
        AfxTrace("No running instance took the command line: %s\n", reply.error().message().toUtf8().constData());
        return false;
    }
    return reply.value();
}
