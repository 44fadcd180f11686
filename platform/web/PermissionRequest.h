// One question a page put to the user, as the engine passed it on: who asks (the origin)
// and for what. Answering tells the engine; a copy answers the same question, and only
// the first answer counts. The engine's ways of asking differ between its releases, and
// this is the one place that knows them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>
#include <memory>

#include "platform/web/PermissionKind.h"

class QWebEngineProfile;

class CPermissionRequest {
public:
    CPermissionRequest() = default;

    // scheme://host[:port], as the engine names who asks.
    QUrl Origin() const { return m_origin; }
    EPermission Kind() const { return m_kind; }
    QWebEnginePage* Page() const { return m_pPage; }
    bool IsAnswered() const;
    // Tells the engine, unless it was told already or the page is gone.
    void Answer(bool bGrant) const;
    // The same question of the same page.
    bool IsSameAs(const CPermissionRequest& other) const;

    // Calls onAsked for each question pPage's engine passes on and onWithdrawn for each it
    // takes back (the page went elsewhere or no longer waits), while pContext lives.
    static void Watch(QWebEnginePage* pPage, QObject* pContext, std::function<void(const CPermissionRequest&)> onAsked,
                      std::function<void(const CPermissionRequest&)> onWithdrawn);
    // Makes the engine forget an answer it holds for the origin, so that the next request
    // asks again; the program keeps the remembered answers itself.
    static void Forget(QWebEngineProfile* pProfile, const QUrl& origin, EPermission kind);
    // The engine asks every time; what is remembered, the program remembers.
    static void LeaveAnswersToProgram(QWebEngineProfile* pProfile);

    struct SEngineQuestion;

private:
    QPointer<QWebEnginePage> m_pPage;
    QUrl m_origin;
    EPermission m_kind = EPermission::Unsupported;
    std::shared_ptr<SEngineQuestion> m_pQuestion;
};
