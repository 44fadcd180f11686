#include "platform/automation/TemplateServer.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <utility>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/automation/DispatchObject.h"
#include "platform/automation/ExecQuoting.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/startup/Trace.h"
#include "platform/startup/XdgFolders.h"

namespace {
CTemplateServer* g_pServer = nullptr;

QByteArray ActivationEntry()
{
    const QString strExec = EscapeEntryValue(QuoteExecArgument(QCoreApplication::applicationFilePath()));
    return QByteArrayLiteral("[D-BUS Service]\nName=") + CTemplateServer::kServiceName
        + QByteArrayLiteral("\nExec=") + strExec.toUtf8() + QByteArrayLiteral(" -Automation\n");
}
}  // namespace

CTemplateServer::CTemplateServer()
{
    g_pServer = this;
}

CTemplateServer::~CTemplateServer()
{
    if (g_pServer == this)
        g_pServer = nullptr;
}

void CTemplateServer::ConnectTemplate(const char* pszClassId, CMultiDocTemplate* pTemplate, bool bMultiInstance)
{
    m_strClassId = QString::fromLatin1(pszClassId);
    m_pTemplate = pTemplate;
    m_bMultiInstance = bMultiInstance;
}

bool CTemplateServer::RegisterAll()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!g_pServer || !bus.isConnected()) {
        AfxTrace("%s", "Automation unavailable: no session bus\n");
        return false;
    }
    if (!bus.registerObject(QString::fromLatin1(kFactoryPath), g_pServer, QDBusConnection::ExportAllSlots)) {
        AfxTrace("%s", "Automation unavailable: factory object not registered\n");
        return false;
    }
    // One instance serves every client; a second one leaves the name to the first.
    if (!bus.registerService(QString::fromLatin1(kServiceName))) {
        AfxTrace("%s", "Automation served by another instance\n");
        bus.unregisterObject(QString::fromLatin1(kFactoryPath));
        return false;
    }
    g_pServer->m_pWatcher = new QDBusServiceWatcher(g_pServer);
    g_pServer->m_pWatcher->setConnection(bus);
    g_pServer->m_pWatcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(g_pServer->m_pWatcher, &QDBusServiceWatcher::serviceUnregistered, g_pServer, &CTemplateServer::OnClientGone);
    return true;
}

void CTemplateServer::RevokeAll()
{
    if (!g_pServer || !g_pServer->m_pWatcher)
        return;
    delete g_pServer->m_pWatcher;
    g_pServer->m_pWatcher = nullptr;
    g_pServer->m_clientObjects.clear();
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(kServiceName));
    bus.unregisterObject(QString::fromLatin1(kFactoryPath));
}

QString CTemplateServer::ActivationFilePath()
{
    return XdgDataHome() + QStringLiteral("/dbus-1/services/") + QString::fromLatin1(kServiceName) + QStringLiteral(".service");
}

bool CTemplateServer::UpdateRegistry()
{
    const QString strPath = ActivationFilePath();
    const QByteArray entry = ActivationEntry();
    QFile current(strPath);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == entry)
        return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(strPath).absolutePath()))
        return false;
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size())
        return false;
    return file.commit();
}

bool CTemplateServer::UnregisterAll()
{
    const QString strPath = ActivationFilePath();
    return !QFile::exists(strPath) || QFile::remove(strPath);
}

QDBusObjectPath CTemplateServer::CreateObject()
{
    CDocument* pDoc = m_pTemplate ? m_pTemplate->OpenDocumentFile(QString()) : nullptr;
    CDispatchObject* pDispatch = pDoc ? pDoc->GetDispatch() : nullptr;
    const QString strPath = QStringLiteral("%1/Documents/%2").arg(QString::fromLatin1(kFactoryPath)).arg(m_nNextObject++);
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

void CTemplateServer::OnClientGone(const QString& strClient)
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
void CTemplateServer::CloseReleasedDocuments()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kRetryMs, this, &CTemplateServer::CloseReleasedDocuments);
        return;
    }
    const QList<QPointer<CDispatchObject>> objects = std::exchange(m_pendingClose, {});
    for (const QPointer<CDispatchObject>& pObject : objects) {
        if (pObject)
            pObject->Document()->OnCloseDocument();
    }
}
