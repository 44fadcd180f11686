/*
 * Settles a file's encoding from its byte-order mark or, without one, from a single pass that
 * counts evidence for and against UTF-8.
 */
#include "registry/RegFileEncoding.h"

CRegFileEncoding::Evidence CRegFileEncoding::Weigh(QByteArrayView bytes)
{
    Evidence evidence;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int nLength = Utf8SequenceLength(p + i, n - i);
        if (nLength > 0) {
            evidence.nValid += nLength - 1;
            i += nLength;
        } else {
            ++evidence.nInvalid;
            // Moving on by one byte lets the next valid character be recognised right after a
            // damaged one.
            ++i;
        }
    }
    return evidence;
}

TextEncoding CRegFileEncoding::Settle(QByteArrayView bytes)
{
    const QByteArrayView utf16Mark("\xFF\xFE", 2);
    const QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);
    if (bytes.startsWith(utf16Mark))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith(utf8Mark))
        return TextEncoding::Utf8WithBom;
    const Evidence evidence = Weigh(bytes);
    // Three Chinese characters weigh 6: they outweigh two invalid bytes (4), but not three (6).
    // Empty and pure ASCII input has no invalid byte and is UTF-8.
    return evidence.nInvalid == 0 || evidence.nValid > 2 * evidence.nInvalid ? TextEncoding::Utf8
                                                                             : TextEncoding::Gbk;
}
