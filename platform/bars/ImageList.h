// A row of equally wide images cut from one bitmap, with one colour made transparent.
#pragma once

#include <QList>
#include <QPixmap>
#include <QRgb>

#include "platform/framework/WindowStyle.h"
#include "res/Resource.h"

class CImageList {
public:
    // Cuts bitmap nBitmapID into images cx logical pixels wide (at twice that from the
    // finer bitmap on screens of ratio 2); pixels of colour crMask (given as
    // 0x00BBGGRR) become transparent. nGrow is kept for the callers' sake: a list here
    // holds what the bitmap holds. False when the bitmap is missing or narrower than cx.
    bool Create(UINT nBitmapID, int cx, int nGrow, DWORD crMask);

    int GetImageCount() const { return int(m_images.size()); }
    QPixmap Image(int nImage) const { return m_images.value(nImage); }

private:
    QList<QPixmap> m_images;
};
