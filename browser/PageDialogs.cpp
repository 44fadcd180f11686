#include "browser/PageDialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "res/StringTable.h"

CPageDialogs::CPageDialogs(QWebEnginePage* pPage) : QObject(pPage), m_pPage(pPage)
{
    connect(pPage, &QWebEnginePage::renderProcessTerminated, this, &CPageDialogs::EndAll);
}

bool CPageDialogs::Run(Kind kind, const QUrl& securityOrigin, const QString& strMessage,
                       const QString& strDefault, QString* pAnswer)
{
    const QString strOrigin = OriginKey(securityOrigin);
    // One at a time: a frame in another renderer, or a page whose print dialog shows
    // (that runs no call of the engine's), may ask again meanwhile.
    if (m_pDeleteAfter || IsShowing() || m_origins.value(strOrigin).bSuppressed)
        return false;
    const bool bOfferSuppress = ++m_origins[strOrigin].nShown > kDialogsBeforeOffer;

    QPointer<QWebEngineView> pView = QWebEngineView::forPage(m_pPage);
    QWidget* pParent = pView ? pView->window() : QApplication::activeWindow();
    QPointer<CPageDialog> pDialog = new CPageDialog(kind, securityOrigin, strMessage, strDefault, bOfferSuppress, pParent);
    m_open.append(pDialog);
    // The one window of the page takes no input while its dialog waits; a browser window
    // is no window of its own to the desktop, so a window-modal dialog would block them all.
    if (m_nShowing++ == 0 && pView)
        pView->setEnabled(false);

    QEventLoop loop;
    connect(pDialog, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(pDialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    pDialog->show();
    pDialog->raise();
    pDialog->activateWindow();
    loop.exec();

    bool bAccepted = false;
    if (pDialog) {
        if (pDialog->SuppressChecked())
            m_origins[strOrigin].bSuppressed = true;
        bAccepted = pDialog->isHidden() && pDialog->result() == QDialog::Accepted;
        if (bAccepted && pAnswer)
            *pAnswer = pDialog->Answer();
        pDialog->hide();
        pDialog->deleteLater();
    }
    m_open.removeAll(pDialog);
    m_open.removeAll(nullptr);
    if (--m_nShowing == 0) {
        if (pView)
            pView->setEnabled(true);
        if (m_pDeleteAfter)
            m_pDeleteAfter->deleteLater();
    }
    return bAccepted && !m_pDeleteAfter;
}

// A print dialog is one more dialog of the page: one at a time, none while another
// shows, and from the page's second dialog on the user is asked first, with the way out.
bool CPageDialogs::BeginPagePrint(const QUrl& securityOrigin)
{
    const QString strOrigin = OriginKey(securityOrigin);
    if (m_pDeleteAfter || IsShowing() || m_origins.value(strOrigin).bSuppressed)
        return false;
    if (m_origins.value(strOrigin).nShown >= kDialogsBeforeOffer) {
        if (!Run(Kind::Confirm, securityOrigin, ResourceString(IDS_PAGE_PRINT_ASK), QString(), nullptr))
            return false;
    } else {
        ++m_origins[strOrigin].nShown;
    }
    if (m_pDeleteAfter)
        return false;
    ++m_nShowing;
    return true;
}

void CPageDialogs::EndPagePrint()
{
    if (--m_nShowing == 0 && m_pDeleteAfter)
        m_pDeleteAfter->deleteLater();
}

// The engine names a dialog's origin with a path ("http://host:port/"), a print names its
// page's origin without one: both are the same origin to the user's choices.
QString CPageDialogs::OriginKey(const QUrl& securityOrigin)
{
    return securityOrigin.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void CPageDialogs::EndAll()
{
    const QList<QPointer<CPageDialog>> open = m_open;
    for (const QPointer<CPageDialog>& pDialog : open) {
        if (pDialog)
            pDialog->reject();
    }
}

void CPageDialogs::DeleteAfterDialogs(QObject* pOwner)
{
    m_pDeleteAfter = pOwner;
    EndAll();
}
