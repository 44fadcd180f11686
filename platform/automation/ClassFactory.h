// The object on the session bus through which automation clients make documents. The
// template server makes it when it offers the document type and destroys it when it
// withdraws the offer, so it never outlives the application (see TemplateServer.h).
#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QDBusServiceWatcher;
class CMultiDocTemplate;
class CDispatchObject;

class CClassFactory : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumo.Browser.Factory")
public:
    CClassFactory(CMultiDocTemplate* pTemplate, const QString& strObjectRoot);
    ~CClassFactory() override;

public Q_SLOTS:
    // Makes one more document and answers with the path of its automation object.
    QDBusObjectPath CreateObject();

private:
    void OnClientGone(const QString& strClient);
    void CloseReleasedDocuments();

    static constexpr int kRetryMs = 200;

    CMultiDocTemplate* m_pTemplate;
    QString m_strObjectRoot;
    QDBusServiceWatcher* m_pWatcher;
    // A document's automation object goes with it, so a document the user has closed
    // meanwhile is never mistaken for another one.
    QMultiHash<QString, QPointer<CDispatchObject>> m_clientObjects;
    QList<QPointer<CDispatchObject>> m_pendingClose;
    int m_nNextObject = 1;
};
