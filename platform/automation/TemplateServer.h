// Offers a document type to automation clients on the session bus: one well-known name,
// one running instance serving every client, each creation request one more document.
//
// The server itself is a plain object, so that it can live as long as the application
// object that holds it, before and after Qt's own. What the bus sees is its class
// factory, which exists only between RegisterAll and RevokeAll, inside the life of the
// QApplication: the bus connection keeps a blocking hold on every object it has exported,
// and once its thread has ended with the QApplication, destroying such an object would
// wait for ever.
#pragma once

#include <QString>
#include <memory>

class CClassFactory;
class CMultiDocTemplate;

class CTemplateServer {
public:
    // The well-known name is the class identifier of the document type on the bus.
    static constexpr const char* kServiceName = "org.lumo.Browser";
    static constexpr const char* kFactoryPath = "/org/lumo/Browser";

    CTemplateServer();
    ~CTemplateServer();
    CTemplateServer(const CTemplateServer&) = delete;
    CTemplateServer& operator=(const CTemplateServer&) = delete;

    void ConnectTemplate(const char* pszClassId, CMultiDocTemplate* pTemplate, bool bMultiInstance);
    // Puts the factory on the bus; false without a session bus or when another instance
    // already serves the name. The program works without it either way.
    static bool RegisterAll();
    // Writes the activation entry through which the bus starts the program for a client.
    bool UpdateRegistry();
    static bool UnregisterAll();
    // Takes the factory off the bus and destroys it; the application's end calls this
    // while the QApplication still exists.
    static void RevokeAll();
    static QString ActivationFilePath();
    // The factory while it is on the bus, else null.
    static CClassFactory* Factory();

private:
    QString m_strClassId;
    CMultiDocTemplate* m_pTemplate = nullptr;
    bool m_bMultiInstance = false;
    std::unique_ptr<CClassFactory> m_pFactory;
};
