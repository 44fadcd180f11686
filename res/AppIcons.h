// Icons and bitmaps by resource number.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "res/Resource.h"

// Icon group nID (128 the program, 129 the document type), all its sizes, each with its
// image drawn at twice the size (NAME@2x) for screens with a ratio of 2.
QIcon AppIcon(UINT nID);
// Bitmap nID as stored, magenta still opaque. Above a device pixel ratio of 1 it is the
// bitmap drawn at twice the size, with its ratio set to 2 so it covers the same logical
// area; the plain one where no such bitmap is stored.
QPixmap ResourceBitmap(UINT nID, qreal dDevicePixelRatio = 1.0);
