// One argument of an Exec line (desktop entries, the bus's activation entries), quoted
// by the Desktop Entry rules so that any path reaches the program as it is.
#pragma once

#include <QString>

// As it is when it holds no reserved character; else in double quotes, with '"', '`',
// '$' and '\' escaped by a backslash.
QString QuoteExecArgument(const QString& strArgument);

// A value as the entry file holds it: backslashes doubled, line breaks and tabs as
// escapes. This escaping is undone before the quoting above, so a quoted argument goes
// through both: a literal backslash becomes four.
QString EscapeEntryValue(const QString& strValue);
