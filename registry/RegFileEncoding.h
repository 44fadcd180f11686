// Which encoding a .reg file is in. A file without a byte-order mark may be UTF-8 or GBK,
// and neither can be told from the bytes for certain: many GBK characters are valid UTF-8
// byte pairs, and one damaged byte makes a UTF-8 file invalid. The answer weighs the
// whole file, so that an edit, which adds or removes a few lines, rarely changes it; an
// edit that would is refused by the file (see CRegFile), never written.
#pragma once

#include <QByteArrayView>

#include "text/AnsiText.h"

class CRegFileEncoding {
public:
    // A mark decides. Otherwise UTF-8 when nothing in the file is invalid as UTF-8, or
    // when its valid multi-byte UTF-8 characters outnumber the bytes that are invalid
    // as UTF-8 (a UTF-8 file with a stray byte); else GBK.
    static TextEncoding Settle(QByteArrayView bytes);

private:
    struct Evidence {
        qsizetype nValid = 0;    // multi-byte UTF-8 characters
        qsizetype nInvalid = 0;  // bytes that neither start nor continue one
    };
    static Evidence Weigh(QByteArrayView bytes);
};
