#include "platform/web/HtmlView.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QVBoxLayout>
#include <utility>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/WinApp.h"
#include "text/Trace.h"
#include "platform/web/PageDialogHost.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/PagePrinter.h"
#include "platform/web/WebPage.h"
#include "res/StringTable.h"

CHtmlView::CHtmlView() = default;

QWebEngineNewWindowRequest* CHtmlView::s_pNewWindowRequest = nullptr;

CHtmlView::~CHtmlView()
{
    // A dialog of the page waits inside the engine's call into the page, and the page
    // must outlive that call: the browser leaves this view, and goes once the dialog has.
    auto* pPage = m_pBrowser ? qobject_cast<CWebPage*>(m_pBrowser->page()) : nullptr;
    CPageDialogHost* pDialogs = pPage ? pPage->DialogHost() : nullptr;
    if (pDialogs && pDialogs->IsShowing()) {
        m_pBrowser->setParent(nullptr);
        pDialogs->DeleteAfterDialogs(m_pBrowser);
    }
}

// A window nobody can see is reported to the engine as hidden, as a background tab is: the
// page keeps running (timers at background rate, audio, downloads) but is not composited.
void CHtmlView::OnCoveredChanged(bool bCovered)
{
    if (m_pBrowser)
        m_pBrowser->page()->setVisible(!bCovered);
}

QUrl CHtmlView::UrlFromUserInput(const QString& strText)
{
    const QString strTrimmed = strText.trimmed();
    if (strTrimmed.isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    return QUrl::fromUserInput(strTrimmed);
}

void CHtmlView::OnCreate()
{
    // The profile first: it starts the engine, which must not see a view before then.
    QWebEngineProfile* pProfile = LumoProfile();
    m_pBrowser = new QWebEngineView(this);
    auto* pPage = new CWebPage(pProfile, m_pBrowser);
    m_pBrowser->setPage(pPage);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser);
    setFocusProxy(m_pBrowser);
    connect(m_pBrowser, &QWebEngineView::titleChanged, this, [this](const QString& strTitle) { OnTitleChange(strTitle); });
    // The engine opens nothing by itself: a page's new window takes the program's own
    // road, so it becomes a browser window like any other.
    connect(pPage, &QWebEnginePage::newWindowRequested, this, &CHtmlView::OnPageWindowRequest);
    connect(pPage, &CWebPage::popupBlocked, this, [this](const QUrl& url) { OnPopupBlocked(url); });
    connect(pPage, &QWebEnginePage::printRequested, this, &CHtmlView::OnPagePrintRequested);
    connect(pPage, &CWebPage::externalLinkClicked, this, [this](const QUrl& url) { OnExternalLink(url); });
    pPage->SetProgramLinkHandler([this](const QUrl& url) { return OnProgramLink(url); });
    connect(m_pBrowser, &QWebEngineView::printFinished, this, [this](bool) { m_bPrinting = false; });
}

void CHtmlView::OnPageWindowRequest(QWebEngineNewWindowRequest& request)
{
    const QUrl url = request.requestedUrl();
    auto* pPage = static_cast<CWebPage*>(m_pBrowser->page());
    if (!CWebPage::IsEngineScheme(url.scheme())) {
        // mailto: and the like go to the desktop, as the same link clicked in place does.
        if (request.isUserInitiated())
            OnExternalLink(url);
        return;
    }
    if (!pPage->TakeSourceViewRequest(url) && !MayPageOpenWindow(url)) {
        AfxTrace("Refused the window a page asked for: %s\n", qUtf8Printable(url.toDisplayString().left(200)));
        ShowPopupBlocked();
        return;
    }
    QWebEngineNewWindowRequest* pOuterRequest = s_pNewWindowRequest;
    s_pNewWindowRequest = &request;
    OnNewWindow(url);
    s_pNewWindowRequest = pOuterRequest;
}

bool CHtmlView::AdoptNewWindowRequest()
{
    if (!s_pNewWindowRequest || !m_pBrowser)
        return false;
    QWebEngineNewWindowRequest* pRequest = std::exchange(s_pNewWindowRequest, nullptr);
    const bool bEmpty = IsEmptyWindowAddress(pRequest->requestedUrl());
    pRequest->openIn(m_pBrowser->page());
    if (bEmpty)
        static_cast<CWebPage*>(m_pBrowser->page())->SettleEmptyWindow();
    return true;
}

bool CHtmlView::IsEmptyWindowAddress(const QUrl& url)
{
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
}

void CHtmlView::OnPopupBlocked(const QUrl& url)
{
    Q_UNUSED(url);
    ShowPopupBlocked();
}

void CHtmlView::ShowPopupBlocked()
{
    if (auto* pFrame = qobject_cast<CMDIFrameWnd*>(window()))
        pFrame->ShowNotice(ResourceString(IDS_POPUP_BLOCKED));
}

