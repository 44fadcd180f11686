#include "text/Trace.h"

// Off unless QT_LOGGING_RULES asks for it: the trace is for developers, not the terminal.
Q_LOGGING_CATEGORY(lcTrace, "lumo.trace", QtInfoMsg)

void AfxTrace(const char* pszFormat, const char* pszText)
{
    QString strLine = QString::asprintf(pszFormat, pszText);
    if (strLine.endsWith(QLatin1Char('\n')))
        strLine.chop(1);
    qCDebug(lcTrace).noquote() << strLine;
}
