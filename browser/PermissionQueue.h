// The questions of one window's pages, oldest first. A question whose answer the user
// had Lumo remember is answered at once and never waits; the same question asked again
// while it waits is one question; a question the page takes back, or that its page left
// behind by going elsewhere, is dropped unanswered.
#pragma once

#include <QList>

#include "platform/web/PermissionRequest.h"

class CPermissionQueue {
public:
    // True when the question now waits for the user.
    bool Ask(const CPermissionRequest& request);
    void Withdraw(const CPermissionRequest& request);
    // Every question that pPage asked.
    void WithdrawPage(const QWebEnginePage* pPage);

    bool IsEmpty() const { return m_waiting.isEmpty(); }
    // Distinct questions waiting.
    int Count() const;
    // Distinct questions that still wait once the front is answered: not those that the
    // engine answers along with it.
    int CountAfterFront() const;
    // The question the user sees; only valid while one waits.
    const CPermissionRequest& Front() const { return m_waiting.first(); }
    // Answers the front question and every copy of it (and so whatever the engine answers
    // with it); with bRemember the answer is kept for its origin, for each kind it
    // answers. False when the store refused to keep it (it is answered anyway).
    bool AnswerFront(bool bAllow, bool bRemember);

private:
    QList<CPermissionRequest> m_waiting;
};
