#include "registry/RegValueCodec.h"

bool CRegValueCodec::IsStringType(DWORD dwType)
{
    return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ;
}

RegValue CRegValueCodec::FromHexList(DWORD dwType, const QByteArray& bytes, RegFormat format,
                                     TextEncoding encoding)
{
    RegValue value{dwType, bytes};
    if (!IsStringType(dwType))
        return value;
    if (format == RegFormat::Version5) {
        value.data = DecodeText(bytes, TextEncoding::Utf16LE).toUtf8();
    } else if (encoding == TextEncoding::Gbk || !IsValidUtf8(bytes)) {
        // A REGEDIT4 file written on a Chinese Windows holds its strings in GBK even
        // when the rest of the file happens to be plain ASCII.
        value.data = DecodeText(bytes, TextEncoding::Gbk).toUtf8();
    }
    return value;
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
