#include "res/AppIcons.h"

QIcon AppIcon(UINT nID)
{
    QIcon icon;
    switch (nID) {
    case IDR_MAINFRAME:
        for (int nSize : {16, 32, 48, 128, 256, 512})
            icon.addFile(QStringLiteral(":/res/icons/lumo-%1.png").arg(nSize));
        break;
    case IDR_LUMOTYPE:
        for (int nSize : {16, 32})
            icon.addFile(QStringLiteral(":/res/icons/doc-%1.png").arg(nSize));
        break;
    default:
        break;
    }
    return icon;
}

QPixmap ResourceBitmap(UINT nID, qreal dDevicePixelRatio)
{
    if (dDevicePixelRatio > 1.0) {
        QPixmap doubled(QStringLiteral(":/res/bitmaps/toolbar-%1@2x.xpm").arg(nID));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2.0);
            return doubled;
        }
    }
    return QPixmap(QStringLiteral(":/res/bitmaps/toolbar-%1.xpm").arg(nID));
}
