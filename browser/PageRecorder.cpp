#include "browser/PageRecorder.h"

#include <QBuffer>
#include <QDateTime>
#include <QIcon>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "browser/History.h"

namespace {
constexpr int kIconSize = 16;
constexpr int kMaxTextAsks = 500;
}  // namespace

CPageRecorder::CPageRecorder(QWebEnginePage* pPage, CHistory* pHistory)
    : QObject(pPage), m_pPage(pPage), m_pHistory(pHistory)
{
    connect(pPage, &QWebEnginePage::loadingChanged, this, &CPageRecorder::OnLoadingChanged);
    connect(pPage, &QWebEnginePage::titleChanged, this, &CPageRecorder::OnTitleChanged);
    connect(pPage, &QWebEnginePage::iconChanged, this, &CPageRecorder::OnIconChanged);
}

void CPageRecorder::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus)
        return;
    const QUrl url = m_pPage->url();
    if (info.isErrorPage() || !CHistory::IsRecorded(url) || !m_pHistory) {
        m_urlRecorded = QUrl();
        return;
    }
    m_urlRecorded = url;
    m_pHistory->RecordVisit(url, m_pPage->title(), QDateTime::currentDateTime());
    OnIconChanged();
    RecordText(url);
}

void CPageRecorder::OnTitleChanged(const QString& strTitle)
{
    if (m_pHistory && !m_urlRecorded.isEmpty() && m_pPage->url() == m_urlRecorded)
        m_pHistory->UpdateTitle(m_urlRecorded, strTitle);
}

void CPageRecorder::OnIconChanged()
{
    const QIcon icon = m_pPage->icon();
    if (!m_pHistory || m_urlRecorded.isEmpty() || icon.isNull() || m_pPage->url() != m_urlRecorded)
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (icon.pixmap(kIconSize, kIconSize).save(&buffer, "PNG"))
        m_pHistory->SetIcon(m_urlRecorded, png);
}

// Whether the page asked not to be stored is in its answer's headers, which the engine
// keeps to itself: the script asks the page's own server again for the headers alone
// (HEAD, with the page's own cookies), and a page it cannot ask is not indexed. Text
// that is not shown (scripts, styles, hidden elements) is not in innerText. The script
// runs in a world of its own, which the page's scripts cannot see or change.
QString CPageRecorder::TextScript()
{
    return QStringLiteral(
        "window.lumoPageText = undefined;"
        "(async function() {"
        "  try {"
        "    if (location.protocol === 'http:' || location.protocol === 'https:') {"
        "      const r = await fetch(location.href, {method: 'HEAD', cache: 'no-store', credentials: 'include',"
        "                                            redirect: 'manual'});"
        "      if (/no-store/i.test(r.headers.get('cache-control') || '')) return null;"
        "    }"
        "    return document.body ? document.body.innerText.slice(0, 65536) : '';"
        "  } catch (e) { return null; }"
        "})().then(function(text) { window.lumoPageText = text; });"
        "true");
}

void CPageRecorder::RecordText(const QUrl& url)
{
    const QPointer<CPageRecorder> pSelf(this);
    m_pPage->runJavaScript(TextScript(), QWebEngineScript::ApplicationWorld, [pSelf, url](const QVariant&) {
        if (pSelf)
            pSelf->CollectText(url, kMaxTextAsks);
    });
}

// The answer comes when the script's request has; each ask is one round trip to the
// page, so a few of them cover it.
void CPageRecorder::CollectText(const QUrl& url, int nAsksLeft)
{
    if (!m_pHistory || m_urlRecorded != url || m_pPage->url() != url)
        return;
    const QPointer<CPageRecorder> pSelf(this);
    m_pPage->runJavaScript(QStringLiteral("window.lumoPageText === undefined ? false : [window.lumoPageText]"),
                           QWebEngineScript::ApplicationWorld, [pSelf, url, nAsksLeft](const QVariant& result) {
        if (!pSelf || !pSelf->m_pHistory || pSelf->m_urlRecorded != url)
            return;
        if (result.typeId() == QMetaType::Bool) {
            if (nAsksLeft > 0)
                pSelf->CollectText(url, nAsksLeft - 1);
            return;
        }
        const QVariant text = result.toList().value(0);
        const bool bIndexed = text.typeId() == QMetaType::QString;
        if (bIndexed)
            pSelf->m_pHistory->IndexText(url, text.toString());
        emit pSelf->TextRecorded(url, bIndexed);
    });
}
