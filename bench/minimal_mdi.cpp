// The engine's own cost, for comparison: a main window whose multi-document area gets
// plain web views with the engine's default settings, on the benchmark's schedule (the
// next view when the one before has loaded its page).
//
//   minimal_mdi URL COUNT [WxH]
//
// WxH gives every page view that size, so the engine draws as many pixels for this
// program as for the one it is set beside; without it a view fills three quarters of
// the area. Output as lumo_bench's: "windows_ms=N", "view_size=WxH", then "READY",
// then it waits to be ended.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <memory>

namespace {
class Opener : public QObject {
public:
    Opener(QMdiArea* pArea, QUrl url, int nCount, QSize viewSize)
        : m_pArea(pArea), m_url(std::move(url)), m_nCount(nCount), m_viewSize(viewSize)
    {
    }

    void OpenNext()
    {
        if (m_nOpened >= m_nCount) {
            const QSize size = m_pLastView ? m_pLastView->size() : QSize();
            std::printf("windows_ms=%lld\nview_size=%dx%d\nREADY\n", static_cast<long long>(m_timer.elapsed()),
                        size.width(), size.height());
            std::fflush(stdout);
            return;
        }
        ++m_nOpened;
        auto* pView = new QWebEngineView;
        m_pLastView = pView;
        QMdiSubWindow* pWindow = m_pArea->addSubWindow(pView);
        pWindow->resize(m_pArea->size() * 3 / 4);
        pWindow->show();
        if (m_viewSize.isValid())
            pWindow->resize(pWindow->size() - pView->size() + m_viewSize);
        auto pConnection = std::make_shared<QMetaObject::Connection>();
        *pConnection = connect(pView, &QWebEngineView::loadFinished, this, [this, pConnection](bool) {
            disconnect(*pConnection);
            QMetaObject::invokeMethod(this, [this] { OpenNext(); }, Qt::QueuedConnection);
        });
        pView->load(m_url);
    }

    QElapsedTimer m_timer;

private:
    QMdiArea* m_pArea;
    QUrl m_url;
    int m_nCount;
    QSize m_viewSize;
    int m_nOpened = 0;
    QWebEngineView* m_pLastView = nullptr;
};
}  // namespace

int main(int argc, char* argv[])
{
    QSize viewSize;
    if (argc == 4 && std::sscanf(argv[3], "%dx%d", &viewSize.rwidth(), &viewSize.rheight()) != 2)
        viewSize = QSize();
    if (argc < 3 || argc > 4 || std::atoi(argv[2]) < 1 || (argc == 4 && viewSize.isEmpty())) {
        std::fprintf(stderr, "usage: minimal_mdi URL COUNT [WxH] (COUNT a positive number, WxH a size)\n");
        return 2;
    }
    int nQtArgc = 1;
    QApplication application(nQtArgc, argv);
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    auto* pArea = new QMdiArea;
    window.setCentralWidget(pArea);
    // Sized to the screen before it is shown, so the area is as large as Lumo's from the
    // first view on, whether or not the window manager honours the maximised state early.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    Opener opener(pArea, QUrl(QString::fromLocal8Bit(argv[1])), std::atoi(argv[2]), viewSize);
    // Timed from before the main window, as the program's start-up is.
    opener.m_timer = timer;
    opener.OpenNext();
    return QApplication::exec();
}
