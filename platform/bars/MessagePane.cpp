#include "platform/bars/MessagePane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <utility>

CMessagePane::CMessagePane(QWidget* pParent) : QLabel(pParent)
{
    // An address is never markup, whatever it looks like.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_noticeTimer.setSingleShot(true);
    connect(&m_noticeTimer, &QTimer::timeout, this, &CMessagePane::ClearNotice);
}

// The height of one line whatever the text, and no width of its own.
QSize CMessagePane::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom());
}

QSize CMessagePane::minimumSizeHint() const
{
    return sizeHint();
}

QString CMessagePane::ShownText(const QString& strText, const QFontMetrics& fm, int nWidth)
{
    QString strLine = strText;
    strLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return fm.elidedText(strLine, Qt::ElideRight, qMax(0, nWidth));
}

void CMessagePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A notice that takes a click looks like a link.
    if (m_fnClick) {
        QFont font = painter.font();
        font.setUnderline(true);
        painter.setFont(font);
    }
    const QRect rect = contentsRect();
    style()->drawItemText(&painter, rect, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          ShownText(ShownMessage(), fontMetrics(), rect.width()), foregroundRole());
}

void CMessagePane::ShowNotice(const QString& strText, int nMs, std::function<void()> fnClick,
                              const QString& strDescription)
{
    m_strNotice = strText;
    m_bNotice = true;
    m_fnClick = std::move(fnClick);
    m_bPressed = false;
    // A screen reader reads the notice, not the text it covers.
    setAccessibleName(strText);
    setAccessibleDescription(m_fnClick ? strDescription : QString());
    setToolTip(m_fnClick ? strDescription : QString());
    if (m_fnClick)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (nMs > 0)
        m_noticeTimer.start(nMs);
    else
        m_noticeTimer.stop();
    update();
}

void CMessagePane::ClearNotice()
{
    m_noticeTimer.stop();
    m_strNotice.clear();
    m_bNotice = false;
    m_fnClick = nullptr;
    m_bPressed = false;
    setAccessibleName(QString());
    setAccessibleDescription(QString());
    setToolTip(QString());
    unsetCursor();
    update();
}

void CMessagePane::mousePressEvent(QMouseEvent* pEvent)
{
    m_bPressed = m_fnClick && pEvent->button() == Qt::LeftButton;
    if (!m_bPressed)
        QLabel::mousePressEvent(pEvent);
}

// A click is a press and a release on the pane; the notice goes with it, so its action
// runs once.
void CMessagePane::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const bool bClick = std::exchange(m_bPressed, false) && pEvent->button() == Qt::LeftButton
        && rect().contains(pEvent->position().toPoint()) && m_fnClick;
    if (!bClick) {
        QLabel::mouseReleaseEvent(pEvent);
        return;
    }
    const std::function<void()> fnClick = std::exchange(m_fnClick, nullptr);
    ClearNotice();
    fnClick();
}
