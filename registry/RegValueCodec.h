// How value data looks inside a hex list of the file, against how the program sees it.
// Only the string types differ: a version 5 file keeps them as UTF-16LE, a REGEDIT4 file
// in its own code page; the program always sees UTF-8.
#pragma once

#include "text/AnsiText.h"
#include "registry/RegValue.h"

class CRegValueCodec {
public:
    static bool IsStringType(DWORD dwType);

    // The program's view of data read from a hex list. False when a string type's bytes
    // are not whole text in the encoding they are kept in (an odd byte of UTF-16, a lone
    // surrogate, a byte that is no GBK): reading them would quietly lose those bytes.
    static bool FromHexList(DWORD dwType, const QByteArray& bytes, RegFormat format,
                            TextEncoding encoding, RegValue* pValue);

    // The bytes to write into a hex list. Fails with ERROR_NO_UNICODE_TRANSLATION when a
    // string type's data is not UTF-8, or does not fit the file's code page.
    static DWORD ToHexList(const RegValue& value, RegFormat format, TextEncoding encoding,
                           QByteArray* pBytes);
};
