#include "platform/DispatchObject.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>

namespace {

// The interface by which clients know a document. It is empty on purpose.
class CDocumentAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumo.Browser.Document")
public:
    explicit CDocumentAdaptor(QObject* pParent) : QDBusAbstractAdaptor(pParent) {}
};

}  // namespace

CDispatchObject::CDispatchObject(CDocument*)
{
    new CDocumentAdaptor(this);
}

CDispatchObject::~CDispatchObject()
{
    if (!m_strPath.isEmpty())
        QDBusConnection::sessionBus().unregisterObject(m_strPath);
}

bool CDispatchObject::Register(const QString& strPath)
{
    if (!QDBusConnection::sessionBus().registerObject(strPath, this, QDBusConnection::ExportAdaptors))
        return false;
    m_strPath = strPath;
    return true;
}

#include "DispatchObject.moc"
