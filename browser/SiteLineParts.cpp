#include "browser/SiteLineParts.h"

namespace {
// A data: address may carry a whole document; the line shows its start.
constexpr int kMaxShown = 1024;

bool IsBuiltinScheme(const QString& strScheme)
{
    static const QStringList kBuiltin = {QStringLiteral("lumo"), QStringLiteral("qrc"), QStringLiteral("about"),
                                         QStringLiteral("chrome"), QStringLiteral("chrome-error"),
                                         QStringLiteral("devtools")};
    return kBuiltin.contains(strScheme);
}

QString Capped(const QString& strText)
{
    return strText.size() > kMaxShown ? strText.left(kMaxShown) + QChar(0x2026) : strText;
}

// Path, query and fragment, readable: percent-encoded UTF-8 shown as its characters.
QString PathAndRest(const QUrl& url)
{
    return Capped(url.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

QString HostOf(const QUrl& url)
{
    const QString strHost = url.host();
    return strHost.contains(QLatin1Char(':')) ? QLatin1Char('[') + strHost + QLatin1Char(']') : strHost;
}
}  // namespace

SiteLineParts SiteLineFor(const QUrl& url, bool bCertificateAccepted)
{
    SiteLineParts parts;
    if (!url.isValid() || url.isEmpty())
        return parts;
    const QString strScheme = url.scheme().toLower();
    if (strScheme == QLatin1String("view-source")) {
        parts = SiteLineFor(QUrl(url.path(QUrl::FullyEncoded), QUrl::StrictMode), bCertificateAccepted);
        parts.strBefore.prepend(QStringLiteral("view-source:"));
        return parts;
    }
    if (strScheme == QLatin1String("https") || strScheme == QLatin1String("http")) {
        const bool bSecure = strScheme == QLatin1String("https") && !bCertificateAccepted;
        parts.mark = bSecure ? SiteMark::Secure : SiteMark::NotSecure;
        parts.strBefore = strScheme + QStringLiteral("://");
        parts.strHost = HostOf(url);
        parts.strAfter = (url.port() >= 0 ? QLatin1Char(':') + QString::number(url.port()) : QString()) + PathAndRest(url);
        return parts;
    }
    if (strScheme == QLatin1String("file")) {
        // A file has no host to tell whose it is; its path is what the user looks for.
        parts.mark = SiteMark::File;
        parts.strBefore = QStringLiteral("file://") + HostOf(url);
        parts.strHost = Capped(url.path());
        return parts;
    }
    parts.mark = IsBuiltinScheme(strScheme) ? SiteMark::Builtin : SiteMark::NotSecure;
    parts.strBefore = strScheme + QLatin1Char(':');
    if (parts.mark == SiteMark::Builtin) {
        // lumo:start, qrc:/res/pages/search.html?q=a: the page's name, then its query.
        parts.strHost = Capped(url.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveQuery | QUrl::RemoveFragment));
        QUrl rest;
        rest.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
        rest.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
        parts.strAfter = Capped(rest.toDisplayString());
        return parts;
    }
    // data:, blob:, javascript: and the like: no host of their own to show.
    parts.strAfter = Capped(url.toDisplayString(QUrl::RemoveScheme));
    return parts;
}
