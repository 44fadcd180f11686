// A page's own full screen (a video's full-screen button, requestFullscreen): the page's
// view leaves its window for a window of its own that fills the screen, says "按 Esc 退出全屏"
// for a few seconds, and goes back to the very place it came from on Esc, F11 or the
// page's own exit. The browser window and the main window are never touched.
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWebEngineFullScreenRequest;
class QWebEngineView;
class QWidget;

class CPageFullScreen : public QObject {
    Q_OBJECT
public:
    explicit CPageFullScreen(QWebEngineView* pBrowser);
    ~CPageFullScreen() override;

    bool IsFullScreen() const { return m_pWindow != nullptr; }
    // The window the page fills the screen in, while it does.
    QWidget* Window() const { return m_pWindow; }
    // Whether the notice shows now.
    bool IsNoticeShown() const;
    // Asks the page to leave full screen, as Esc does.
    void Leave();
    // Puts the page back at once, without asking it: its window is about to go.
    void ReturnNow();

    // How long the notice shows.
    static constexpr int kNoticeMs = 4000;

signals:
    void changed(bool bFullScreen);

private:
    void OnRequest(QWebEngineFullScreenRequest request);
    void Enter();
    void Restore();

    QWebEngineView* m_pBrowser;
    QPointer<QWidget> m_pHome;
    int m_nHomeIndex = -1;
    QWidget* m_pWindow = nullptr;
    QLabel* m_pNotice = nullptr;
};
