/*
 * Turns the text of one logical line into a RegParsedLine. Parse picks the kind of line by its
 * first character; ParseKey splits a path, while ParseValue finds the data behind the name and
 * lets ParseData read it. Errors come back as kind Invalid with a message. ContinuesOnNextLine has
 * to be asked before Parse, by whoever joins the lines, because Parse expects a hex list in one
 * piece. Hex lists come back as raw bytes, since nothing here knows the file's encoding.
 */
#include "registry/RegLineParser.h"

#include "registry/RegLimits.h"

namespace {

const QLatin1String kHeader4("REGEDIT4");
const QLatin1String kHeader5("Windows Registry Editor Version 5.00");

bool IsBlankChar(QChar c)
{
    // Narrower than the trimmed() used on whole lines, which strips other white space too.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView SkipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlankChar(text[i]))
        ++i;
    return text.sliced(i);
}

RegParsedLine Invalid(const QString& strError)
{
    RegParsedLine line;
    line.kind = RegLineKind::Invalid;
    line.strError = strError;
    return line;
}

bool StartsWithNoCase(QStringView text, QLatin1String prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

int HexDigit(QChar c)
{
    // Compares code units, so only ASCII digits count; full-width digits and the like give -1.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

}  // namespace

bool CRegLineParser::IsHeader(const QString& strLine, RegFormat* pFormat)
{
    // The whole trimmed line has to match, so a header with more text behind it is refused.
    // *pFormat is written only on a match.
    const QStringView line = QStringView(strLine).trimmed();
    if (line.compare(kHeader4, Qt::CaseInsensitive) == 0) {
        *pFormat = RegFormat::Regedit4;
        return true;
    }
    if (line.compare(kHeader5, Qt::CaseInsensitive) == 0) {
        *pFormat = RegFormat::Version5;
        return true;
    }
    return false;
}

RegParsedLine CRegLineParser::Parse(const QString& strLine, const QString& strRoot)
{
    const QStringView line = QStringView(strLine).trimmed();
    RegParsedLine parsed;
    if (line.isEmpty()) {
        parsed.kind = RegLineKind::Blank;
        return parsed;
    }
    switch (line[0].unicode()) {
    case ';':
        parsed.kind = RegLineKind::Comment;
        return parsed;
    case '[':
        parsed = ParseKey(line, strRoot);
        // Set after ParseKey, whose result replaces the whole struct. This way a key line that
        // failed to parse is still marked as one, and the caller can tell it from a bad value
        // line.
        parsed.bKeyLine = true;
        return parsed;
    case '"':
    case '@':
        return ParseValue(line);
    default:
        break;
    }
    return Invalid(QStringLiteral("neither a key, a value nor a comment"));
}

RegParsedLine CRegLineParser::ParseKey(QStringView line, const QString& strRoot)
{
    // A line of just "[" stops here, so the slice below works on at least two characters. Only the
    // last ] closes the key: [ROOT\a]b] names the key a]b.
    if (!line.endsWith(QLatin1Char(']')))
        return Invalid(QStringLiteral("key line without a closing ]"));
    QStringView inner = line.sliced(1, line.size() - 2);
    RegParsedLine parsed;
    parsed.kind = RegLineKind::Key;
    if (inner.startsWith(QLatin1Char('-'))) {
        parsed.kind = RegLineKind::KeyDeletion;
        inner = inner.sliced(1);
    }
    // Each backslash starts one more level below the root, so 512 of them pass and 513 do not.
    // Counting comes before the split, so that an overlong path never becomes a list.
    if (inner.count(QLatin1Char('\\')) > RegLimits::kMaxKeyDepth)
        return Invalid(QStringLiteral("key more than %1 levels deep").arg(RegLimits::kMaxKeyDepth));
    const QList<QStringView> names = inner.split(QLatin1Char('\\'));
    if (names.first().compare(strRoot, Qt::CaseInsensitive) != 0)
        return Invalid(QStringLiteral("key outside ") + strRoot);
    // Starts at 1 because the root is not part of the path: [ROOT] gives an empty path. [ROOT\]
    // fails, as its last name is empty.
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (names[i].isEmpty())
            return Invalid(QStringLiteral("empty key name in the path"));
        parsed.path.append(names[i].toString());
    }
    return parsed;
}

// Reads a quoted string that starts at text[0]; returns the index just after its
// closing quote, or -1 if it has none. \\ and \" are the escapes; a backslash before
// anything else stands for itself.
qsizetype CRegLineParser::ParseQuoted(QStringView text, QString* pstrOut)
{
    QString strOut;
    qsizetype i = 1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            *pstrOut = strOut;
            return i + 1;
        }
        // Both characters are consumed together, so an escaped quote cannot close the string:
        // "a\"" gives a" and returns 5. A backslash at the very end of the text is taken as plain
        // text, and the loop then ends without a closing quote.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next != QLatin1Char('\\') && next != QLatin1Char('"'))
                strOut.append(c);
            strOut.append(next);
            i += 2;
            continue;
        }
        strOut.append(c);
        ++i;
    }
    return -1;
}

