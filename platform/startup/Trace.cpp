#include "platform/startup/Trace.h"

Q_LOGGING_CATEGORY(lcTrace, "lumo.trace")

void AfxTrace(const char* pszFormat, const char* pszText)
{
    QString strLine = QString::asprintf(pszFormat, pszText);
    if (strLine.endsWith(QLatin1Char('\n')))
        strLine.chop(1);
    qCDebug(lcTrace).noquote() << strLine;
}
