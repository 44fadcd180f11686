#include "platform/automation/TemplateServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/automation/ClassFactory.h"
#include "platform/automation/ExecQuoting.h"
#include "text/Trace.h"
#include "text/XdgFolders.h"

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

// Without a QApplication the bus is gone and the factory cannot be destroyed safely; at
// that point the process is ending, and leaving it is harmless.
CTemplateServer::~CTemplateServer()
{
    if (g_pServer == this)
        g_pServer = nullptr;
    if (m_pFactory && !QCoreApplication::instance())
        (void)m_pFactory.release();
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
    if (g_pServer->m_pFactory)
        return true;
    auto pFactory = std::make_unique<CClassFactory>(g_pServer->m_pTemplate, QString::fromLatin1(kFactoryPath));
    if (!bus.registerObject(QString::fromLatin1(kFactoryPath), pFactory.get(), QDBusConnection::ExportAllSlots)) {
        AfxTrace("%s", "Automation unavailable: factory object not registered\n");
        return false;
    }
    // One instance serves every client; a second one leaves the name to the first.
    if (!bus.registerService(QString::fromLatin1(kServiceName))) {
        AfxTrace("%s", "Automation served by another instance\n");
        bus.unregisterObject(QString::fromLatin1(kFactoryPath));
        return false;
    }
    g_pServer->m_pFactory = std::move(pFactory);
    return true;
}

void CTemplateServer::RevokeAll()
{
    if (!g_pServer || !g_pServer->m_pFactory)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(kServiceName));
    bus.unregisterObject(QString::fromLatin1(kFactoryPath));
    g_pServer->m_pFactory.reset();
}

CClassFactory* CTemplateServer::Factory()
{
    return g_pServer ? g_pServer->m_pFactory.get() : nullptr;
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
