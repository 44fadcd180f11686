// Dialog units: a dialog template places its controls in units of the dialog font's
// character size, a quarter of the average character width across and an eighth of the
// character height down, so a dialog keeps its proportions with any font.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>

// The average character width and the height of the font, as the dialog manager takes
// them: the width is the mean of the 52 Latin letters, rounded.
QSize DialogBaseUnits(const QFont& font);

// The rectangle in pixels: x * cx / 4 across and y * cy / 8 down.
QRect MapDialogRect(const QRect& rectUnits, const QSize& baseUnits);

// The family to draw a dialog's text in: the template's face when the system has it;
// otherwise, since the templates are written for a Chinese interface, the nearest font
// that has the Simplified Chinese characters (a serif one first, as the template's face
// is one, then any), else the face as given, for the font system to resolve.
QString DialogFontFamily(const QString& strFace, const QStringList& allFamilies,
                         const QStringList& chineseFamilies);

// The template's font, with the family chosen as above from the system's fonts.
QFont DialogFont(const char* pszFaceName, int nPointSize);
