#include "browser/ErrorPages.h"

#include <QWebEngineCertificateError>

#include "res/Resource.h"
#include "res/StringTable.h"

namespace {
const QString kStyle = QStringLiteral(
    "body { font-family: sans-serif; margin: 0; background: #f7f7f7; color: #202020; }"
    "main { max-width: 640px; margin: 12vh auto 0; padding: 0 24px; }"
    "h1 { font-size: 24px; font-weight: normal; margin-bottom: 16px; }"
    ".host { font-weight: bold; } .error { color: #a01010; }"
    "details { margin: 20px 0; } dt { font-weight: bold; margin-top: 8px; } dd { margin-left: 16px; }"
    ".buttons { margin-top: 28px; }"
    "a.button { display: inline-block; padding: 7px 18px; background: #1a6fd0; color: white;"
    " text-decoration: none; border-radius: 4px; }"
    "a.unsafe { color: #a01010; margin-left: 24px; }");

QString Escaped(const QString& strText)
{
    return strText.toHtmlEscaped();
}

QString Page(const QString& strTitle, const QString& strBody)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>%2</style>"
                          "</head><body><main>%3</main></body></html>")
        .arg(Escaped(strTitle), kStyle, strBody);
}

QString DateText(const QDateTime& when)
{
    return when.isValid() ? when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'")) : QStringLiteral("?");
}

QString Link(const QString& strId, const QString& strClass, const QUrl& target, const QString& strText)
{
    return QStringLiteral("<a id=\"%1\" class=\"%2\" href=\"%3\">%4</a>")
        .arg(strId, strClass, Escaped(target.toString(QUrl::FullyEncoded)), Escaped(strText));
}
}  // namespace

QString CertificateErrorPage(const SCertificateFacts& facts)
{
    const QString strFields = ResourceString(IDS_CERT_FIELDS)
                                  .arg(Escaped(facts.strSubject), Escaped(facts.strIssuer), Escaped(DateText(facts.validFrom)),
                                       Escaped(DateText(facts.validUntil)));
    QString strBody = QStringLiteral("<h1>%1</h1>").arg(Escaped(ResourceString(IDS_CERT_TITLE)));
    strBody += QStringLiteral("<p>%1</p>")
                   .arg(Escaped(ResourceString(IDS_CERT_EXPLAIN))
                            .replace(QStringLiteral("%1"), QStringLiteral("<span class=\"host\">%1</span>").arg(Escaped(facts.strHost))));
    strBody += QStringLiteral("<p class=\"error\" id=\"error\">%1</p>").arg(Escaped(facts.strError));
    strBody += QStringLiteral("<details id=\"details\"><summary>%1</summary>%2</details>")
                   .arg(Escaped(ResourceString(IDS_CERT_DETAILS)), strFields);
    strBody += QStringLiteral("<div class=\"buttons\">") + Link(QStringLiteral("back"), QStringLiteral("button"),
                                                                 facts.backAction, ResourceString(IDS_CERT_BACK));
    if (facts.proceedAction.isValid())
        strBody += Link(QStringLiteral("proceed"), QStringLiteral("unsafe"), facts.proceedAction,
                        ResourceString(IDS_CERT_PROCEED).arg(facts.strHost));
    else
        strBody += QStringLiteral("<p id=\"noway\">%1</p>").arg(Escaped(ResourceString(IDS_CERT_NO_WAY_ON)));
    strBody += QStringLiteral("</div>");
    return Page(ResourceString(IDS_CERT_TITLE), strBody);
}

QString CrashPage(const QString& strReason, const QUrl& reloadAction)
{
    QString strBody = QStringLiteral("<h1>%1</h1><p id=\"reason\">%2</p><div class=\"buttons\">")
                          .arg(Escaped(ResourceString(IDS_CRASH_TITLE)), Escaped(strReason));
    strBody += Link(QStringLiteral("reload"), QStringLiteral("button"), reloadAction, ResourceString(IDS_CRASH_RELOAD));
    strBody += QStringLiteral("</div>");
    return Page(ResourceString(IDS_CRASH_TITLE), strBody);
}

QString CertificateErrorWords(int nType, const QString& strHost, const QString& strDescription)
{
    switch (nType) {
    case QWebEngineCertificateError::CertificateAuthorityInvalid: return ResourceString(IDS_CERT_UNTRUSTED);
    case QWebEngineCertificateError::CertificateDateInvalid: return ResourceString(IDS_CERT_EXPIRED);
    case QWebEngineCertificateError::CertificateCommonNameInvalid: return ResourceString(IDS_CERT_WRONG_HOST).arg(strHost);
    case QWebEngineCertificateError::CertificateRevoked: return ResourceString(IDS_CERT_REVOKED);
    default: return ResourceString(IDS_CERT_OTHER).arg(strDescription);
    }
}

QString RendererEndWords(ERendererEnd end, int nExitCode)
{
    switch (end) {
    case ERendererEnd::Crashed: return ResourceString(IDS_CRASH_CRASHED);
    case ERendererEnd::Killed: return ResourceString(IDS_CRASH_KILLED);
    case ERendererEnd::Exited: break;
    }
    return ResourceString(IDS_CRASH_EXITED).arg(nExitCode);
}
