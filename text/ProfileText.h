// The reading of one value from a profile (INI) file, as the platform's profile reader
// does it, on the file's bytes: the file may come from Windows, in the GBK code page or
// in UTF-16 with a byte-order mark, with CRLF line ends.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "text/WinTypes.h"

// The value of pszKey in section pszSection, or strDefault when the section or the key is
// missing, cut to what a buffer of nSize bytes holds. Section and key names match without
// regard to letter case and to white space around them; a value loses the white space
// around it and one pair of enclosing quotes. The first matching key counts.
QString ProfileValue(QByteArrayView fileBytes, QStringView section, QStringView key, const QString& strDefault,
                     DWORD nSize);

// strText as it fits in a buffer of nSize bytes of UTF-8 with its terminator, so at
// most nSize - 1 bytes; the cut never falls inside a character.
QString CutToBuffer(const QString& strText, DWORD nSize);

// A file name's bytes as text: UTF-8 when they are valid UTF-8, else the GBK code page
// in which Windows tools write names.
QString DecodeFileName(QByteArrayView name);
