/*
 * Collects what the active view's page, its load state and the download handler report into a few
 * members, then lets Show rebuild the bar's text and progress from them. Signals don't write to
 * the bar themselves: they change a member or start a timer first and call Show after, so the
 * order matters. Bind moves the page connections when another view becomes active, while the
 * download connections stay for the life of the object. Notices take a separate path, straight to
 * the bar.
 */
#include "frame/StatusFeedback.h"

#include <QMdiArea>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <utility>

#include "browser/DownloadHandler.h"
#include "platform/bars/StatusBar.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "res/StringTable.h"
#include "view/LumoView.h"
#include "view/PageLoadState.h"

// The bar is the QObject parent and so deletes this object. Both timers are single-shot, and their
// end calls Show so that a text whose time is over leaves the bar.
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

// Follows pView from now on; null leaves no view bound. The old connections go first, or a window
// in the background would still change the hovered link and start the timer.
void CStatusFeedback::Bind(CLumoView* pView)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_viewConnections))
        disconnect(connection);
    m_viewConnections.clear();
    m_pView = pView;
    // The link and the running "just loaded" time belong to the view being left.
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
                // Started before Show, which reads isActive to learn that a load has just ended.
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

// The flag lets this connect once, though Bind calls it for every view; a second round would run
// each slot twice per signal.
void CStatusFeedback::WatchDownloads(QWebEngineProfile* pProfile)
{
    if (m_bWatchingDownloads)
        return;
    m_bWatchingDownloads = true;
    CDownloadHandler* pHandler = CDownloadHandler::Install(pProfile);
    connect(pHandler, &CDownloadHandler::started, this, &CStatusFeedback::OnDownloadStarted);
    connect(pHandler, &CDownloadHandler::progress, this, &CStatusFeedback::OnDownloadProgress);
    connect(pHandler, &CDownloadHandler::finished, this, &CStatusFeedback::OnDownloadFinished);
}

void CStatusFeedback::OnDownloadStarted(QWebEngineDownloadRequest* pDownload)
{
    m_downloads.append(pDownload);
    Show();
}

// The request behind a download changes when the engine takes up a broken one again.
void CStatusFeedback::OnDownloadProgress(QWebEngineDownloadRequest* pDownload)
{
    for (QPointer<QWebEngineDownloadRequest>& pKnown : m_downloads) {
        if (pKnown && pKnown->id() == pDownload->id())
            pKnown = pDownload;
    }
    Show();
}

void CStatusFeedback::OnDownloadFinished(QWebEngineDownloadRequest* pDownload, bool bCompleted)
{
    // Matched by id, since the request object may have been replaced; entries whose request is
    // gone leave too.
    m_downloads.removeIf([pDownload](const QPointer<QWebEngineDownloadRequest>& pKnown) {
        return !pKnown || pKnown->id() == pDownload->id();
    });
    m_strDownloadNotice = ResourceString(bCompleted ? IDS_DOWNLOAD_DONE : IDS_DOWNLOAD_NOT_DONE)
                              .arg(pDownload->downloadFileName());
    // A second end within the 5000 ms replaces the first notice and gets the full time again.
    m_noticeTimer.start();
    Show();
}

// A negative nMs means kNoticeMs; 0 is passed on as it is.
void CStatusFeedback::ShowNotice(const QString& strText, int nMs, std::function<void()> fnClick,
                                 const QString& strDescription)
{
    m_pBar->ShowNotice(strText, nMs < 0 ? kNoticeMs : nMs, std::move(fnClick), strDescription);
}

void CStatusFeedback::Show()
{
    // A QPointer turns null when its request is deleted, so these go before constLast is
    // dereferenced below.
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
    // With A and then B running, B is shown; once B ends, A is last and shows again.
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
