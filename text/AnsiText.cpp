#include "text/AnsiText.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LEMark[] = "\xFF\xFE";
const char kReplacementUtf8[] = "\xEF\xBF\xBD";

// One conversion descriptor per direction and thread: opening one costs far more than
// converting a line, and a large file is decoded line by line.
class CIconv {
public:
    CIconv(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom)) {}
    ~CIconv()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    void Reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }
    // Converts as much as fits; returns (size_t)-1 with errno set like iconv.
    size_t Convert(const char** ppIn, size_t* pnIn, char** ppOut, size_t* pnOut)
    {
        return iconv(m_cd, const_cast<char**>(ppIn), pnIn, ppOut, pnOut);
    }

private:
    iconv_t m_cd;
};

CIconv& GbkDecoder()
{
    thread_local CIconv decoder("UTF-8", "GBK");
    return decoder;
}

CIconv& GbkEncoder()
{
    thread_local CIconv encoder("GBK", "UTF-8");
    return encoder;
}

bool StartsWith(QByteArrayView bytes, const char* pszMark)
{
    return bytes.startsWith(QByteArrayView(pszMark));
}

QString DecodeUtf16LE(QByteArrayView bytes)
{
    const qsizetype nUnits = bytes.size() / 2;
    QString strText(nUnits, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    QChar* pOut = strText.data();
    for (qsizetype i = 0; i < nUnits; ++i)
        pOut[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return strText;
}

// Converts all of the input, a chunk at a time. At a byte the conversion cannot take (an
// invalid byte, EILSEQ, or a sequence cut off at the end, EINVAL), onInvalid decides: it
// appends what stands for the byte and returns true to go on after it, or returns false
// to give up.
template <typename OnInvalid>
bool ConvertAll(CIconv& converter, QByteArrayView in, QByteArray* pOut, OnInvalid onInvalid)
{
    converter.Reset();
    char chunk[4096];
    const char* pIn = in.data();
    size_t nIn = size_t(in.size());
    while (nIn > 0) {
        char* pChunk = chunk;
        size_t nOut = sizeof chunk;
        const size_t nResult = converter.Convert(&pIn, &nIn, &pChunk, &nOut);
        const int nError = errno;
        pOut->append(chunk, pChunk - chunk);
        if (nResult != size_t(-1))
            break;
        if (nError == E2BIG)
            continue;
        if (!onInvalid(pOut))
            return false;
        ++pIn;
        --nIn;
        converter.Reset();
    }
    return true;
}

QString DecodeGbk(QByteArrayView bytes)
{
    CIconv& decoder = GbkDecoder();
    if (!decoder.IsOpen())
        return QString::fromLatin1(bytes.data(), bytes.size());
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2 + 16);
    // One replacement character for the first byte of what GBK cannot read.
    ConvertAll(decoder, bytes, &utf8, [](QByteArray* pOut) {
        pOut->append(kReplacementUtf8);
        return true;
    });
    return QString::fromUtf8(utf8);
}

bool EncodeGbk(const QString& strText, QByteArray* pOut)
{
    CIconv& encoder = GbkEncoder();
    if (!encoder.IsOpen())
        return false;
    const QByteArray utf8 = strText.toUtf8();
    QByteArray gbk;
    gbk.reserve(utf8.size() + 16);
    if (!ConvertAll(encoder, utf8, &gbk, [](QByteArray*) { return false; }))
        return false;
    *pOut = gbk;
    return true;
}

QByteArray EncodeUtf16LE(const QString& strText)
{
    QByteArray bytes(strText.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const char16_t unit = strText.at(i).unicode();
        bytes[2 * i] = char(unit & 0xFF);
        bytes[2 * i + 1] = char(unit >> 8);
    }
    return bytes;
}

}  // namespace

int Utf8SequenceLength(const unsigned char* p, qsizetype nLeft)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int nLength = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        if (c == 0xE0)
            lo = 0xA0;  // overlong
        if (c == 0xED)
            hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        if (c == 0xF0)
            lo = 0x90;  // overlong
        if (c == 0xF4)
            hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (nLeft < nLength || p[1] < lo || p[1] > hi)
        return 0;
    for (int i = 2; i < nLength; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return nLength;
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // ASCII runs are the common case; skip them without the sequence checks.
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int nLength = Utf8SequenceLength(p + i, n - i);
        if (nLength == 0)
            return false;
        i += nLength;
    }
    return true;
}

TextEncoding DetectTextEncoding(QByteArrayView bytes)
{
    if (StartsWith(bytes, kUtf16LEMark))
        return TextEncoding::Utf16LE;
    if (StartsWith(bytes, kUtf8Mark))
        return TextEncoding::Utf8WithBom;
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Gbk;
}

int ByteOrderMarkLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return 3;
    case TextEncoding::Utf16LE:
        return 2;
    case TextEncoding::Utf8:
    case TextEncoding::Gbk:
        break;
    }
    return 0;
}

QByteArray ByteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return QByteArray(kUtf8Mark);
    case TextEncoding::Utf16LE:
        return QByteArray(kUtf16LEMark);
    case TextEncoding::Utf8:
    case TextEncoding::Gbk:
        break;
    }
    return QByteArray();
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return DecodeUtf16LE(bytes);
    case TextEncoding::Gbk:
        return DecodeGbk(bytes);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        break;
    }
    return QString::fromUtf8(bytes.data(), bytes.size());
}

QString DecodeWindowsText(QByteArrayView bytes, TextEncoding* pEncoding)
{
    const TextEncoding encoding = DetectTextEncoding(bytes);
    if (pEncoding)
        *pEncoding = encoding;
    return DecodeText(bytes.sliced(ByteOrderMarkLength(encoding)), encoding);
}

bool EncodeText(const QString& strText, TextEncoding encoding, QByteArray* pOut)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
        *pOut = EncodeUtf16LE(strText);
        return true;
    case TextEncoding::Gbk:
        return EncodeGbk(strText, pOut);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        break;
    }
    *pOut = strText.toUtf8();
    return true;
}
