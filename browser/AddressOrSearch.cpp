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
    // Percent-encoded in full: a "+" or "&" among the words must reach the page as itself.
    const QString strEncoded = QString::fromLatin1(QUrl::toPercentEncoding(strWords.trimmed()));
    // A search address of the user's own says where the words go ("...?wd=%s").
    if (strSearchPage.contains(QLatin1String("%s"))) {
        QString strAddress = strSearchPage.trimmed();
        return CHtmlView::UrlFromUserInput(strAddress.replace(QLatin1String("%s"), strEncoded));
    }
    QUrl url = CHtmlView::UrlFromUserInput(strSearchPage);
    const QString strItem = QStringLiteral("q=") + strEncoded;
    const QString strQuery = url.query(QUrl::FullyEncoded);
    url.setQuery(strQuery.isEmpty() ? strItem : strQuery + QLatin1Char('&') + strItem, QUrl::StrictMode);
    return url;
}

QString SearchStartText(const QString& strSearchPage)
{
    QString strText = strSearchPage;
    return strText.remove(QLatin1String("%s"));
}

QUrl AddressOrSearch(const QString& strText, const QString& strSearchPage)
{
    return IsSearchText(strText) ? SearchUrl(strSearchPage, strText) : CHtmlView::UrlFromUserInput(strText);
}
