#include "view/PageLoadState.h"

#include <QWebEngineLoadingInfo>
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
    connect(pPage, &QWebEnginePage::loadProgress, this, [this](int nProgress) {
        if (!m_bLoading || nProgress == m_nProgress)
            return;
        m_nProgress = nProgress;
        emit changed();
    });
}
