#include "browser/SettingRules.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "browser/AddressOrSearch.h"
#include "platform/web/HtmlView.h"

namespace {
// A host of the web needs a name in each of its dotted parts.
bool HasWholeHost(const QUrl& url)
{
    const QString strHost = url.host();
    if (strHost.isEmpty())
        return false;
    if (strHost.startsWith(QLatin1Char('[')) || url.host(QUrl::FullyDecoded).contains(QLatin1Char(':')))
        return true;   // an IPv6 literal, which QUrl has checked
    const QStringList labels = strHost.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // "example.com." names the same host as "example.com".
        if (labels.at(i).isEmpty() && !(i + 1 == labels.size() && i > 0))
            return false;
    }
    return true;
}

SettingProblem ProblemOfPage(const QUrl& url, bool bSearch)
{
    if (!url.isValid())
        return SettingProblem::NotAnAddress;
    const QString strScheme = url.scheme().toLower();
    if (strScheme == QLatin1String("http") || strScheme == QLatin1String("https")
        || (!bSearch && strScheme == QLatin1String("ftp")))
        return HasWholeHost(url) ? SettingProblem::None : SettingProblem::NotAnAddress;
    if (strScheme == QLatin1String("file"))
        return url.path().startsWith(QLatin1Char('/')) ? SettingProblem::None : SettingProblem::NotAnAddress;
    // Lumo's own pages, and the empty page.
    if (strScheme == QLatin1String("lumo") || strScheme == QLatin1String("qrc"))
        return url.path().isEmpty() ? SettingProblem::NotAnAddress : SettingProblem::None;
    if (!bSearch && strScheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") ? SettingProblem::None : SettingProblem::NotAPageAddress;
    // A script, a mail address, a page's data: nothing a window starts at.
    return SettingProblem::NotAPageAddress;
}

// An address that names its scheme is taken as written: the address box's lenient
// reading would make "http://a..b/" a host called "http".
QUrl ReadAddress(const QString& strText)
{
    static const QRegularExpression schemeNamed(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(//)?"));
    static const QStringList knownSchemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"), QStringLiteral("file"),
        QStringLiteral("lumo"), QStringLiteral("qrc"), QStringLiteral("about"), QStringLiteral("javascript"),
        QStringLiteral("data"), QStringLiteral("mailto"), QStringLiteral("tel"), QStringLiteral("view-source"),
        QStringLiteral("blob"), QStringLiteral("ws"), QStringLiteral("wss")};
    const QRegularExpressionMatch match = schemeNamed.match(strText);
    if (match.hasMatch() && (!match.captured(2).isEmpty() || knownSchemes.contains(match.captured(1).toLower())))
        return QUrl(strText, QUrl::StrictMode);
    return CHtmlView::UrlFromUserInput(strText);
}

bool HasControls(const QString& strText)
{
    for (const QChar c : strText) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

SettingCheck CheckAddress(const QString& strText, bool bSearch)
{
    const QString strTrimmed = strText.trimmed();
    if (strTrimmed.isEmpty())
        return {};
    // A single word names a host here: a setting is an address by intent, and the
    // machine's own list of names does not decide that.
    if (HasControls(strTrimmed) || IsSearchText(strTrimmed, {strTrimmed.toLower()}))
        return {SettingProblem::NotAnAddress, QString()};
    const SettingProblem problem = ProblemOfPage(ReadAddress(strTrimmed), bSearch);
    return {problem, problem == SettingProblem::None ? strTrimmed : QString()};
}
}  // namespace

SettingCheck CheckPageAddress(const QString& strText)
{
    return CheckAddress(strText, false);
}

SettingCheck CheckSearchAddress(const QString& strText)
{
    const QString strTrimmed = strText.trimmed();
    // The words as the marker's stand-in: the address has to hold with any words in.
    QString strSample = strTrimmed;
    strSample.replace(QLatin1String(kSearchWordsMarker), QLatin1String("lumo"));
    SettingCheck check = CheckAddress(strSample, true);
    if (!check.Ok())
        return {SettingProblem::SearchNotAnAddress, QString()};
    check.strStored = strTrimmed;
    return check;
}

SettingCheck CheckDownloadFolder(const QString& strText)
{
    QString strPath = strText.trimmed();
    if (strPath.isEmpty())
        return {};
    if (HasControls(strPath))
        return {SettingProblem::FolderHasControls, QString()};
    if (strPath == QLatin1String("~") || strPath.startsWith(QLatin1String("~/")))
        strPath = QDir::homePath() + strPath.mid(1);
    if (!strPath.startsWith(QLatin1Char('/')))
        return {SettingProblem::FolderNotAbsolute, QString()};
    return {SettingProblem::None, QDir::cleanPath(strPath)};
}
