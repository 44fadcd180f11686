// Icons and bitmaps by resource number.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "res/Resource.h"

// Icon group nID (128 the program, 129 the document type), all its sizes; the
// NAME@2x files join them by themselves where the screens have a ratio of 2.
QIcon AppIcon(UINT nID);
// Bitmap nID as stored, magenta still opaque. Above a device pixel ratio of 1 it is the
// bitmap drawn at twice the size, with its ratio set to 2 so it covers the same logical
// area; the plain one where no such bitmap is stored.
QPixmap ResourceBitmap(UINT nID, qreal dDevicePixelRatio = 1.0);
