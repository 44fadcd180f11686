#include "browser/HistoryDays.h"

#include "res/StringTable.h"

HistoryDay HistoryDayOf(const QDate& day, const QDate& today)
{
    // A visit dated after today (a clock set back) counts as today's.
    if (day >= today)
        return HistoryDay::Today;
    if (day == today.addDays(-1))
        return HistoryDay::Yesterday;
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    return day >= monday ? HistoryDay::ThisWeek : HistoryDay::Earlier;
}

QString HistoryDayName(HistoryDay group)
{
    return ResourceString(IDS_HISTORY_TODAY + UINT(group));
}
