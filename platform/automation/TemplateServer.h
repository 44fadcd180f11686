// Offers a document type to automation clients on the session bus: one well-known name,
// one running instance serving every client, each creation request one more document.
#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QObject>
#include <QPointer>

class QDBusServiceWatcher;
class CMultiDocTemplate;
class CDispatchObject;

class CTemplateServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumo.Browser.Factory")
public:
    // The well-known name is the class identifier of the document type on the bus.
    static constexpr const char* kServiceName = "org.lumo.Browser";
    static constexpr const char* kFactoryPath = "/org/lumo/Browser";

    CTemplateServer();
    ~CTemplateServer() override;

    void ConnectTemplate(const char* pszClassId, CMultiDocTemplate* pTemplate, bool bMultiInstance);
    // Puts the factory on the bus; false without a session bus or when another instance
    // already serves the name. The program works without it either way.
    static bool RegisterAll();
    // Writes the activation entry through which the bus starts the program for a client.
    bool UpdateRegistry();
    static bool UnregisterAll();
    // Takes the factory off the bus. The bus connection does not outlive the
    // application object, so this must happen before the application ends.
    static void RevokeAll();
    static QString ActivationFilePath();

public Q_SLOTS:
    // Makes one more document and answers with the path of its automation object.
    QDBusObjectPath CreateObject();

private:
    void OnClientGone(const QString& strClient);
    void CloseReleasedDocuments();

    static constexpr int kRetryMs = 200;

    QString m_strClassId;
    CMultiDocTemplate* m_pTemplate = nullptr;
    bool m_bMultiInstance = false;
    QDBusServiceWatcher* m_pWatcher = nullptr;
    // A document's automation object goes with it, so a document the user has closed
    // meanwhile is never mistaken for another one.
    QMultiHash<QString, QPointer<CDispatchObject>> m_clientObjects;
    QList<QPointer<CDispatchObject>> m_pendingClose;
    int m_nNextObject = 1;
};
