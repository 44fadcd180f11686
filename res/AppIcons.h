// Icons and bitmaps by resource number.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "res/Resource.h"

// Icon group nID (128 the program, 129 the document type), all its sizes.
QIcon AppIcon(UINT nID);
// Bitmap nID as stored, magenta still opaque.
QPixmap ResourceBitmap(UINT nID);
