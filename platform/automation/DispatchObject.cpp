#include "platform/automation/DispatchObject.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>

namespace {

// The interface by which clients know a document. It is empty on purpose.
class CDocumentAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumo.Browser.Document")
    // Spelled out, because an interface without members is otherwise left out of the
    // object's description, and clients could not see that the document has one.
    Q_CLASSINFO("D-Bus Introspection", "  <interface name=\"org.lumo.Browser.Document\">\n  </interface>\n")
public:
    explicit CDocumentAdaptor(QObject* pParent) : QDBusAbstractAdaptor(pParent) {}
};

}  // namespace

CDispatchObject::CDispatchObject(CDocument* pDocument) : m_pDocument(pDocument)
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