// Index where the data of a value line starts (after "=" and blanks), or -1.
qsizetype CRegLineParser::DataStart(QStringView line, QString* pstrName)
{
    // For @ the name ends after one character; a quoted name sets its own end below.
    qsizetype nAfterName = 1;
    if (line[0] == QLatin1Char('"')) {
        nAfterName = ParseQuoted(line, pstrName);
        if (nAfterName < 0)
            return -1;
    } else {
        pstrName->clear();
    }
    const QStringView rest = SkipBlanks(line.sliced(nAfterName));
    if (!rest.startsWith(QLatin1Char('=')))
        return -1;
    // What SkipBlanks returns is the tail of the line, so the difference in length is its index.
    // For "ab" = "x" that is 10 - 3 = 7. With nothing after the = the result is the length of the
    // line, and the data is empty.
    return line.size() - SkipBlanks(rest.sliced(1)).size();
}

bool CRegLineParser::ContinuesOnNextLine(const QString& strLine)
{
    const QStringView line = QStringView(strLine).trimmed();
    if (!line.endsWith(QLatin1Char('\\')))
        return false;
    if (!line.startsWith(QLatin1Char('"')) && !line.startsWith(QLatin1Char('@')))
        return false;
    QString strName;
    const qsizetype nData = DataStart(line, &strName);
    // "hex" covers both hex: and hex(. The backslash itself must be dropped when joining, because
    // ParseHexList would take it for a bad item.
    return nData >= 0 && StartsWithNoCase(line.sliced(nData), QLatin1String("hex"));
}

RegParsedLine CRegLineParser::ParseValue(QStringView line)
{
    RegParsedLine parsed;
    const qsizetype nData = DataStart(line, &parsed.strName);
    if (nData < 0) {
        return Invalid(line[0] == QLatin1Char('@')
                           ? QStringLiteral("@ not followed by =")
                           : QStringLiteral("value name not closed or not followed by ="));
    }
    const QStringView data = line.sliced(nData);
    if (data == QLatin1String("-")) {
        parsed.kind = RegLineKind::ValueDeletion;
        return parsed;
    }
    parsed.kind = RegLineKind::Value;
    // On failure only the kind changes. The name and the error stay, and value may already hold
    // the bytes before a bad item, so kind has to be checked before value is used.
    if (!ParseData(data, &parsed))
        parsed.kind = RegLineKind::Invalid;
    return parsed;
}

