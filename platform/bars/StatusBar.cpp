#include "platform/bars/StatusBar.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QThread>
#include <utility>

#include "text/FaultInjection.h"
#include "platform/bars/LockKeys.h"
#include "platform/bars/MessagePane.h"
#include "res/StringTable.h"

namespace {
bool KeyIsOn(UINT nID, const LockKeyState& state)
{
    switch (nID) {
    case ID_INDICATOR_CAPS: return state.bCaps;
    case ID_INDICATOR_NUM: return state.bNum;
    case ID_INDICATOR_SCRL: return state.bScroll;
    default: return false;
    }
}
}  // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    if (m_bWatching)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool CStatusBar::Create(QMainWindow* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || CFaultInjection::ShouldFail(FaultPoint::StatusBarCreate))
        return false;
    m_pFrame = pParentWnd;
    setObjectName(QStringLiteral("StatusBar%1").arg(nID));
    // The frame's window class paints no background, and a status bar paints none of
    // its own: without this its text would sit on whatever was there before.
    setAutoFillBackground(true);
    m_pMessage = new CMessagePane(this);
    m_pMessage->setObjectName(QStringLiteral("MessagePane"));
    addWidget(m_pMessage, 1);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("ProgressPane"));
    m_pProgress->setRange(0, 100);
    m_pProgress->setTextVisible(false);
    m_pProgress->setFixedWidth(160);
    addWidget(m_pProgress);
    m_pProgress->hide();
    // The bar brings its panes back itself when a prompt goes; the progress bar only
    // when it is still wanted.
    connect(this, &QStatusBar::messageChanged, this, &CStatusBar::ShowProgressUnlessCovered);
    ShowIdleMessage();
    pParentWnd->setStatusBar(this);
    setVisible(dwStyle & WS_VISIBLE);
    return true;
}

bool CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!m_pFrame || !lpIDArray || nIDCount <= 0 || CFaultInjection::ShouldFail(FaultPoint::StatusBarIndicators))
        return false;
    for (const Pane& pane : std::as_const(m_panes))
        delete pane.pLabel;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID != ID_SEPARATOR) {
            pane.strText = ResourceString(pane.nID);
            pane.pLabel = new QLabel(pane.strText, this);
            pane.pLabel->setObjectName(QStringLiteral("Indicator%1").arg(pane.nID));
            pane.pLabel->setAlignment(Qt::AlignCenter);
            // A pane whose key is off is blank, not gone: it keeps the width of its
            // text, so no other pane moves when a key turns.
            pane.pLabel->setMinimumWidth(pane.pLabel->sizeHint().width());
            pane.pLabel->clear();
            addPermanentWidget(pane.pLabel);
        }
        m_panes.append(pane);
    }
    // The lock keys change with key presses here and, while the program does nothing,
    // in other programs; the idle pass after each batch of events catches both. Asking
    // the display server is a round trip, so idle passes ask at most a few times a
    // second; a key press here asks at once.
    if (!m_bWatching) {
        m_bWatching = true;
        QCoreApplication::instance()->installEventFilter(this);
        if (auto* pDispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
            connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CStatusBar::OnIdle);
    }
    UpdateIndicators();
    return true;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.size() ? m_panes.at(nIndex).nID : ID_SEPARATOR;
}

QString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_panes.size())
        return QString();
    const Pane& pane = m_panes.at(nIndex);
    return pane.pLabel ? pane.strText : GetMessageText();
}

QString CStatusBar::GetShownText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_panes.size())
        return QString();
    const Pane& pane = m_panes.at(nIndex);
    if (!pane.pLabel)
        return GetMessageText();
    return pane.pLabel->isVisibleTo(this) ? pane.pLabel->text() : QString();
}

QRect CStatusBar::GetItemRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_panes.size())
        return QRect();
    const QLabel* pLabel = m_panes.at(nIndex).pLabel ? m_panes.at(nIndex).pLabel : m_pMessage;
    return pLabel->isVisibleTo(this) ? pLabel->geometry() : QRect();
}

// A menu's prompt arrives as the bar's own temporary message and covers the pane.
QString CStatusBar::GetMessageText() const
{
    const QString strMessage = currentMessage();
    if (!strMessage.isEmpty())
        return strMessage;
    return m_pMessage ? m_pMessage->ShownMessage() : QString();
}

void CStatusBar::SetMessageText(const QString& strText)
{
    if (m_pMessage)
        m_pMessage->setText(strText);
}

void CStatusBar::ShowNotice(const QString& strText, int nMs, std::function<void()> fnClick,
                            const QString& strDescription)
{
    if (m_pMessage)
        m_pMessage->ShowNotice(strText, nMs, std::move(fnClick), strDescription);
}

void CStatusBar::ShowIdleMessage()
{
    SetMessageText(ResourceString(AFX_IDS_IDLEMESSAGE));
}

void CStatusBar::SetProgress(int nPercent)
{
    if (!m_pProgress)
        return;
    // Nothing has come yet: a busy bar rather than an empty one, so a server that keeps
    // the user waiting still shows that the browser is at work.
    const int nValue = qBound(0, nPercent, 100);
    m_pProgress->setMaximum(nValue == 0 ? 0 : 100);
    m_pProgress->setValue(nValue);
    m_bProgressWanted = true;
    ShowProgressUnlessCovered();
}

void CStatusBar::HideProgress()
{
    m_bProgressWanted = false;
    ShowProgressUnlessCovered();
}

int CStatusBar::GetProgress() const
{
    return m_pProgress && m_bProgressWanted ? qMax(0, m_pProgress->value()) : -1;
}

void CStatusBar::ShowProgressUnlessCovered()
{
    if (m_pProgress)
        m_pProgress->setVisible(m_bProgressWanted && currentMessage().isEmpty());
}

void CStatusBar::OnIdle()
{
    if (m_lastQuery.isValid() && m_lastQuery.elapsed() < kIdleQueryIntervalMs)
        return;
    UpdateIndicators();
}

void CStatusBar::UpdateIndicators()
{
    m_lastQuery.start();
    LockKeyState state;
    QueryLockKeys(state);
    for (const Pane& pane : std::as_const(m_panes)) {
        if (!pane.pLabel)
            continue;
        const QString strShown = KeyIsOn(pane.nID, state) ? pane.strText : QString();
        if (pane.pLabel->text() != strShown)
            pane.pLabel->setText(strShown);
    }
}

CStatusBar* CStatusBar::FromFrame(QMainWindow* pFrame)
{
    return pFrame ? pFrame->findChild<CStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CStatusBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease)
        UpdateIndicators();
    return QStatusBar::eventFilter(pWatched, pEvent);
}
