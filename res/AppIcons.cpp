#include "res/AppIcons.h"

#include <QFile>

namespace {
// Each size as a loaded image, and its NAME@2x image beside it (read with a ratio of 2).
// Icons given only file names choose among images not yet read on some Qt releases,
// and then serve one small image at a ratio of 2 for every size.
void AddSizes(QIcon& icon, const QString& strStem, std::initializer_list<int> sizes)
{
    for (int nSize : sizes) {
        const QString strName = QStringLiteral(":/res/icons/%1-%2").arg(strStem).arg(nSize);
        icon.addPixmap(QPixmap(strName + QStringLiteral(".png")));
        if (QFile::exists(strName + QStringLiteral("@2x.png")))
            icon.addPixmap(QPixmap(strName + QStringLiteral("@2x.png")));
    }
}
}  // namespace

QIcon AppIcon(UINT nID)
{
    QIcon icon;
    switch (nID) {
    case IDR_MAINFRAME: AddSizes(icon, QStringLiteral("lumo"), {16, 32, 48, 128, 256, 512}); break;
    case IDR_LUMOTYPE: AddSizes(icon, QStringLiteral("doc"), {16, 32}); break;
    default: break;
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
