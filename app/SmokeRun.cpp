#include "app/SmokeRun.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>

#include "frame/MainFrm.h"
#include "platform/framework/CommandManager.h"
#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"
#include "view/LumoView.h"

void CSmokeRun::StartIfAsked(CMainFrame* pFrame)
{
    const QByteArray mode = qgetenv("LUMO_SMOKE");
    if (mode == "report" && pFrame) {
        new CSmokeRun(pFrame, true);
        return;
    }
    if (mode != "1" || !pFrame || theViewManager.GetCount() == 0)
        return;
    new CSmokeRun(pFrame, false);
}

CSmokeRun::CSmokeRun(CMainFrame* pFrame, bool bReport) : QObject(pFrame), m_pFrame(pFrame)
{
    if (bReport) {
        std::printf("smoke: running\n");
        // What the address box's list holds at start: the typed-address history read.
        CComboBoxEx& box = pFrame->AddressBox();
        for (int i = 0; i < box.GetCount(); ++i)
            std::printf("smoke: address item %d %s\n", i + 1, qUtf8Printable(box.GetItemText(i)));
        std::fflush(stdout);
        // Every new window becomes the active one as it opens.
        connect(pFrame->MDIClient(), &QMdiArea::subWindowActivated, this, &CSmokeRun::WatchNewWindows);
        WatchNewWindows();
        return;
    }
    QWebEngineView* pBrowser = theViewManager.m_apViews.constFirst()->Browser();
    connect(pBrowser, &QWebEngineView::loadFinished, this, &CSmokeRun::OnFirstPageLoaded,
            Qt::SingleShotConnection);
}

void CSmokeRun::WatchNewWindows()
{
    for (qsizetype i = 0; i < theViewManager.m_apViews.size(); ++i) {
        CLumoView* pView = theViewManager.m_apViews.at(i);
        QWebEngineView* pBrowser = pView->Browser();
        if (!pBrowser || m_watched.contains(pBrowser))
            continue;
        m_watched.insert(pBrowser);
        connect(pBrowser, &QWebEngineView::loadFinished, this, [pView, pBrowser](bool bOk) {
            const int nTab = int(theViewManager.m_apViews.indexOf(pView));
            const QString strTab = nTab >= 0 && nTab < theWindowTabCtrl.GetItemCount()
                ? theWindowTabCtrl.Window()->tabText(nTab) : QString();
            std::printf("smoke: window %s %s tab %d of %d %s\n", bOk ? "loaded" : "failed",
                        qUtf8Printable(pBrowser->url().toString()), nTab + 1, int(theViewManager.m_apViews.size()),
                        qUtf8Printable(strTab));
            std::fflush(stdout);
        }, Qt::SingleShotConnection);
    }
}

void CSmokeRun::OnFirstPageLoaded(bool bOk)
{
    const QString strURL = theViewManager.m_apViews.constFirst()->Browser()->url().toString();
    std::printf("smoke: %s %s\n", bOk ? "loaded" : "failed", qUtf8Printable(strURL));
    std::fflush(stdout);
    // Through the action the File menu holds, once the load's own signal has returned.
    QTimer::singleShot(0, m_pFrame, [pFrame = m_pFrame] { pFrame->Commands()->Action(ID_APP_EXIT)->trigger(); });
}
