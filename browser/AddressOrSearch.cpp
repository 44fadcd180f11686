#include "browser/AddressOrSearch.h"

#include <QFile>
#include <QSysInfo>
#include <QRegularExpression>

#include "platform/web/HtmlView.h"

namespace {
constexpr const char* kHostsFile = "/etc/hosts";
// Far more than any hosts file holds; a larger file is not read past it.
constexpr qint64 kHostsFileLimit = 1 << 20;

bool IsSingleWordSearch(const QString& strWord, const QStringList& knownHosts)
{
    static const QRegularExpression addressSign(QStringLiteral("[.:/\\\\]"));
    if (strWord.contains(addressSign))
        return false;
    const QString strLower = strWord.toLower();
    return strLower != QLatin1String("localhost") && !knownHosts.contains(strLower);
}
}  // namespace

QStringList HostsFileNames(const QByteArray& text)
{
    QStringList names;
    for (const QByteArray& rawLine : text.split('\n')) {
        const qsizetype nComment = rawLine.indexOf('#');
        const QByteArray line = (nComment < 0 ? rawLine : rawLine.left(nComment)).simplified();
        const QList<QByteArray> fields = line.split(' ');
        for (qsizetype i = 1; i < fields.size(); ++i)
            names << QString::fromUtf8(fields.at(i)).toLower();
    }
    return names;
}

QStringList KnownHosts()
{
    QStringList knownHosts;
    QFile hosts(QString::fromLatin1(kHostsFile));
    if (hosts.open(QIODevice::ReadOnly))
        knownHosts = HostsFileNames(hosts.read(kHostsFileLimit));
    knownHosts << QSysInfo::machineHostName().toLower();
    return knownHosts;
}

bool IsSearchText(const QString& strText)
{
    return IsSearchText(strText, KnownHosts());
}

bool IsSearchText(const QString& strText, const QStringList& knownHosts)
{
    const QString strTrimmed = strText.trimmed();
    if (strTrimmed.isEmpty() || strTrimmed.startsWith(QLatin1Char('/')))
        return false;
    static const QRegularExpression space(QStringLiteral("\\s"));
    if (!strTrimmed.contains(space))
        return IsSingleWordSearch(strTrimmed, knownHosts);
    if (strTrimmed.contains(QLatin1Char('.')))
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
    return AddressOrSearch(strText, strSearchPage, KnownHosts());
}

QUrl AddressOrSearch(const QString& strText, const QString& strSearchPage, const QStringList& knownHosts)
{
    return IsSearchText(strText, knownHosts) ? SearchUrl(strSearchPage, strText) : CHtmlView::UrlFromUserInput(strText);
}
