// Clears what the browser keeps of the user's browsing, kind by kind, within a range of
// time: from the files on disk and from the running engine alike. Kinds that keep no
// time of their own (typed addresses, the cache, remembered permissions) go whole.
#pragma once

#include <QSet>

#include "browser/ClearRange.h"

enum class ClearKind { History, TypedAddresses, Cookies, Cache, Permissions, Downloads };

inline size_t qHash(ClearKind kind, size_t nSeed = 0) noexcept
{
    return ::qHash(int(kind), nSeed);
}

class CBrowsingDataCleaner {
public:
    static ClearReport Clear(const QSet<ClearKind>& kinds, ClearRange range, const QDateTime& now);

    // Before the engine starts: removes the site data (local storage, databases, service
    // workers) that a clearing marked for removal, which the engine holds open while it
    // runs. True when there was something to remove.
    static bool RemoveMarkedSiteData();

private:
    static int ClearHistory(const QDateTime& since);
    static int ClearCookies(const QDateTime& since);
    static void MarkSiteData();
};
