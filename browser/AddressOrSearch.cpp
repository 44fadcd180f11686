#include "browser/AddressOrSearch.h"

#include <QRegularExpression>

#include "platform/web/HtmlView.h"

bool IsSearchText(const QString& strText)
{
    const QString strTrimmed = strText.trimmed();
    if (strTrimmed.isEmpty() || strTrimmed.startsWith(QLatin1Char('/')))
        return false;
    static const QRegularExpression space(QStringLiteral("\\s"));
    if (!strTrimmed.contains(space) || strTrimmed.contains(QLatin1Char('.')))
        return false;
    // "mailto:a b", "localhost:8080/x y": whatever stands before a colon at the start
    // may be a scheme or a host with its port, and the text stays an address.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return !scheme.match(strTrimmed).hasMatch();
}

QUrl SearchUrl(const QString& strSearchPage, const QString& strWords)
{
    QUrl url = CHtmlView::UrlFromUserInput(strSearchPage);
    // Percent-encoded in full: a "+" or "&" among the words must reach the page as itself.
    const QString strItem = QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(strWords.trimmed()));
    const QString strQuery = url.query(QUrl::FullyEncoded);
    url.setQuery(strQuery.isEmpty() ? strItem : strQuery + QLatin1Char('&') + strItem, QUrl::StrictMode);
    return url;
}

QUrl AddressOrSearch(const QString& strText, const QString& strSearchPage)
{
    return IsSearchText(strText) ? SearchUrl(strSearchPage, strText) : CHtmlView::UrlFromUserInput(strText);
}
