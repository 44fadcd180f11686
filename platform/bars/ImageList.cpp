#include "platform/bars/ImageList.h"

#include <QBitmap>
#include <QColor>

#include "res/AppIcons.h"

bool CImageList::Create(UINT nBitmapID, int cx, int, DWORD crMask)
{
    m_images.clear();
    QPixmap strip = ResourceBitmap(nBitmapID);
    if (strip.isNull() || cx <= 0 || strip.width() < cx)
        return false;
    const QColor mask(int(crMask & 0xFF), int((crMask >> 8) & 0xFF), int((crMask >> 16) & 0xFF));
    strip.setMask(strip.createMaskFromColor(mask, Qt::MaskInColor));
    for (int x = 0; x + cx <= strip.width(); x += cx)
        m_images.append(strip.copy(x, 0, cx, strip.height()));
    return true;
}
