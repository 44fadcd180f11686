// What a menu entry shows of a name: the name itself, unless it is so long that the menu
// would grow as wide as the name (a shortcut's file name can run to hundreds of
// characters); then its start and its end around an ellipsis. No widgets; the Favorites
// menu calls it for every entry and keeps the whole name in the entry's tip.
#pragma once

#include <QString>

// How wide an entry may be, in columns of the menu's font: a Latin letter or digit takes
// one, a Chinese character (or another wide one) two: some 500 pixels in the usual
// fonts, well within a small screen.
constexpr int kMenuEntryColumns = 64;

// strText as the entry shows it, in at most nMaxColumns columns. A text that fits comes
// back unchanged. "&" marks the mnemonic and "&&" is a shown "&": a cut never splits the
// pair, and never leaves a marker with nothing after it.
QString MenuEntryText(const QString& strText, int nMaxColumns = kMenuEntryColumns);

// The whole of strText for the tip of a shortened entry: as rich text, so that a name that
// looks like markup shows as written, in lines of at most nMaxColumns columns, so that the
// tip is no wider than the menu was to be.
QString MenuEntryTip(const QString& strText, int nMaxColumns = kMenuEntryColumns);

// The columns strText takes in a menu (markers take none, "&&" one).
int MenuTextColumns(const QString& strText);
