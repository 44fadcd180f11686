#include "browser/ClearRange.h"

#include <QStringList>
#include <QTimeZone>

#include "res/StringTable.h"

namespace {
enum PartLine { HistoryLine, TypedLine, CookiesLine, CacheLine, PermissionsLine, DownloadsLine, SiteDataLine };
}  // namespace

QDateTime ClearRangeStart(ClearRange range, const QDateTime& now)
{
    switch (range) {
    case ClearRange::LastHour: return now.addSecs(-3600);
    case ClearRange::Today: return now.date().startOfDay(now.timeZone());
    case ClearRange::All: break;
    }
    return QDateTime();
}

QString ClearReportText(const ClearReport& report)
{
    QStringList parts;
    const struct {
        int nCount;
        PartLine line;
    } counted[] = {{report.nHistory, HistoryLine},   {report.nTypedAddresses, TypedLine}, {report.nCookies, CookiesLine},
                   {report.nPermissions, PermissionsLine}, {report.nDownloads, DownloadsLine}};
    for (const auto& part : counted) {
        if (part.nCount > 0)
            parts << ResourceStringLine(IDS_CLEARED_PARTS, part.line).arg(part.nCount);
    }
    if (report.bCache)
        parts << ResourceStringLine(IDS_CLEARED_PARTS, CacheLine);
    if (report.bSiteDataAtNextStart)
        parts << ResourceStringLine(IDS_CLEARED_PARTS, SiteDataLine);
    if (parts.isEmpty())
        return ResourceString(IDS_CLEARED_NOTHING);
    return ResourceString(IDS_CLEARED).arg(parts.join(QStringLiteral("、")));
}

bool CookieInRange(const QDateTime& firstSeen, const QDateTime& runStart, const QDateTime& rangeStart)
{
    if (!rangeStart.isValid())
        return true;
    if (!firstSeen.isValid() || firstSeen <= runStart)
        return rangeStart < runStart;
    return firstSeen >= rangeStart;
}
