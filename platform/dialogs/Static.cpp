#include "platform/dialogs/Static.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {
constexpr const char* kStyleProperty = "lumoWindowStyle";
}  // namespace

CStatic::CStatic() = default;

CStatic::~CStatic()
{
    if (m_pWnd)
        m_pWnd->removeEventFilter(this);
    if (m_pTopLevel)
        m_pTopLevel->removeEventFilter(this);
    if (HasCapture())
        ReleaseCapture();
}

bool CStatic::SubclassDlgItem(int nID, QWidget* pParent)
{
    if (!pParent)
        return false;
    for (QLabel* pLabel : pParent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pLabel->property("lumoControlId").toInt() == nID && pLabel->property("lumoControlId").isValid())
            return SubclassWindow(pLabel);
    }
    return false;
}

bool CStatic::SubclassWindow(QLabel* pWnd)
{
    if (!pWnd || IsWindow())
        return false;
    m_pWnd = pWnd;
    PreSubclassWindow();
    // Pointer moves reach a control without a button held only with tracking on, as
    // they always reach a window.
    pWnd->setMouseTracking(true);
    pWnd->installEventFilter(this);
    m_pTopLevel = pWnd->window();
    if (m_pTopLevel != pWnd)
        m_pTopLevel->installEventFilter(this);
    return true;
}

DWORD CStatic::StyleOf(const QWidget* pWnd)
{
    return pWnd ? pWnd->property(kStyleProperty).toUInt() : 0;
}

void CStatic::ApplyStyle(QLabel* pWnd, DWORD dwStyle)
{
    pWnd->setProperty(kStyleProperty, uint(dwStyle));
    Qt::Alignment alignment = Qt::AlignLeft;
    if (dwStyle & SS_CENTER)
        alignment = Qt::AlignHCenter;
    else if (dwStyle & SS_RIGHT)
        alignment = Qt::AlignRight;
    alignment |= (dwStyle & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    pWnd->setAlignment(alignment);
}

DWORD CStatic::GetStyle() const
{
    return StyleOf(m_pWnd);
}

void CStatic::SetStyle(DWORD dwStyle)
{
    if (m_pWnd)
        ApplyStyle(m_pWnd, dwStyle);
}

QString CStatic::GetWindowText() const
{
    return m_pWnd ? m_pWnd->text() : QString();
}

void CStatic::SetWindowText(const QString& strText)
{
    if (m_pWnd)
        m_pWnd->setText(strText);
}

QFont CStatic::GetFont() const
{
    return m_pWnd ? m_pWnd->font() : QFont();
}

void CStatic::SetFont(const QFont& font, bool bRedraw)
{
    if (!m_pWnd)
        return;
    m_pWnd->setFont(font);
    if (bRedraw)
        m_pWnd->repaint();
}

QRect CStatic::GetWindowRect() const
{
    if (!m_pWnd)
        return QRect();
    return m_pWnd->isWindow() ? m_pWnd->frameGeometry() : m_pWnd->geometry();
}

QRect CStatic::GetClientRect() const
{
    return m_pWnd ? m_pWnd->rect() : QRect();
}

void CStatic::MoveWindow(const QRect& rect)
{
    if (m_pWnd)
        m_pWnd->setGeometry(rect);
}

void CStatic::Invalidate()
{
    if (m_pWnd)
        m_pWnd->update();
}

void CStatic::RedrawWindow()
{
    if (m_pWnd)
        m_pWnd->repaint();
}

void CStatic::SetCapture()
{
    if (m_pWnd)
        m_pWnd->grabMouse();
}

void CStatic::ReleaseCapture()
{
    if (QWidget* pGrabber = QWidget::mouseGrabber())
        pGrabber->releaseMouse();
}

bool CStatic::HasCapture() const
{
    return m_pWnd && QWidget::mouseGrabber() == m_pWnd;
}

bool CStatic::PreTranslateMessage(QEvent*)
{
    return false;
}

void CStatic::OnMouseMove(Qt::MouseButtons, const QPoint&)
{
}

bool CStatic::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pTopLevel && pWatched != m_pWnd) {
        if (pEvent->type() == QEvent::WindowBlocked || pEvent->type() == QEvent::Hide)
            OnCancelMode();
        return false;
    }
    if (pWatched != m_pWnd)
        return false;
    if (PreTranslateMessage(pEvent))
        return true;
    switch (pEvent->type()) {
    case QEvent::Enter:
        OnSetCursor();
        break;
    case QEvent::MouseMove: {
        OnSetCursor();
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        OnMouseMove(pMouse->buttons(), pMouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonPress:
        // The control tells its parent of a click as the button goes down.
        if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton && (GetStyle() & SS_NOTIFY)) {
            OnClicked();
            return true;
        }
        break;
    case QEvent::Paint: {
        const QColor color = CtlColor();
        if (color.isValid())
            return PaintWithColor(color);
        break;
    }
    default:
        break;
    }
    return false;
}

bool CStatic::PaintWithColor(const QColor& color)
{
    QPainter painter(m_pWnd);
    QPalette palette = m_pWnd->palette();
    palette.setColor(QPalette::WindowText, color);
    // Nothing is filled first: the parent's background shows through around the text.
    m_pWnd->style()->drawItemText(&painter, m_pWnd->contentsRect(), int(m_pWnd->alignment()), palette,
                                  m_pWnd->isEnabled(), m_pWnd->text(), QPalette::WindowText);
    return true;
}
