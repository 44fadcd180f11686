// One question a page put to the user, as the engine passed it on: who asks (the origin)
// and for what. Answering tells the engine; a copy answers the same question, and only
// the first answer counts. The engine's ways of asking differ between its releases, and
// this is the one place that knows them: some releases give one answer to every open
// question of the origin that asks, so the questions that take one answer are named.
#pragma once

#include <QList>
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
    // Tells the engine, unless it was told already or the page is gone. Where the engine
    // answers the origin's other open questions with it, they are answered too.
    void Answer(bool bGrant) const;
    // The kinds this question's answer answers: its own first, then those of the origin's
    // other open questions (in any window) that the engine answers along with it.
    QList<EPermission> AnsweredWith() const;
    // The same question of the same page.
    bool IsSameAs(const CPermissionRequest& other) const;

    // Calls onAsked for each question pPage's engine passes on and onWithdrawn for each it
    // takes back (the page went elsewhere or no longer waits) or answered with another
    // question's answer (then it IsAnswered()), while pContext lives; onRegrouped when
    // another page's question joins or leaves the ones answered together.
    static void Watch(QWebEnginePage* pPage, QObject* pContext, std::function<void(const CPermissionRequest&)> onAsked,
                      std::function<void(const CPermissionRequest&)> onWithdrawn, std::function<void()> onRegrouped);
    // Makes the engine forget an answer it holds for the origin, so that the next request
    // asks again; the program keeps the remembered answers itself.
    static void Forget(QWebEngineProfile* pProfile, const QUrl& origin, EPermission kind);
    // The engine asks every time; what is remembered, the program remembers.
    static void LeaveAnswersToProgram(QWebEngineProfile* pProfile);

    struct SEngineQuestion;

private:
    // The engine answers other with the answer to this question.
    bool IsAnsweredWith(const CPermissionRequest& other) const;

    QPointer<QWebEnginePage> m_pPage;
    QUrl m_origin;
    EPermission m_kind = EPermission::Unsupported;
    std::shared_ptr<SEngineQuestion> m_pQuestion;
};
