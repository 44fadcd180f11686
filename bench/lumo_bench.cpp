// Drives the real program for the benchmark: start-up as the program does it, then
// browser windows opened one after another by the road every window takes (pending
// address, then New), each when the one before has loaded its page.
//
//   lumo_bench URL COUNT
//
// Prints "windows_ms=N" once the last page has loaded, the last page view's size as
// "view_size=WxH", how many windows lie wholly under others as "covered=N", then "READY" and waits until it is ended, so the runner can measure
// the memory of the process and its engine processes.
//
// A line "clicks" on standard input then clicks tabs of windows that lie under others,
// one after another, and prints "tab_click_ms=N", the median time from the click until
// the window is active and its page has drawn a frame, then "DONE".
//
// A line "cover" maximises the last window over all others, "uncover" puts it back on the
// staircase; each prints "covered=N" once the views have been told, then "DONE".
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "app/Lumo.h"
#include "frame/MainFrm.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/startup/ApplicationStart.h"
#include "tabs/TabStripBar.h"
#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"
#include "view/LumoView.h"

namespace {
class WindowOpener : public QObject {
public:
    WindowOpener(CMainFrame* pFrame, QString strURL, int nCount)
        : m_pFrame(pFrame), m_strURL(std::move(strURL)), m_nCount(nCount)
    {
    }

    void Start()
    {
        // Start-up opened the first window already, at the store's start address.
        if (theViewManager.GetCount() == 1)
            WaitFor(theViewManager.m_apViews.last());
        else
            OpenNext();
    }

private:
    void OpenNext()
    {
        if (theViewManager.GetCount() >= m_nCount) {
            const QSize size = theViewManager.m_apViews.last()->Browser()->size();
            const auto nCovered = std::count_if(theViewManager.m_apViews.cbegin(), theViewManager.m_apViews.cend(),
                                                [](const CLumoView* pView) { return pView->IsCovered(); });
            std::printf("windows_ms=%lld\nview_size=%dx%d\ncovered=%d\nREADY\n",
                        static_cast<long long>(m_timer.elapsed()), size.width(), size.height(), int(nCovered));
            std::fflush(stdout);
            return;
        }
        m_pFrame->OpenWindowAt(m_strURL, false);
        WaitFor(theViewManager.m_apViews.last());
    }

    void WaitFor(CLumoView* pView)
    {
        auto pConnection = std::make_shared<QMetaObject::Connection>();
        *pConnection = connect(pView->Browser(), &QWebEngineView::loadFinished, this, [this, pConnection](bool) {
            disconnect(*pConnection);
            QMetaObject::invokeMethod(this, [this] { OpenNext(); }, Qt::QueuedConnection);
        });
    }

public:
    QElapsedTimer m_timer;

private:
    CMainFrame* m_pFrame;
    QString m_strURL;
    int m_nCount;
};

// Clicks a tab the way the user does, on a window nobody sees when there is one among the
// tabs the strip shows (those are the clicks that cost most: the engine draws the page
// anew), and times it until the page has drawn a frame: two animation frames after the
// click, a frame with the window in front has reached the screen.
class TabClicker : public QObject {
public:
    static constexpr int kClicks = 10;

    void Start()
    {
        m_anTimes.clear();
        ClickNext();
    }

private:
    void ClickNext()
    {
        CTabStripBar* pStrip = theWindowTabCtrl.Window();
        const int nTab = pStrip ? PickTab(pStrip) : -1;
        if (m_anTimes.size() >= kClicks || nTab < 0) {
            Report();
            return;
        }
        CLumoView* pView = pStrip->ViewAt(nTab);
        QWebEnginePage* pPage = pView->Browser()->page();
        auto pConnection = std::make_shared<QMetaObject::Connection>();
        const QString strMark = QStringLiteral("drawn %1").arg(m_anTimes.size());
        *pConnection = connect(pPage, &QWebEnginePage::titleChanged, this, [this, pConnection, strMark](const QString& strTitle) {
            if (strTitle != strMark)
                return;
            disconnect(*pConnection);
            m_anTimes.append(m_clock.nsecsElapsed() / 1000000.0);
            QMetaObject::invokeMethod(this, [this] { ClickNext(); }, Qt::QueuedConnection);
        });
        m_clock.start();
        QTest::mouseClick(pStrip, Qt::LeftButton, Qt::NoModifier, pStrip->tabRect(nTab).center());
        pPage->runJavaScript(QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => { document.title = '%1'; }))")
                                 .arg(strMark));
    }

    // A shown tab other than the current one, preferring one whose window is covered.
    static int PickTab(CTabStripBar* pStrip)
    {
        int nFallback = -1;
        for (int nTab = pStrip->count() - 1; nTab >= 0; --nTab) {
            if (nTab == pStrip->currentIndex() || !pStrip->rect().contains(pStrip->tabRect(nTab)))
                continue;
            if (pStrip->ViewAt(nTab)->IsCovered())
                return nTab;
            if (nFallback < 0)
                nFallback = nTab;
        }
        return nFallback;
    }

    void Report()
    {
        QList<double> anSorted = m_anTimes;
        std::sort(anSorted.begin(), anSorted.end());
        const double dMedian = anSorted.isEmpty() ? -1.0 : anSorted.at(anSorted.size() / 2);
        std::printf("tab_click_ms=%.1f\nDONE\n", dMedian);
        std::fflush(stdout);
    }

    QElapsedTimer m_clock;
    QList<double> m_anTimes;
};
// Lays the last window over all others or back on the staircase, for the memory of
// covered windows against the same windows in sight.
void CoverOthers(CMainFrame* pFrame, bool bCover)
{
    CMDIChildWnd* pChild = theViewManager.m_apViews.last()->GetParentFrame();
    if (bCover)
        pFrame->MDIMaximize(pChild);
    else
        pChild->showNormal();
    // Coverage is worked out once the window manager's and the area's events are through.
    QTimer::singleShot(500, pFrame, [] {
        const auto nCovered = std::count_if(theViewManager.m_apViews.cbegin(), theViewManager.m_apViews.cend(),
                                            [](const CLumoView* pView) { return pView->IsCovered(); });
        std::printf("covered=%d\nDONE\n", int(nCovered));
        std::fflush(stdout);
    });
}
}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumo_bench URL COUNT\n");
        return 2;
    }
    const QString strURL = QString::fromLocal8Bit(argv[1]);
    const int nCount = std::atoi(argv[2]);
    if (nCount < 1) {
        std::fprintf(stderr, "lumo_bench: COUNT must be a positive number, not \"%s\"\n", argv[2]);
        return 2;
    }
    // The program's own command line stays empty: start-up reads it as the shell's.
    int nQtArgc = 1;
    const std::unique_ptr<QApplication> pApplication = StartApplication(nQtArgc, argv);
    QElapsedTimer timer;
    timer.start();
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "lumo_bench: start-up failed\n");
        return 1;
    }
    WindowOpener opener(static_cast<CMainFrame*>(AfxGetMainWnd()), strURL, nCount);
    // Timed from before start-up, which makes the main window and the first window.
    opener.m_timer = timer;
    opener.Start();
    TabClicker clicker;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &clicker, [&clicker, &input] {
        char achLine[64] = {};
        const ssize_t nRead = ::read(STDIN_FILENO, achLine, sizeof achLine - 1);
        if (nRead <= 0) {
            input.setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(achLine).trimmed();
        if (command == "clicks")
            clicker.Start();
        else if (command == "cover" || command == "uncover")
            CoverOthers(static_cast<CMainFrame*>(AfxGetMainWnd()), command == "cover");
    });
    return theApp.Run();
}
