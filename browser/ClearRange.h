// What clearing browsing data covers: the kinds a user can pick, the time ranges, and
// the words of the report of what went.
#pragma once

#include <QDateTime>
#include <QString>

enum class ClearRange { LastHour, Today, All };

// The oldest moment the range reaches back to; invalid for All.
QDateTime ClearRangeStart(ClearRange range, const QDateTime& now);

// How much of each kind went; -1 for a kind that was not asked for.
struct ClearReport {
    int nHistory = -1;
    int nTypedAddresses = -1;
    int nCookies = -1;
    bool bCache = false;
    int nPermissions = -1;
    int nDownloads = -1;
    bool bSiteDataAtNextStart = false;
};

// "已清除：3 条历史记录、2 个 Cookie、缓存。", or that there was nothing to clear.
QString ClearReportText(const ClearReport& report);

// Whether a cookie goes: those first seen in this run go when they came inside the range;
// those already kept when the run started have no known age, and go whenever the range
// reaches back before the start of the run.
bool CookieInRange(const QDateTime& firstSeen, const QDateTime& runStart, const QDateTime& rangeStart);
