#include "platform/web/DesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QPointer>
#include <QWebEngineNotification>
#include <QWebEngineProfile>

#include "text/Trace.h"

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The action a server runs when the user clicks the notification itself.
constexpr const char* kDefaultAction = "default";
CDesktopNotifications* s_pInstance = nullptr;
}  // namespace

CDesktopNotifications::CDesktopNotifications(QObject* pParent) : QObject(pParent) {}

CDesktopNotifications* CDesktopNotifications::Install(QWebEngineProfile* pProfile)
{
    if (!s_pInstance)
        s_pInstance = new CDesktopNotifications(QCoreApplication::instance());
    CDesktopNotifications* pSelf = s_pInstance;
    pProfile->setNotificationPresenter([pSelf](std::unique_ptr<QWebEngineNotification> pNotification) {
        pSelf->Show(std::move(pNotification));
    });
    return pSelf;
}

CDesktopNotifications* CDesktopNotifications::Instance()
{
    return s_pInstance;
}

QString CDesktopNotifications::BodyText(const QString& strMessage, const QUrl& origin)
{
    const QString strFrom = origin.host().isEmpty() ? origin.toString() : origin.host();
    // The server reads a small markup; a page's words are text only.
    const QString strWords = strMessage.toHtmlEscaped();
    return strWords.isEmpty() ? strFrom.toHtmlEscaped() : strWords + QLatin1Char('\n') + strFrom.toHtmlEscaped();
}

// The bus connection is made on the first notification, not at start: most runs show none.
bool CDesktopNotifications::Listen()
{
    if (m_bListening)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint,QString)));
    bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint,uint)));
    m_bListening = true;
    return true;
}

void CDesktopNotifications::Show(std::unique_ptr<QWebEngineNotification> pNotification)
{
    if (!pNotification || !Listen()) {
        AfxTrace("%s", "No session bus: a page's notification is not shown\n");
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    const QString strTitle = pNotification->title().isEmpty() ? pNotification->origin().host() : pNotification->title();
    call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("lumo") << strTitle
         << BodyText(pNotification->message(), pNotification->origin())
         << QStringList{QString::fromLatin1(kDefaultAction), strTitle} << QVariantMap() << int(-1);
    // Asynchronous: a server that is slow to answer never holds the windows.
    auto* pWatcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    QPointer<QWebEngineNotification> pKept(pNotification.release());
    pKept->setParent(this);
    connect(pWatcher, &QDBusPendingCallWatcher::finished, this, [this, pKept](QDBusPendingCallWatcher* pCall) {
        pCall->deleteLater();
        const QDBusPendingReply<uint> reply = *pCall;
        if (!pKept)
            return;
        if (reply.isError()) {
            AfxTrace("The desktop did not show a page's notification: %s\n", qUtf8Printable(reply.error().message()));
            pKept->deleteLater();
            return;
        }
        const uint nId = reply.value();
        m_shown.insert(nId, pKept);
        pKept->show();
        // The page closed it: so does the desktop.
        connect(pKept, &QWebEngineNotification::closed, this, [nId] {
            QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
                QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                QStringLiteral("CloseNotification")) << nId);
        });
        emit shown(nId);
    });
}

void CDesktopNotifications::OnActionInvoked(uint nId, const QString& strAction)
{
    QWebEngineNotification* pNotification = m_shown.value(nId);
    if (!pNotification || strAction != QLatin1String(kDefaultAction))
        return;
    const QUrl origin = pNotification->origin();
    pNotification->click();
    emit clicked(origin);
}

void CDesktopNotifications::OnClosed(uint nId, uint)
{
    if (QWebEngineNotification* pNotification = m_shown.take(nId)) {
        pNotification->disconnect(this);
        pNotification->close();
        pNotification->deleteLater();
    }
}
