#include "platform/dialogs/GdiObjects.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPalette>

COLORREF GetSysColor(int nIndex)
{
    if (nIndex != COLOR_HIGHLIGHT)
        return RGB(0, 0, 0);
    const QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return RGB(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue()));
}

QColor ColorFromRef(COLORREF cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

HCURSOR LoadHandCursorShape()
{
    // Never freed: whoever holds it may keep it for as long as the process lives.
    static const QCursor* pHand = new QCursor(Qt::PointingHandCursor);
    return pHand;
}
