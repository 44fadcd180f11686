// The groups of the history bar: a visit's day against today. Weeks start on Monday,
// as the Chinese calendar counts them; today and yesterday come before the week, so a
// Monday's yesterday is 昨天, not 更早.
#pragma once

#include <QDate>
#include <QString>

enum class HistoryDay { Today, Yesterday, ThisWeek, Earlier };

HistoryDay HistoryDayOf(const QDate& day, const QDate& today);
// 今天, 昨天, 本周, 更早.
QString HistoryDayName(HistoryDay group);
