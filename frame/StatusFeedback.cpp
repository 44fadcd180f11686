#include "frame/StatusFeedback.h"

#include <QMdiArea>
#include <memory>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/bars/StatusBar.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "res/StringTable.h"
#include "view/LumoView.h"
#include "view/PageLoadState.h"

CStatusFeedback::CStatusFeedback(CMDIFrameWnd* pFrame, CStatusBar* pBar)
    : QObject(pBar), m_pFrame(pFrame), m_pBar(pBar)
{
    m_loadedTimer.setSingleShot(true);
    m_loadedTimer.setInterval(kLoadedMs);
    connect(&m_loadedTimer, &QTimer::timeout, this, &CStatusFeedback::Show);
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(kDownloadNoticeMs);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] {
        m_strDownloadNotice.clear();
        Show();
    });
    if (QMdiArea* pArea = pFrame->MDIClient())
        connect(pArea, &QMdiArea::subWindowActivated, this, &CStatusFeedback::OnActiveWindowChanged);
}

// The area reports a null window whenever the focus leaves it; the current window is
// the one whose loading the bar shows all the same.
void CStatusFeedback::OnActiveWindowChanged()
{
    CMDIChildWnd* pChild = m_pFrame->MDIGetActive();
    auto* pView = pChild ? qobject_cast<CLumoView*>(pChild->GetActiveView()) : nullptr;
    if (pView != m_pView)
        Bind(pView);
}

void CStatusFeedback::Bind(CLumoView* pView)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_viewConnections))
        disconnect(connection);
    m_viewConnections.clear();
    m_pView = pView;
    m_strHoveredLink.clear();
    m_loadedTimer.stop();
    if (pView && pView->Browser()) {
        QWebEnginePage* pPage = pView->Browser()->page();
        WatchDownloads(pPage->profile());
        m_viewConnections << connect(pPage, &QWebEnginePage::linkHovered, this, [this](const QString& strUrl) {
            m_strHoveredLink = strUrl;
            Show();
        });
        if (CPageLoadState* pState = pView->LoadState()) {
            m_viewConnections << connect(pState, &CPageLoadState::changed, this, &CStatusFeedback::Show);
            m_viewConnections << connect(pState, &CPageLoadState::finished, this, [this](bool bSucceeded) {
                if (bSucceeded)
                    m_loadedTimer.start();
                Show();
            });
        }
        // The window may go while it is bound; the bar then waits for the next one.
        m_viewConnections << connect(pView, &QObject::destroyed, this, [this] { Bind(nullptr); });
    }
    Show();
}

void CStatusFeedback::WatchDownloads(QWebEngineProfile* pProfile)
{
    if (m_watchedProfiles.contains(pProfile))
        return;
    m_watchedProfiles.append(pProfile);
    connect(pProfile, &QWebEngineProfile::downloadRequested, this, &CStatusFeedback::OnDownloadRequested);
}

// The download handler may accept the download before or after this sees it; only one
// that got under way is told, so a save the user declined leaves the bar alone. When the
// engine resumes a broken download it offers it again as a new request with the old
// number, and the old request is never told anything more.
void CStatusFeedback::OnDownloadRequested(QWebEngineDownloadRequest* pDownload)
{
    for (const QPointer<QWebEngineDownloadRequest>& pOld : std::as_const(m_downloads)) {
        if (pOld && pOld != pDownload && pOld->id() == pDownload->id())
            disconnect(pOld, nullptr, this, nullptr);
    }
    m_downloads.removeIf([pDownload](const QPointer<QWebEngineDownloadRequest>& pOld) {
        return pOld && pOld != pDownload && pOld->id() == pDownload->id();
    });
    auto pbStarted = std::make_shared<bool>(false);
    auto track = [this, pDownload, pbStarted] {
        if (pDownload->state() == QWebEngineDownloadRequest::DownloadInProgress && !*pbStarted) {
            *pbStarted = true;
            m_downloads.append(pDownload);
        }
        // The state changes before the request counts itself finished.
        const auto state = pDownload->state();
        if (pDownload->isFinished() || state == QWebEngineDownloadRequest::DownloadCompleted
            || state == QWebEngineDownloadRequest::DownloadCancelled
            || state == QWebEngineDownloadRequest::DownloadInterrupted)
            OnDownloadFinished(pDownload, *pbStarted);
        Show();
    };
    connect(pDownload, &QWebEngineDownloadRequest::stateChanged, this, track);
    connect(pDownload, &QWebEngineDownloadRequest::isFinishedChanged, this, track);
    connect(pDownload, &QWebEngineDownloadRequest::receivedBytesChanged, this, &CStatusFeedback::Show);
    track();
}

void CStatusFeedback::OnDownloadFinished(QWebEngineDownloadRequest* pDownload, bool bStarted)
{
    disconnect(pDownload, nullptr, this, nullptr);
    m_downloads.removeAll(pDownload);
    if (!bStarted)
        return;
    const bool bCompleted = pDownload->state() == QWebEngineDownloadRequest::DownloadCompleted;
    m_strDownloadNotice = ResourceString(bCompleted ? IDS_DOWNLOAD_DONE : IDS_DOWNLOAD_NOT_DONE)
                              .arg(pDownload->downloadFileName());
    m_noticeTimer.start();
}

void CStatusFeedback::ShowNotice(const QString& strText)
{
    m_pBar->showMessage(strText, kNoticeMs);
}

void CStatusFeedback::Show()
{
    m_downloads.removeAll(nullptr);
    StatusFacts facts;
    facts.strHoveredLink = m_strHoveredLink;
    facts.strDownloadNotice = m_strDownloadNotice;
    facts.bJustLoaded = m_loadedTimer.isActive();
    CPageLoadState* pState = m_pView ? m_pView->LoadState() : nullptr;
    if (pState && pState->IsLoading()) {
        facts.bLoading = true;
        facts.strLoadingAddress = pState->Address().toDisplayString();
        m_pBar->SetProgress(pState->Progress());
    } else {
        m_pBar->HideProgress();
    }
    if (!m_downloads.isEmpty()) {
        QWebEngineDownloadRequest* pDownload = m_downloads.constLast();
        facts.bDownloading = true;
        facts.strDownloadName = pDownload->downloadFileName();
        facts.nReceived = pDownload->receivedBytes();
        facts.nTotal = pDownload->totalBytes();
    }
    const QString strText = StatusText(facts);
    if (strText.isEmpty())
        m_pBar->ShowIdleMessage();
    else
        m_pBar->SetMessageText(strText);
}