bool CRegLineParser::ParseData(QStringView data, RegParsedLine* pLine)
{
    if (data.startsWith(QLatin1Char('"'))) {
        QString strText;
        const qsizetype nEnd = ParseQuoted(data, &strText);
        if (nEnd < 0) {
            pLine->strError = QStringLiteral("string value without a closing quote");
            return false;
        }
        if (!SkipBlanks(data.sliced(nEnd)).isEmpty()) {
            pLine->strError = QStringLiteral("text after the closing quote of a string value");
            return false;
        }
        pLine->value.dwType = REG_SZ;
        pLine->value.data = strText.toUtf8();
        // The terminator is part of the stored data, so an empty string "" becomes one zero byte.
        pLine->value.data.append('\0');
        return true;
    }
    if (StartsWithNoCase(data, QLatin1String("dword:"))) {
        DWORD dwNumber = 0;
        if (!ParseHexNumber(data.sliced(6), 8, &dwNumber)) {
            pLine->strError = QStringLiteral("dword: not followed by 1 to 8 hex digits");
            return false;
        }
        pLine->value.dwType = REG_DWORD;
        // Lowest byte first, as a REG_DWORD is stored: dword:00000102 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i)
            pLine->value.data.append(char((dwNumber >> (8 * i)) & 0xFF));
        return true;
    }
    // String types written as hex lists are still in the encoding of the file here;
    // CRegValueCodec::FromHexList turns them into UTF-8.
    pLine->bHexList = true;
    if (StartsWithNoCase(data, QLatin1String("hex:"))) {
        pLine->value.dwType = REG_BINARY;
        return ParseHexList(data.sliced(4), &pLine->value.data, &pLine->strError);
    }
    if (StartsWithNoCase(data, QLatin1String("hex("))) {
        const qsizetype nClose = data.indexOf(QLatin1String("):"));
        // The text starts with "hex(", so nClose is at least 4 and the slice is never negative.
        // For hex(2): it is 5, the type is read from the one character "2", and the list starts at
        // 7. An empty type is refused by ParseHexNumber.
        if (nClose < 0 || !ParseHexNumber(data.sliced(4, nClose - 4), 8, &pLine->value.dwType)) {
            pLine->strError = QStringLiteral("hex( not followed by a type number and ):");
            return false;
        }
        return ParseHexList(data.sliced(nClose + 2), &pLine->value.data, &pLine->strError);
    }
    pLine->strError = QStringLiteral("unknown kind of value data");
    return false;
}

bool CRegLineParser::ParseHexNumber(QStringView digits, int nMaxDigits, DWORD* pdwNumber)
{
    digits = digits.trimmed();
    // The limit also protects the shift below: at most 8 digits of 4 bits fill a DWORD exactly, so
    // no digit is pushed out.
    if (digits.isEmpty() || digits.size() > nMaxDigits)
        return false;
    DWORD dwNumber = 0;
    for (const QChar c : digits) {
        const int nDigit = HexDigit(c);
        if (nDigit < 0)
            return false;
        dwNumber = (dwNumber << 4) | DWORD(nDigit);
    }
    *pdwNumber = dwNumber;
    return true;
}

// "01,ab,FF": bytes of one or two hex digits, separated by commas, blanks allowed
// around them. An empty list is zero bytes.
bool CRegLineParser::ParseHexList(QStringView list, QByteArray* pBytes, QString* pstrError)
{
    list = list.trimmed();
    if (list.isEmpty())
        return true;
    // Two digits and a comma per byte: 8 characters such as 01,ab,FF reserve 8 / 3 + 1 = 3 bytes.
    pBytes->reserve(list.size() / 3 + 1);
    qsizetype nStart = 0;
    while (true) {
        qsizetype nComma = list.indexOf(QLatin1Char(','), nStart);
        const qsizetype nEnd = nComma < 0 ? list.size() : nComma;
        DWORD dwByte = 0;
        // After a trailing comma nStart equals the size, the item is empty and the number is
        // refused. That case gets its own message, while an empty item in the middle, as in
        // 01,,02, gets the general one.
        if (!ParseHexNumber(list.sliced(nStart, nEnd - nStart), 2, &dwByte)) {
            *pstrError = nComma < 0 && nStart == list.size()
                             ? QStringLiteral("hex list ends with a comma (cut off?)")
                             : QStringLiteral("hex list with an item that is not one or two hex digits");
            return false;
        }
        pBytes->append(char(dwByte));
        if (nComma < 0)
            return true;
        nStart = nComma + 1;
    }
}
