#include "frame/StatusText.h"

#include "res/StringTable.h"

QString StatusText(const StatusFacts& facts)
{
    if (!facts.strHoveredLink.isEmpty())
        return facts.strHoveredLink;
    if (facts.bLoading)
        return ResourceString(IDS_PAGE_LOADING).arg(facts.strLoadingAddress);
    if (!facts.strDownloadNotice.isEmpty())
        return facts.strDownloadNotice;
    if (facts.bJustLoaded)
        return ResourceString(IDS_PAGE_LOADED);
    if (facts.bDownloading)
        return DownloadProgressText(facts.strDownloadName, facts.nReceived, facts.nTotal);
    return QString();
}

QString DownloadProgressText(const QString& strName, qint64 nReceived, qint64 nTotal)
{
    if (nTotal <= 0)
        return ResourceString(IDS_DOWNLOADING).arg(strName);
    const qint64 nPercent = qBound(qint64(0), nReceived * 100 / nTotal, qint64(100));
    return ResourceString(IDS_DOWNLOADING_PERCENT).arg(strName).arg(nPercent);
}
