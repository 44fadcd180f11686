/*
 * Builds the text of header, key and value lines in the form that CRegLineParser reads back.
 * ValueLines takes the most readable form that loses nothing: quoted text, then dword:, then a hex
 * list, whose bytes come from CRegValueCodec in the encoding the format asks for. Only that last
 * form can fail or run over several lines.
 */
#include "registry/RegLineWriter.h"

#include "registry/RegValueCodec.h"

namespace {

// Exports wrap hex lists before this column.
constexpr int kHexLineWidth = 77;

}  // namespace

QString CRegLineWriter::HeaderLine(RegFormat format)
{
    return format == RegFormat::Regedit4 ? QStringLiteral("REGEDIT4")
                                         : QStringLiteral("Windows Registry Editor Version 5.00");
}

QString CRegLineWriter::KeyLine(const QString& strRoot, const QStringList& path, bool bDeletion)
{
    QString strLine = QStringLiteral("[");
    if (bDeletion)
        strLine += QLatin1Char('-');
    strLine += strRoot;
    // Names go in unescaped, as ParseKey reads them; an empty path gives the root key.
    for (const QString& strName : path)
        strLine += QLatin1Char('\\') + strName;
    return strLine + QLatin1Char(']');
}

QString CRegLineWriter::Quote(const QString& strText)
{
    QString strQuoted;
    strQuoted.reserve(strText.size() + 2);
    strQuoted += QLatin1Char('"');
    for (const QChar c : strText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            strQuoted += QLatin1Char('\\');
        strQuoted += c;
    }
    return strQuoted + QLatin1Char('"');
}

bool CRegLineWriter::FitsQuotedString(const RegValue& value)
{
    const QByteArray& data = value.data;
    // The first zero byte has to be the last byte. Empty data needs its own test, because indexOf
    // then gives -1, which equals size - 1.
    if (value.dwType != REG_SZ || data.isEmpty() || data.indexOf('\0') != data.size() - 1)
        return false;
    const QByteArrayView text(data.constData(), data.size() - 1);
    return !text.contains('\n') && !text.contains('\r') && IsValidUtf8(text);
}

DWORD CRegLineWriter::ValueLines(const QString& strName, const RegValue& value, RegFormat format,
                                 TextEncoding encoding, const QString& strLineEnd,
                                 QString* pstrLines)
{
    // Only the default value gets a bare @; a value whose name is the character @ is written in
    // quotes and stays distinct.
    const QString strPrefix = (strName.isEmpty() ? QStringLiteral("@") : Quote(strName))
                              + QLatin1Char('=');
    if (FitsQuotedString(value)) {
        const QString strText = QString::fromUtf8(value.data.constData(), value.data.size() - 1);
        *pstrLines = strPrefix + Quote(strText) + strLineEnd;
        return ERROR_SUCCESS;
    }
    // A REG_DWORD of any other length cannot be put as a number and goes out as hex(4):.
    if (value.dwType == REG_DWORD && value.data.size() == 4) {
        DWORD dwNumber = 0;
        for (int i = 3; i >= 0; --i)
            dwNumber = (dwNumber << 8) | static_cast<unsigned char>(value.data[i]);
        *pstrLines = strPrefix + QStringLiteral("dword:")
                     + QStringLiteral("%1").arg(dwNumber, 8, 16, QLatin1Char('0')) + strLineEnd;
        return ERROR_SUCCESS;
    }
    QByteArray bytes;
    const DWORD dwError = CRegValueCodec::ToHexList(value, format, encoding, &bytes);
    // Fails when string data is not valid UTF-8 or does not fit the GBK file; *pstrLines is then
    // left as it was.
    if (dwError != ERROR_SUCCESS)
        return dwError;
    // The type is written in hex, as the parser reads it: type 16 becomes hex(10):.
    const QString strType = value.dwType == REG_BINARY
                                ? QStringLiteral("hex:")
                                : QStringLiteral("hex(") + QString::number(value.dwType, 16)
                                      + QStringLiteral("):");
    *pstrLines = HexLines(strPrefix + strType, bytes, strLineEnd);
    return ERROR_SUCCESS;
}

QString CRegLineWriter::HexLines(const QString& strPrefix, const QByteArray& bytes,
                                 const QString& strLineEnd)
{
    static const char kDigits[] = "0123456789abcdef";
    QString strLines;
    strLines.reserve(strPrefix.size() + bytes.size() * 3 + bytes.size() / 24 * 4 + 8);
    strLines += strPrefix;
    qsizetype nLineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            strLines += QLatin1Char(',');
            // Makes room for the next two digits. A continuation line takes 25 bytes: 2 blanks and
            // 25 times 3 characters make 77, another byte would need 79, so the backslash follows
            // as the 78th. The first byte is never wrapped, however long the name is.
            if (strLines.size() - nLineStart + 2 > kHexLineWidth) {
                strLines += QLatin1Char('\\') + strLineEnd + QLatin1String("  ");
                // Points back at the two blanks, so that they count towards the width of the new
                // line.
                nLineStart = strLines.size() - 2;
            }
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        strLines += QLatin1Char(kDigits[b >> 4]);
        strLines += QLatin1Char(kDigits[b & 0xF]);
    }
    return strLines + strLineEnd;
}
