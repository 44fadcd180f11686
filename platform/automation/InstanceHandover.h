// One instance per user session: a new start hands its command line to the instance that
// already runs, over the session bus, on an interface of its own beside the automation
// factory, and ends.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <functional>

class CInstanceHandover : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lumo.Browser.Instance")
public:
    static constexpr const char* kInterface = "org.lumo.Browser.Instance";
    static constexpr const char* kInstancePath = "/org/lumo/Browser/Instance";
    // How long a new start waits for the running instance before it starts on its own.
    static constexpr int kAnswerTimeoutMs = 3000;

    using Receiver = std::function<void(const QStringList& arguments)>;

    // The running instance's side: each accepted command line reaches pfnReceive from
    // the event loop, after the caller has had its answer.
    CInstanceHandover(Receiver pfnReceive, QObject* pParent);
    ~CInstanceHandover() override;
    // Puts the object on the session bus; false without one.
    bool Register();

    // The new start's side: true when an instance of this user's session took the
    // arguments. False without a bus, without a running instance, or when none answered
    // within nTimeoutMs: then the caller starts on its own.
    static bool HandOver(const QStringList& arguments, int nTimeoutMs = kAnswerTimeoutMs);

public Q_SLOTS:
    // Takes a command line from another start of the program, file names absolute.
    bool Open(const QStringList& arguments);

private:
    Receiver m_pfnReceive;
    bool m_bRegistered = false;
};
