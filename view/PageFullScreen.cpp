#include "view/PageFullScreen.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "res/Resource.h"
#include "res/StringTable.h"

CPageFullScreen::CPageFullScreen(QWebEngineView* pBrowser) : QObject(pBrowser), m_pBrowser(pBrowser)
{
    connect(pBrowser->page(), &QWebEnginePage::fullScreenRequested, this, &CPageFullScreen::OnRequest);
}

CPageFullScreen::~CPageFullScreen() = default;

void CPageFullScreen::ReturnNow()
{
    if (IsFullScreen()) {
        Restore();
        emit changed(false);
    }
}

bool CPageFullScreen::IsNoticeShown() const
{
    return m_pNotice && m_pNotice->isVisible();
}

void CPageFullScreen::Leave()
{
    if (IsFullScreen())
        m_pBrowser->page()->triggerAction(QWebEnginePage::ExitFullScreen);
}

void CPageFullScreen::OnRequest(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn() == IsFullScreen()) {
        request.accept();
        return;
    }
    // Only a page that shows in a window of the program goes full screen.
    if (request.toggleOn() && !qobject_cast<QBoxLayout*>(m_pBrowser->parentWidget() ? m_pBrowser->parentWidget()->layout() : nullptr)) {
        request.reject();
        return;
    }
    request.accept();
    if (request.toggleOn())
        Enter();
    else
        Restore();
    emit changed(IsFullScreen());
}

void CPageFullScreen::Enter()
{
    m_pHome = m_pBrowser->parentWidget();
    auto* pHomeLayout = static_cast<QBoxLayout*>(m_pHome->layout());
    m_nHomeIndex = pHomeLayout->indexOf(m_pBrowser);

    m_pWindow = new QWidget(nullptr, Qt::Window);
    m_pWindow->setObjectName(QStringLiteral("PageFullScreen"));
    m_pWindow->setWindowTitle(m_pBrowser->title());
    auto* pLayout = new QVBoxLayout(m_pWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser);
    m_pNotice = new QLabel(ResourceString(IDS_FULL_SCREEN_NOTICE), m_pWindow);
    m_pNotice->setObjectName(QStringLiteral("FullScreenNotice"));
    m_pNotice->setStyleSheet(QStringLiteral("QLabel { background: rgba(32, 32, 32, 220); color: white;"
                                            " padding: 10px 18px; border-radius: 6px; font-size: 15px; }"));
    m_pNotice->adjustSize();
    // Esc and F11 on the window itself: the page has the keyboard, and its own handlers
    // must not keep the user in.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F11)}) {
        auto* pShortcut = new QShortcut(key, m_pWindow);
        pShortcut->setContext(Qt::WindowShortcut);
        connect(pShortcut, &QShortcut::activated, this, &CPageFullScreen::Leave);
    }
    m_pWindow->showFullScreen();
    m_pBrowser->show();
    m_pNotice->move((m_pWindow->width() - m_pNotice->width()) / 2, 24);
    m_pNotice->raise();
    m_pNotice->show();
    QTimer::singleShot(kNoticeMs, m_pNotice, &QWidget::hide);
    m_pWindow->activateWindow();
    m_pBrowser->setFocus();
}

void CPageFullScreen::Restore()
{
    QWidget* pWindow = std::exchange(m_pWindow, nullptr);
    m_pNotice = nullptr;
    if (m_pHome) {
        auto* pHomeLayout = static_cast<QBoxLayout*>(m_pHome->layout());
        pHomeLayout->insertWidget(qBound(0, m_nHomeIndex, pHomeLayout->count()), m_pBrowser);
        m_pBrowser->show();
        m_pHome->window()->activateWindow();
        m_pBrowser->setFocus();
    }
    if (pWindow) {
        pWindow->hide();
        pWindow->deleteLater();
    }
}
