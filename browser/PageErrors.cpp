#include "browser/PageErrors.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSslCertificate>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>

#include "browser/BrowserSettings.h"
#include "browser/BuiltinPages.h"
#include "browser/ErrorPages.h"
#include "text/Trace.h"
#include "platform/web/AcceptedCertificates.h"

namespace {
constexpr const char* kActionPath = "error-action";

// The hosts the user chose to go on to despite their certificate: for this run only.
QSet<QString>& HostsGoneOnTo()
{
    static QSet<QString> s_hosts;
    return s_hosts;
}

bool IsAction(const QUrl& url)
{
    return url.scheme() == QLatin1String(CBuiltinPages::kScheme) && url.path() == QLatin1String(kActionPath);
}

QUrl WithoutFragment(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

QString NameOf(const QStringList& parts)
{
    return parts.join(QStringLiteral(", "));
}
}  // namespace

CPageErrors::CPageErrors(QWebEnginePage* pPage) : QObject(pPage), m_pPage(pPage)
{
    connect(pPage, &QWebEnginePage::certificateError, this, &CPageErrors::OnCertificateError);
    connect(pPage, &QWebEnginePage::loadingChanged, this, &CPageErrors::OnLoadingChanged);
    connect(pPage, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int nExitCode) {
                OnRendererEnd(int(status), nExitCode);
            });
    connect(pPage, &QWebEnginePage::navigationRequested, this, &CPageErrors::OnNavigation);
}

bool CPageErrors::ReloadFailed()
{
    if (m_urlFailed.isEmpty())
        return false;
    m_urlStarted = WithoutFragment(m_urlFailed);
    m_pPage->load(m_urlFailed);
    return true;
}

void CPageErrors::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // The engine reports a start before it asks whether the navigation may go.
        if (info.url() == m_urlErrorPage || IsAction(info.url()))
            return;
        NoteMainFrameNavigation(info.url());
        // Anywhere else: the error page is left behind.
        m_urlFailed.clear();
        m_urlErrorPage.clear();
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !m_strPendingHtml.isEmpty()
        && WithoutFragment(info.url()) == m_urlPending) {
        const QString strHtml = std::exchange(m_strPendingHtml, QString());
        Show(strHtml, std::exchange(m_urlPending, QUrl()));
    }
}

void CPageErrors::NoteMainFrameNavigation(const QUrl& url)
{
    m_urlStarted = WithoutFragment(url);
    m_nIndexBefore = m_pPage->history()->currentItemIndex();
}

void CPageErrors::OnCertificateError(const QWebEngineCertificateError& error)
{
    QWebEngineCertificateError answer = error;
    const QUrl url = error.url();
    // Answered once the signal is through: a choice made for this page by other means
    // is then already given and stands; the engine takes only the first answer.
    answer.defer();
    QTimer::singleShot(0, this, [answer]() mutable { answer.rejectCertificate(); });
    // A picture or script of the page with a bad certificate is simply not loaded.
    if (!m_urlStarted.isEmpty() && WithoutFragment(url) != m_urlStarted)
        return;
    if (error.isOverridable() && HostsGoneOnTo().contains(url.host().toLower())) {
        CAcceptedCertificates::Instance()->Accept(answer);
        return;
    }
    m_strToken = QString::number(QRandomGenerator::system()->generate64(), 36);
    const QList<QSslCertificate> chain = error.certificateChain();
    const QSslCertificate leaf = chain.value(0);
    SCertificateFacts facts;
    facts.strHost = url.host();
    facts.strError = CertificateErrorWords(int(error.type()), url.host(), error.description());
    facts.strSubject = NameOf(leaf.subjectInfo(QSslCertificate::CommonName) + leaf.subjectInfo(QSslCertificate::Organization));
    facts.strIssuer = NameOf(leaf.issuerInfo(QSslCertificate::CommonName) + leaf.issuerInfo(QSslCertificate::Organization));
    facts.validFrom = leaf.effectiveDate();
    facts.validUntil = leaf.expiryDate();
    facts.backAction = Action("back");
    if (error.isOverridable())
        facts.proceedAction = Action("proceed");
    m_strPendingHtml = CertificateErrorPage(facts);
    m_urlPending = WithoutFragment(url);
    m_nBackIndex = m_nIndexBefore;
    AfxTrace("Certificate error page for %s\n", qUtf8Printable(url.host()));
}

void CPageErrors::OnRendererEnd(int nStatus, int nExitCode)
{
    const auto status = QWebEnginePage::RenderProcessTerminationStatus(nStatus);
    if (status == QWebEnginePage::NormalTerminationStatus && nExitCode == 0)
        return;
    const ERendererEnd end = status == QWebEnginePage::CrashedTerminationStatus ? ERendererEnd::Crashed
        : status == QWebEnginePage::KilledTerminationStatus                    ? ERendererEnd::Killed
                                                                                : ERendererEnd::Exited;
    const QUrl url = m_urlFailed.isEmpty() ? m_pPage->url() : m_urlFailed;
    m_strToken = QString::number(QRandomGenerator::system()->generate64(), 36);
    AfxTrace("The page's renderer ended: %s\n", qUtf8Printable(url.toDisplayString().left(200)));
    Show(CrashPage(RendererEndWords(end, nExitCode), Action("reload")), url);
}

void CPageErrors::Show(const QString& strHtml, const QUrl& urlFailed)
{
    m_urlErrorPage = CBuiltinPages::AddGeneratedPage(strHtml);
    m_pPage->load(m_urlErrorPage);
    m_urlFailed = urlFailed;
    emit errorShown();
}

QUrl CPageErrors::Action(const char* pszWhat) const
{
    QUrl url(QStringLiteral("%1:%2").arg(QLatin1String(CBuiltinPages::kScheme), QLatin1String(kActionPath)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("do"), QString::fromLatin1(pszWhat));
    query.addQueryItem(QStringLiteral("token"), m_strToken);
    url.setQuery(query);
    return url;
}

// The error page's links are the only road to these actions: each carries a token that
// only the page of this window was given.
void CPageErrors::OnNavigation(QWebEngineNavigationRequest& request)
{
    const QUrl url = request.url();
    if (!IsAction(url)) {
        // The engine reports no second start for an address that replaces one still
        // loading, nor for a redirect; its certificate is the page's all the same.
        if (request.isMainFrame() && url != m_urlErrorPage)
            NoteMainFrameNavigation(url);
        return;
    }
    request.reject();
    const QUrlQuery query(url);
    if (m_urlFailed.isEmpty() || m_strToken.isEmpty() || query.queryItemValue(QStringLiteral("token")) != m_strToken)
        return;
    const QString strWhat = query.queryItemValue(QStringLiteral("do"));
    if (strWhat == QLatin1String("proceed"))
        HostsGoneOnTo().insert(m_urlFailed.host().toLower());
    // Out of the engine's call first: a new load from inside it is lost.
    QTimer::singleShot(0, this, [this, strWhat] {
        if (strWhat == QLatin1String("back"))
            GoBack();
        else
            ReloadFailed();
    });
}

void CPageErrors::GoBack()
{
    QWebEngineHistory* pHistory = m_pPage->history();
    const QWebEngineHistoryItem item = pHistory->itemAt(m_nBackIndex);
    if (m_nBackIndex >= 0 && item.isValid() && WithoutFragment(item.url()) != m_urlFailed) {
        pHistory->goToItem(item);
        return;
    }
    m_pPage->load(QUrl::fromUserInput(CBrowserSettings::StartAddress()));
}
