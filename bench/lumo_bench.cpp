// Drives the real program for the benchmark: start-up as the program does it, then
// browser windows opened one after another by the road every window takes (pending
// address, then New), each when the one before has loaded its page.
//
//   lumo_bench URL COUNT
//
// Prints "windows_ms=N" once the last page has loaded, the last page view's size as
// "view_size=WxH", then "READY" and waits until it is ended, so the runner can measure
// the memory of the process and its engine processes.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebEngineView>
#include <cstdio>

#include "app/Lumo.h"
#include "frame/MainFrm.h"
#include "platform/startup/ApplicationStart.h"
#include "tabs/ViewManager.h"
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
            std::printf("windows_ms=%lld\nview_size=%dx%d\nREADY\n", static_cast<long long>(m_timer.elapsed()),
                        size.width(), size.height());
            std::fflush(stdout);
            return;
        }
        m_pFrame->m_strNextURL = m_strURL;
        m_pFrame->SendCommand(ID_FILE_NEW);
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
    return theApp.Run();
}
