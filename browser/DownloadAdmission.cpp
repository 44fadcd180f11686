#include "browser/DownloadAdmission.h"

EDownloadAdmission DownloadAdmission(const SDownloadCircumstances& circumstances)
{
    if (circumstances.bByUser)
        return EDownloadAdmission::Ask;
    if (circumstances.bPageAsking)
        return EDownloadAdmission::Drop;
    if (circumstances.nSinceRefused >= 0 && circumstances.nSinceRefused < kDownloadRefusalPeriod)
        return EDownloadAdmission::Refuse;
    return EDownloadAdmission::Ask;
}

QString DownloadRequesterText(const QUrl& urlPage)
{
    // A caption has room for an origin, not for a long path or a data: address.
    constexpr qsizetype kMaxLength = 100;
    if (!urlPage.isValid() || urlPage.isEmpty())
        return QString();
    QString strText;
    if (!urlPage.host().isEmpty())
        strText = urlPage.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    else if (urlPage.isLocalFile())
        strText = urlPage.toLocalFile();
    else if (urlPage.scheme() == QLatin1String("about"))
        return QString();
    else
        strText = urlPage.scheme() + QLatin1Char(':');
    if (strText.size() > kMaxLength)
        strText = strText.left(kMaxLength - 1) + QStringLiteral("\u2026");
    return strText;
}
