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
    // when what is valid UTF-8 clearly outweighs what is not (a UTF-8 file with a stray
    // byte); else GBK. Valid UTF-8 weighs by its continuation bytes: a Chinese character
    // weighs two, while GBK text, where it happens to be valid UTF-8, mostly forms
    // two-byte sequences that weigh one. An invalid byte weighs two: in a UTF-8 file it
    // is rare, in GBK text nearly every character makes one.
    static TextEncoding Settle(QByteArrayView bytes);

private:
    struct Evidence {
        qsizetype nValid = 0;    // continuation bytes of valid multi-byte UTF-8 characters
        qsizetype nInvalid = 0;  // bytes that neither start nor continue one
    };
    static Evidence Weigh(QByteArrayView bytes);
};
