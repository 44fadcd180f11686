#include "app/SmokeRun.h"

#include <QAction>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>

#include "frame/MainFrm.h"
#include "platform/framework/CommandManager.h"
#include "tabs/ViewManager.h"
#include "view/LumoView.h"

void CSmokeRun::StartIfAsked(CMainFrame* pFrame)
{
    if (qEnvironmentVariableIntValue("LUMO_SMOKE") != 1 || !pFrame || theViewManager.GetCount() == 0)
        return;
    new CSmokeRun(pFrame);
}

CSmokeRun::CSmokeRun(CMainFrame* pFrame) : QObject(pFrame), m_pFrame(pFrame)
{
    QWebEngineView* pBrowser = theViewManager.m_apViews.constFirst()->Browser();
    connect(pBrowser, &QWebEngineView::loadFinished, this, &CSmokeRun::OnFirstPageLoaded,
            Qt::SingleShotConnection);
}

void CSmokeRun::OnFirstPageLoaded(bool bOk)
{
    const QString strURL = theViewManager.m_apViews.constFirst()->Browser()->url().toString();
    std::printf("smoke: %s %s\n", bOk ? "loaded" : "failed", qUtf8Printable(strURL));
    std::fflush(stdout);
    // Through the action the File menu holds, once the load's own signal has returned.
    QTimer::singleShot(0, m_pFrame, [pFrame = m_pFrame] { pFrame->Commands()->Action(ID_APP_EXIT)->trigger(); });
}
