#include "platform/bars/ImageList.h"

#include <QBitmap>
#include <QColor>
#include <QGuiApplication>

#include "res/AppIcons.h"

bool CImageList::Create(UINT nBitmapID, int cx, int, DWORD crMask)
{
    m_images.clear();
    // On screens of ratio 2 the strip drawn at twice the size keeps the images crisp; cx
    // stays in logical pixels, so the buttons keep their size.
    QPixmap strip = ResourceBitmap(nBitmapID, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    const qreal dRatio = strip.devicePixelRatio();
    const int cxPixels = qRound(cx * dRatio);
    if (strip.isNull() || cx <= 0 || strip.width() < cxPixels)
        return false;
    const QColor mask(int(crMask & 0xFF), int((crMask >> 8) & 0xFF), int((crMask >> 16) & 0xFF));
    strip.setMask(strip.createMaskFromColor(mask, Qt::MaskInColor));
    for (int x = 0; x + cxPixels <= strip.width(); x += cxPixels) {
        QPixmap image = strip.copy(x, 0, cxPixels, strip.height());
        image.setDevicePixelRatio(dRatio);
        m_images.append(image);
    }
    return true;
}
