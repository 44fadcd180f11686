#include "platform/web/WebPage.h"

#include <QWebEngineSettings>

#include "platform/web/BuiltinPages.h"

CWebPage::CWebPage(QWebEngineProfile* pProfile, QObject* pParent) : QWebEnginePage(pProfile, pParent)
{
    // The engine asks about another scheme only after a user's gesture; without one it
    // refuses by itself, so a page cannot start the desktop's programs unprompted.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
}

bool CWebPage::IsEngineScheme(const QString& strScheme)
{
    static const QStringList schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("data"),
        QStringLiteral("javascript"), QStringLiteral("about"), QStringLiteral("blob"), QStringLiteral("qrc"),
        QStringLiteral("ftp"), QStringLiteral("view-source"), QStringLiteral("chrome"),
        QStringLiteral("devtools"), QStringLiteral("filesystem"), QStringLiteral("ws"), QStringLiteral("wss"),
        QString::fromLatin1(CBuiltinPages::kScheme),
    };
    return schemes.contains(strScheme.toLower());
}

bool CWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool bIsMainFrame)
{
    if (IsEngineScheme(url.scheme()))
        return QWebEnginePage::acceptNavigationRequest(url, type, bIsMainFrame);
    // Accepting would let the engine hand the address to the desktop itself.
    if (type == NavigationTypeLinkClicked && bIsMainFrame)
        emit externalLinkClicked(url);
    else
        emit externalNavigationRefused(url);
    return false;
}
