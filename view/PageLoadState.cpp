#include "view/PageLoadState.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>

CPageLoadState::CPageLoadState(QWebEnginePage* pPage) : QObject(pPage)
{
    // The loading signal carries the address of the load itself; the page's own address
    // changes only once the new page has arrived.
    connect(pPage, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            m_bLoading = true;
            m_nProgress = 0;
            m_address = info.url();
            emit changed();
            return;
        }
        m_bLoading = false;
        m_nProgress = 100;
        emit changed();
        emit finished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    // A page that sends itself elsewhere while it loads (a script, a redirect) goes on in
    // the same load: newer engines tell no second start, so the address follows the
    // navigation the engine now carries out.
    connect(pPage, &QWebEnginePage::navigationRequested, this, [this](QWebEngineNavigationRequest& request) {
        if (!m_bLoading || !request.isMainFrame() || request.url() == m_address)
            return;
        m_address = request.url();
        emit changed();
    });
    connect(pPage, &QWebEnginePage::loadProgress, this, [this](int nProgress) {
        if (!m_bLoading || nProgress == m_nProgress)
            return;
        m_nProgress = nProgress;
        emit changed();
    });
}
