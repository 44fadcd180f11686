#include "app/SessionKeeper.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWebEngineView>

#include "browser/SessionWriter.h"
#include "frame/MainFrm.h"
#include "platform/framework/MDIChildWnd.h"
#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"
#include "view/FrameBars.h"
#include "view/LumoView.h"
#include "view/RestoreBar.h"

CSessionKeeper* CSessionKeeper::s_pShared = nullptr;

CSessionKeeper::CSessionKeeper(CMainFrame* pFrame, const QString& strPath)
    : QObject(pFrame), m_pFrame(pFrame), m_previous(CSessionWriter::ReadPrevious(strPath))
{
    m_pWriter = new CSessionWriter(strPath, [this] { return Snapshot(); }, this);
    connect(pFrame->MDIClient(), &QMdiArea::subWindowActivated, this, &CSessionKeeper::Follow);
    s_pShared = this;
}

CSessionKeeper::~CSessionKeeper()
{
    if (s_pShared == this)
        s_pShared = nullptr;
}

CSessionKeeper* CSessionKeeper::Shared()
{
    return s_pShared;
}

// New windows become the active one as they open, and a closed one hands that on: each
// is followed from then on, for its address and its maximised state.
void CSessionKeeper::Follow()
{
    for (CLumoView* pView : std::as_const(theViewManager.m_apViews)) {
        if (m_followed.contains(pView) || !pView->Browser())
            continue;
        m_followed.insert(pView);
        connect(pView->Browser(), &QWebEngineView::urlChanged, m_pWriter, &CSessionWriter::Changed);
        connect(pView, &QObject::destroyed, this, [this](QObject* pGone) {
            m_followed.remove(pGone);
            m_pWriter->Changed();
        });
        if (CMDIChildWnd* pChild = pView->GetParentFrame())
            connect(pChild, &QMdiSubWindow::windowStateChanged, m_pWriter, &CSessionWriter::Changed);
    }
    m_pWriter->Changed();
}

CSessionState CSessionKeeper::Snapshot() const
{
    CSessionState state;
    const CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    for (int i = 0; i < theWindowTabCtrl.GetItemCount(); ++i) {
        CLumoView* pView = theWindowTabCtrl.GetItemData(i);
        if (!pView)
            continue;
        if (pView->GetParentFrame() == pActive) {
            state.nActive = int(state.astrWindows.size());
            state.bMaximised = pActive->isMaximized();
        }
        state.astrWindows << pView->GetLocationURL();
    }
    return state;
}

void CSessionKeeper::StartUpDone(bool bRestoreAtStart)
{
    if (!m_previous || m_previous->astrWindows.isEmpty()) {
        Follow();
        return;
    }
    const CSessionState previous = *m_previous;
    if (bRestoreAtStart) {
        // The saved windows take the start window's place.
        const QList<CLumoView*> startWindows = theViewManager.m_apViews;
        Restore(previous);
        for (CLumoView* pView : startWindows) {
            if (CMDIChildWnd* pChild = pView->GetParentFrame())
                pChild->close();
        }
        Follow();
        return;
    }
    Follow();
    if (previous.bCleanExit || theViewManager.m_apViews.isEmpty())
        return;
    CLumoView* pFirst = theViewManager.m_apViews.constFirst();
    if (!pFirst->TopBars())
        return;
    m_pOffer = new CRestoreBar(int(previous.astrWindows.size()), pFirst);
    pFirst->TopBars()->AddBar(m_pOffer, CFrameBars::RestorePlace);
    m_pOffer->show();
    connect(m_pOffer, &CRestoreBar::Restore, this, [this, previous] {
        Restore(previous);
        m_pOffer->deleteLater();
    });
    connect(m_pOffer, &CRestoreBar::Dismissed, m_pOffer, &QObject::deleteLater);
}

// By the road of every window: each address pending in turn, then New; the user's own
// pending address comes back afterwards.
void CSessionKeeper::Restore(const CSessionState& state)
{
    const QString strUsersNextURL = m_pFrame->m_strNextURL;
    QList<CLumoView*> restored;
    for (const QString& strAddress : state.astrWindows) {
        const int nBefore = theViewManager.GetCount();
        m_pFrame->m_strNextURL = strAddress;
        m_pFrame->SendCommand(ID_FILE_NEW);
        restored << (theViewManager.GetCount() > nBefore ? theViewManager.m_apViews.constLast() : nullptr);
    }
    m_pFrame->m_strNextURL = strUsersNextURL;
    CLumoView* pActive = state.nActive >= 0 ? restored.value(state.nActive) : nullptr;
    if (pActive && pActive->GetParentFrame()) {
        m_pFrame->MDIActivate(pActive->GetParentFrame());
        if (state.bMaximised)
            m_pFrame->MDIMaximize(pActive->GetParentFrame());
    }
}

void CSessionKeeper::WriteAtExit()
{
    m_pWriter->WriteNow(true);
    m_pWriter->Stop();
}
