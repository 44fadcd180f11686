#include "tabs/TabToolTip.h"

QString TabToolTip(const QString& strTitle, const QString& strAddress)
{
    const QString strShownTitle = strTitle.trimmed();
    if (strShownTitle.isEmpty() || strShownTitle == strAddress)
        return strAddress;
    if (strAddress.isEmpty())
        return strShownTitle;
    return strShownTitle + QLatin1Char('\n') + strAddress;
}
