#include "platform/automation/ClassFactory.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QThread>
#include <QTimer>
#include <utility>

#include "platform/automation/BusCaller.h"
#include "platform/automation/DispatchObject.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "text/Trace.h"

CClassFactory::CClassFactory(CMultiDocTemplate* pTemplate, const QString& strObjectRoot)
    : m_pTemplate(pTemplate), m_strObjectRoot(strObjectRoot), m_pWatcher(new QDBusServiceWatcher(this))
{
    m_pWatcher->setConnection(QDBusConnection::sessionBus());
    m_pWatcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_pWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &CClassFactory::OnClientGone);
}

CClassFactory::~CClassFactory() = default;

QDBusObjectPath CClassFactory::CreateObject()
{
    // Another user's client must not make windows in this user's session.
    if (calledFromDBus() && !IsCallerThisUser(connection(), message())) {
        AfxTrace("Automation refused: caller %s is another user\n", message().service().toUtf8().constData());
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the same user can create documents"));
        return QDBusObjectPath();
    }
    CDocument* pDoc = m_pTemplate ? m_pTemplate->OpenDocumentFile(QString()) : nullptr;
    CDispatchObject* pDispatch = pDoc ? pDoc->GetDispatch() : nullptr;
    const QString strPath = QStringLiteral("%1/Documents/%2").arg(m_strObjectRoot).arg(m_nNextObject++);
    if (!pDispatch || !pDispatch->Register(strPath)) {
        // No client could ever release a document it was never given.
        if (pDoc)
            pDoc->OnCloseDocument();
        if (calledFromDBus())
            sendErrorReply(QDBusError::Failed, QStringLiteral("The document could not be created"));
        return QDBusObjectPath();
    }
    // A client holds its documents for as long as it is on the bus: D-Bus has no
    // reference count, so a client's leaving is its release of what it made.
    if (calledFromDBus()) {
        const QString strClient = message().service();
        m_clientObjects.insert(strClient, pDispatch);
        m_pWatcher->addWatchedService(strClient);
        // A client that left before the watch began sends no notice of leaving.
        if (!connection().interface()->isServiceRegistered(strClient).value())
            QMetaObject::invokeMethod(this, [this, strClient] { OnClientGone(strClient); }, Qt::QueuedConnection);
    }
    return QDBusObjectPath(strPath);
}

void CClassFactory::OnClientGone(const QString& strClient)
{
    const QList<QPointer<CDispatchObject>> objects = m_clientObjects.values(strClient);
    if (objects.isEmpty())
        return;
    AfxTrace("Automation client %s left: closing its documents\n", strClient.toUtf8().constData());
    m_clientObjects.remove(strClient);
    m_pWatcher->removeWatchedService(strClient);
    m_pendingClose += objects;
    CloseReleasedDocuments();
}

// A window cannot go while a dialog runs on top of it (a print dialog, a page's alert):
// the dialog's own loop still uses it. Its closing waits until the loop is back at the
// top level.
void CClassFactory::CloseReleasedDocuments()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kRetryMs, this, &CClassFactory::CloseReleasedDocuments);
        return;
    }
    const QList<QPointer<CDispatchObject>> objects = std::exchange(m_pendingClose, {});
    for (const QPointer<CDispatchObject>& pObject : objects) {
        if (pObject)
            pObject->Document()->OnCloseDocument();
    }
}
