#include "browser/PermissionQueue.h"

#include "browser/PermissionStore.h"

bool CPermissionQueue::Ask(const CPermissionRequest& request)
{
    // Nothing to show for a kind the program does not know: the page gets a plain no.
    if (request.Kind() == EPermission::Unsupported) {
        request.Answer(false);
        return false;
    }
    if (const std::optional<bool> remembered = CPermissionStore::Remembered(request.Origin(), request.Kind())) {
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
    m_waiting.removeIf([&](const CPermissionRequest& waiting) { return waiting.IsSameAs(request); });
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
    if (bRemember && CPermissionStore::CanRemember(front.Origin()))
        bKept = CPermissionStore::Remember(front.Origin(), front.Kind(), bAllow);
    m_waiting.removeIf([&](const CPermissionRequest& waiting) {
        if (!waiting.IsSameAs(front))
            return false;
        waiting.Answer(bAllow);
        return true;
    });
    return bKept;
}
