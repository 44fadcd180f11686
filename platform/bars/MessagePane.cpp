#include "platform/bars/MessagePane.h"

#include <QPainter>
#include <QStyle>

CMessagePane::CMessagePane(QWidget* pParent) : QLabel(pParent)
{
    // An address is never markup, whatever it looks like.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
    const QRect rect = contentsRect();
    style()->drawItemText(&painter, rect, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          ShownText(text(), fontMetrics(), rect.width()), foregroundRole());
}
