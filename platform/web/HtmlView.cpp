#include "platform/web/HtmlView.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QMainWindow>
#include <QVBoxLayout>
#include <utility>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/bars/ComboBoxEx.h"
#include "platform/bars/StatusBar.h"
#include "platform/startup/Trace.h"
#include "platform/web/AddressOrSearch.h"
#include "platform/web/DownloadHandler.h"
#include "platform/web/DownloadNames.h"
#include "platform/web/NewWindowAddress.h"
#include "platform/web/PageContextMenu.h"
#include "platform/web/PageDialogs.h"
#include "platform/web/TypedUrlHistory.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebPage.h"
#include "platform/framework/WinApp.h"
#include "res/StringTable.h"

namespace {
constexpr const char* kDefaultHomePage = CHtmlView::kDefaultHomePage;
constexpr const char* kDefaultSearchPage = CHtmlView::kDefaultSearchPage;

QString Setting(const char* pszEntry, const char* pszDefault)
{
    const QString strDefault = QString::fromLatin1(pszDefault);
    CWinApp* pApp = AfxGetApp();
    const QString strValue = pApp ? pApp->GetProfileString(QStringLiteral("Settings"), QString::fromLatin1(pszEntry), strDefault)
                                  : strDefault;
    return strValue.trimmed().isEmpty() ? strDefault : strValue;
}
}  // namespace

CHtmlView::CHtmlView()
{
    // The page has no file of its own to save back to, so Save asks for one as Save As does.
    OnCommand(ID_FILE_SAVE, &CHtmlView::SavePage);
    OnCommand(ID_FILE_SAVE_AS, &CHtmlView::SavePage);
}

QWebEngineNewWindowRequest* CHtmlView::s_pNewWindowRequest = nullptr;

CHtmlView::~CHtmlView()
{
    // A dialog of the page waits inside the engine's call into the page, and the page
    // must outlive that call: the browser leaves this view, and goes once the dialog has.
    auto* pPage = m_pBrowser ? qobject_cast<CWebPage*>(m_pBrowser->page()) : nullptr;
    if (pPage && pPage->Dialogs()->IsShowing()) {
        m_pBrowser->setParent(nullptr);
        pPage->Dialogs()->DeleteAfterDialogs(m_pBrowser);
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
    return UrlFromUserText(strText);
}

QString CHtmlView::HomePage()
{
    return Setting("HomePage", kDefaultHomePage);
}

QString CHtmlView::SearchPage()
{
    return Setting("SearchPage", kDefaultSearchPage);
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
    UsePageContextMenu(m_pBrowser);
    connect(m_pBrowser, &QWebEngineView::titleChanged, this, [this](const QString& strTitle) { OnTitleChange(strTitle); });
    // The engine opens nothing by itself: a page's new window takes the program's own
    // road, so it becomes a browser window like any other.
    connect(pPage, &QWebEnginePage::newWindowRequested, this, &CHtmlView::OnPageWindowRequest);
    connect(pPage, &CWebPage::popupBlocked, this, &CHtmlView::ShowPopupBlocked);
    connect(pPage, &QWebEnginePage::printRequested, this, &CHtmlView::OnFilePrint);
    connect(pPage, &CWebPage::externalLinkClicked, this, [this](const QUrl& url) { OnExternalLink(url); });
    connect(m_pBrowser, &QWebEngineView::printFinished, this, [this](bool) { m_bPrinting = false; });
    connect(m_pBrowser, &QWebEngineView::loadFinished, this, &CHtmlView::OnLoadFinished);
}

void CHtmlView::OnLoadFinished(bool bOk)
{
    const QString strTyped = std::exchange(m_strTypedAddress, QString());
    if (bOk && !strTyped.isEmpty())
        CTypedUrlHistory::Record(strTyped);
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
    if (!MayPageOpenWindowAt(url) && !pPage->TakeSourceViewRequest(url)) {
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
    pRequest->openIn(m_pBrowser->page());
    return true;
}

void CHtmlView::ShowPopupBlocked()
{
    if (CStatusBar* pBar = CStatusBar::FromFrame(qobject_cast<QMainWindow*>(window())))
        pBar->showMessage(ResourceString(IDS_POPUP_BLOCKED), kPopupNoticeMs);
}

void CHtmlView::Navigate2(const QString& strURL, DWORD, const QString&, const QString&, const QByteArray&)
{
    if (!m_pBrowser)
        return;
    // Words that are no address go to the search page rather than to an error.
    const QUrl url = AddressOrSearch(strURL, SearchPage());
    // Words for the search page are no address to offer again.
    const QString* pEntry = CComboBoxEx::UserEntry();
    m_strTypedAddress = pEntry && *pEntry == strURL && url.isValid() && !IsSearchText(strURL) ? strURL : QString();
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
    Navigate2(SearchStartText(SearchPage()));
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
    QPrinter* pPrinter = pApp->Printer();
    QPrintDialog dialog(pPrinter, window());
    // The window may go while the dialog runs (closed by an automation client leaving).
    const QPointer<CHtmlView> pSelf(this);
    if (dialog.exec() != QDialog::Accepted || !pSelf)
        return;
    // The printer belongs to the application, so it outlives the engine's asynchronous
    // printing.
    m_bPrinting = true;
    m_pBrowser->print(pPrinter);
}

void CHtmlView::SavePage()
{
    if (!m_pBrowser)
        return;
    QWebEnginePage* pPage = m_pBrowser->page();
    QString strName = pPage->title().trimmed();
    strName.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (strName.isEmpty())
        strName = QStringLiteral("page");
    const QString strSuggested = QDir(CDownloadHandler::StartFolder())
                                     .filePath(ProposedDownloadName({strName + QStringLiteral(".html")}));
    const QPointer<CHtmlView> pSelf(this);
    const QString strPath = CDownloadHandler::ChooseSavePath(window(), ResourceString(IDS_SAVE_AS_TITLE), strSuggested);
    if (strPath.isEmpty() || !pSelf)
        return;
    CDownloadHandler::Install(pPage->profile())->ExpectPageSave(pPage, strPath);
    pPage->save(strPath, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

QString CHtmlView::GetLocationURL() const
{
    return m_pBrowser ? m_pBrowser->url().toString() : QString();
}
