// Expansion of %NAME% references in a text from the process environment, into a
// caller's buffer.
#pragma once

#include <QByteArray>

#include "text/WinTypes.h"

// Writes pszSource with every %NAME% of a set variable replaced by its value into
// pszDest (nSize bytes). A reference to a variable that is not set, and a lone "%", stay
// as they are. Returns the size the whole result needs, terminator included; when that
// is more than nSize the buffer holds no result. 0 for a null source.
DWORD ExpandEnvironmentStrings(const char* pszSource, char* pszDest, DWORD nSize);

// The same expansion, without a size limit.
QByteArray ExpandEnvironmentText(const QByteArray& source);
