#include "platform/automation/ExecQuoting.h"

#include <algorithm>

QString QuoteExecArgument(const QString& strArgument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool bNeedsQuotes = strArgument.isEmpty()
        || std::any_of(strArgument.begin(), strArgument.end(), [](QChar c) { return reserved.contains(c); });
    if (!bNeedsQuotes)
        return strArgument;
    QString strQuoted = QStringLiteral("\"");
    for (const QChar c : strArgument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            strQuoted += QLatin1Char('\\');
        strQuoted += c;
    }
    return strQuoted + QLatin1Char('"');
}

QString EscapeEntryValue(const QString& strValue)
{
    QString strEscaped;
    for (const QChar c : strValue) {
        if (c == QLatin1Char('\\'))
            strEscaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            strEscaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            strEscaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            strEscaped += QStringLiteral("\\r");
        else
            strEscaped += c;
    }
    return strEscaped;
}
