#include "registry/RegFileEncoding.h"

namespace {

// How long the UTF-8 sequence that this byte leads would be; whether it really is one
// is for IsValidUtf8 to say.
qsizetype LeadLength(unsigned char c)
{
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
}

}  // namespace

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
        const qsizetype nLength = qMin(LeadLength(p[i]), n - i);
        if (IsValidUtf8(bytes.sliced(i, nLength))) {
            evidence.nValid += nLength - 1;
            i += nLength;
        } else {
            ++evidence.nInvalid;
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
    return evidence.nInvalid == 0 || evidence.nValid > 2 * evidence.nInvalid ? TextEncoding::Utf8
                                                                             : TextEncoding::Gbk;
}
