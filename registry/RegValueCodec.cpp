#include "registry/RegValueCodec.h"

bool CRegValueCodec::IsStringType(DWORD dwType)
{
    return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ;
}

namespace {

// Decodes bytes that must be whole text in the encoding: the UTF-8 it gives, turned
// back, has to be the very same bytes.
bool DecodeExactly(const QByteArray& bytes, TextEncoding encoding, QByteArray* pUtf8)
{
    const QByteArray utf8 = DecodeText(bytes, encoding).toUtf8();
    QByteArray back;
    if (!EncodeText(QString::fromUtf8(utf8), encoding, &back) || back != bytes)
        return false;
    *pUtf8 = utf8;
    return true;
}

}  // namespace

bool CRegValueCodec::FromHexList(DWORD dwType, const QByteArray& bytes, RegFormat format,
                                 TextEncoding encoding, RegValue* pValue)
{
    RegValue value{dwType, bytes};
    bool bExact = true;
    if (!IsStringType(dwType)) {
        // Any bytes at all.
    } else if (format == RegFormat::Version5) {
        bExact = DecodeExactly(bytes, TextEncoding::Utf16LE, &value.data);
    } else if (encoding == TextEncoding::Gbk || !IsValidUtf8(bytes)) {
        // A REGEDIT4 file written on a Chinese Windows holds its strings in GBK even
        // when the rest of the file happens to be plain ASCII.
        bExact = DecodeExactly(bytes, TextEncoding::Gbk, &value.data);
    }
    if (bExact)
        *pValue = value;
    return bExact;
}

DWORD CRegValueCodec::ToHexList(const RegValue& value, RegFormat format, TextEncoding encoding,
                                QByteArray* pBytes)
{
    if (!IsStringType(value.dwType)) {
        *pBytes = value.data;
        return ERROR_SUCCESS;
    }
    if (!IsValidUtf8(value.data))
        return ERROR_NO_UNICODE_TRANSLATION;
    const QString strText = QString::fromUtf8(value.data);
    if (format == RegFormat::Version5) {
        EncodeText(strText, TextEncoding::Utf16LE, pBytes);
        return ERROR_SUCCESS;
    }
    if (encoding == TextEncoding::Gbk)
        return EncodeText(strText, TextEncoding::Gbk, pBytes) ? ERROR_SUCCESS
                                                               : ERROR_NO_UNICODE_TRANSLATION;
    *pBytes = value.data;
    return ERROR_SUCCESS;
}
