#include "browser/PermissionQueue.h"

#include "browser/PermissionStore.h"

bool CPermissionQueue::Ask(const CPermissionRequest& request)
{
    // Nothing to show for a kind the program does not know: the page gets a plain no.
    if (request.Kind() == EPermission::Unsupported) {
        request.Answer(false);
        return false;
    }
    // A remembered answer is given at once, unless the engine would give it to other open
    // questions of the origin too: then it waits with them, and the user answers them all.
    const std::optional<bool> remembered = CPermissionStore::Remembered(request.Origin(), request.Kind());
    if (remembered && request.AnsweredWith().size() == 1) {
        request.Answer(*remembered);
        return false;
    }
    // A copy of a waiting question joins it and is answered with it.
    m_waiting.append(request);
    return true;
}

int CPermissionQueue::Count() const
{
    int nCount = 0;
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        bool bCopy = false;
        for (qsizetype j = 0; j < i && !bCopy; ++j)
            bCopy = m_waiting.at(j).IsSameAs(m_waiting.at(i));
        nCount += bCopy ? 0 : 1;
    }
    return nCount;
}

void CPermissionQueue::Withdraw(const CPermissionRequest& request)
{
    // One the engine answered along with another goes with every question it answered.
    if (request.IsAnswered()) {
        m_waiting.removeIf([](const CPermissionRequest& waiting) { return waiting.IsAnswered(); });
        return;
    }
    m_waiting.removeIf([&](const CPermissionRequest& waiting) { return waiting.IsSameAs(request); });
}

int CPermissionQueue::CountAfterFront() const
{
    if (m_waiting.isEmpty())
        return 0;
    const CPermissionRequest& front = m_waiting.first();
    const QList<EPermission> together = front.AnsweredWith();
    int nCount = 0;
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        const CPermissionRequest& waiting = m_waiting.at(i);
        if (waiting.Origin() == front.Origin() && together.contains(waiting.Kind()))
            continue;
        bool bCopy = false;
        for (qsizetype j = 0; j < i && !bCopy; ++j)
            bCopy = m_waiting.at(j).IsSameAs(waiting);
        nCount += bCopy ? 0 : 1;
    }
    return nCount;
}

void CPermissionQueue::WithdrawPage(const QWebEnginePage* pPage)
{
    m_waiting.removeIf([&](const CPermissionRequest& waiting) { return waiting.Page() == pPage || !waiting.Page(); });
}

bool CPermissionQueue::AnswerFront(bool bAllow, bool bRemember)
{
    if (m_waiting.isEmpty())
        return true;
    const CPermissionRequest front = m_waiting.first();
    bool bKept = true;
    if (bRemember && CPermissionStore::CanRemember(front.Origin())) {
        for (EPermission kind : front.AnsweredWith())
            bKept = CPermissionStore::Remember(front.Origin(), kind, bAllow) && bKept;
    }
    const QList<CPermissionRequest> waiting = m_waiting;
    for (const CPermissionRequest& question : waiting) {
        if (question.IsSameAs(front))
            question.Answer(bAllow);
    }
    // With the copies go the questions the engine answered along with the front.
    m_waiting.removeIf([](const CPermissionRequest& question) { return question.IsAnswered(); });
    return bKept;
}