void CHtmlView::Navigate2(const QString& strURL, DWORD, const QString&, const QString&, const QByteArray&)
{
    if (!m_pBrowser)
        return;
    const QUrl url = AddressFor(strURL);
    OnNavigate2(strURL, url);
    if (url.isValid())
        m_pBrowser->load(url);
    else
        ShowBadAddress(strURL);
}

// What the browser shows for text that is no address at all; the engine would show a
// blank page and leave the user guessing.
void CHtmlView::ShowBadAddress(const QString& strText)
{
    const QString strHtml = ResourceString(IDS_INVALID_ADDRESS_PAGE).arg(strText.toHtmlEscaped());
    m_pBrowser->setHtml(strHtml, QUrl(QStringLiteral("about:blank")));
}

void CHtmlView::GoBack()
{
    if (m_pBrowser)
        m_pBrowser->back();
}

void CHtmlView::GoForward()
{
    if (m_pBrowser)
        m_pBrowser->forward();
}

void CHtmlView::GoHome()
{
    Navigate2(HomePage());
}

void CHtmlView::GoSearch()
{
    Navigate2(SearchPage());
}

// Also the way back after the page's renderer died: reloading starts a new one.
void CHtmlView::Refresh()
{
    if (m_pBrowser)
        m_pBrowser->reload();
}

void CHtmlView::Stop()
{
    if (m_pBrowser)
        m_pBrowser->stop();
}

// A page's window.print() (from a click, a timer, anything) is the page's dialog, not a
// command of the user's: it waits until the page's window is the one the user works in,
// at most one waits, and the page's dialog host decides whether it may show.
void CHtmlView::OnPagePrintRequested()
{
    // Asked while one of the page's dialogs or a print of this window shows: refused, not
    // kept for later, so that closing one never brings the next of a page that insists.
    if (m_bPagePrintWaiting || m_bPrinting || IsPageDialogShowing())
        return;
    m_bPagePrintWaiting = true;
    if (IsPageWindowActive())
        QTimer::singleShot(0, this, &CHtmlView::RunWaitingPagePrint);
}

bool CHtmlView::IsPageDialogShowing() const
{
    auto* pPage = m_pBrowser ? qobject_cast<CWebPage*>(m_pBrowser->page()) : nullptr;
    CPageDialogHost* pHost = pPage ? pPage->DialogHost() : nullptr;
    return pHost && pHost->IsShowing();
}

bool CHtmlView::IsPageWindowActive() const
{
    const QMdiSubWindow* pSubWindow = nullptr;
    for (const QWidget* pWidget = parentWidget(); pWidget && !pSubWindow; pWidget = pWidget->parentWidget())
        pSubWindow = qobject_cast<const QMdiSubWindow*>(pWidget);
    const QMdiArea* pArea = pSubWindow ? pSubWindow->mdiArea() : nullptr;
    return isActiveWindow() && (!pArea || pArea->activeSubWindow() == pSubWindow);
}

void CHtmlView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate && m_bPagePrintWaiting)
        QTimer::singleShot(0, this, &CHtmlView::RunWaitingPagePrint);
}

// The user comes back to the program's window (a dialog of another window closed, or the
// desktop switched back): the same as coming to this browser window inside it.
bool CHtmlView::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::WindowActivate && m_bPagePrintWaiting)
        QTimer::singleShot(0, this, &CHtmlView::RunWaitingPagePrint);
    return CView::event(pEvent);
}

void CHtmlView::RunWaitingPagePrint()
{
    if (!m_bPagePrintWaiting || !m_pBrowser || !IsPageWindowActive())
        return;
    m_bPagePrintWaiting = false;
    if (m_bPrinting)
        return;
    auto* pPage = qobject_cast<CWebPage*>(m_pBrowser->page());
    CPageDialogHost* pHost = pPage ? pPage->DialogHost() : nullptr;
    if (!pHost) {
        OnFilePrint();
        return;
    }
    const QUrl origin = m_pBrowser->url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!pHost->BeginPagePrint(origin))
        return;
    const QPointer<CWebPage> pGuardedPage(pPage);
    OnFilePrint();
    if (pGuardedPage)
        pHost->EndPagePrint();
}

void CHtmlView::OnFilePrint()
{
    CWinApp* pApp = AfxGetApp();
    if (!m_pBrowser || !pApp)
        return;
    // The engine prints one page at a time per view; a second request while it works
    // would be dropped by it without a word.
    if (m_bPrinting) {
        QApplication::beep();
        return;
    }
    // The printer belongs to the application, so it outlives the engine's asynchronous
    // printing; the preview's print button leads to the print dialog.
    QPrinter* pPrinter = pApp->Printer();
    const QPointer<CHtmlView> pSelf(this);
    m_bPrinting = true;
    CPagePrinter::PrintWithPreview(m_pBrowser, pPrinter, window());
    // The window may have gone while the preview ran (closed by an automation client leaving).
    if (pSelf)
        m_bPrinting = false;
}

QString CHtmlView::GetLocationURL() const
{
    return m_pBrowser ? m_pBrowser->url().toString() : QString();
}
