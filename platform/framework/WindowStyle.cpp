#include "platform/framework/WindowStyle.h"

#include <QIcon>
#include <QWidget>

QString AfxRegisterWndClass(unsigned nClassStyle, bool bCursor, bool bBackground, bool bIcon)
{
    return QStringLiteral("Afx:%1:%2:%3:%4")
        .arg(nClassStyle, 0, 16)
        .arg(int(bCursor))
        .arg(int(bBackground))
        .arg(int(bIcon));
}

void ApplyWindowClass(QWidget* pWidget, const QString& strClass)
{
    const QStringList fields = strClass.split(QLatin1Char(':'));
    if (fields.size() != 5 || fields.at(0) != QLatin1String("Afx"))
        return;
    if (fields.at(2) == QLatin1String("0"))
        pWidget->unsetCursor();
    if (fields.at(3) == QLatin1String("0"))
        pWidget->setAttribute(Qt::WA_NoSystemBackground);
    if (fields.at(4) == QLatin1String("0"))
        pWidget->setWindowIcon(QIcon());
}

Qt::WindowFlags FrameWindowFlags(DWORD dwStyle, Qt::WindowFlags base)
{
    Qt::WindowFlags flags = base | Qt::CustomizeWindowHint;
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (dwStyle & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dwStyle & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (dwStyle & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}
