#include "text/ProfileText.h"

#include "text/AnsiText.h"

namespace {

// Size in UTF-8 of the character that starts at strText[i], and how many UTF-16 units it
// takes. A lone surrogate is written as U+FFFD, three bytes.
void CharacterSize(const QString& strText, qsizetype i, int* pnBytes, int* pnUnits)
{
    const char16_t c = strText.at(i).unicode();
    *pnUnits = 1;
    if (c < 0x80)
        *pnBytes = 1;
    else if (c < 0x800)
        *pnBytes = 2;
    else if (QChar::isHighSurrogate(c) && i + 1 < strText.size() && QChar::isLowSurrogate(strText.at(i + 1).unicode())) {
        *pnBytes = 4;
        *pnUnits = 2;
    } else
        *pnBytes = 3;
}

QStringView Unquoted(QStringView value)
{
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

}  // namespace

QString CutToBuffer(const QString& strText, DWORD nSize)
{
    if (nSize == 0)
        return QString();
    const qsizetype nRoom = qsizetype(nSize) - 1;
    qsizetype nBytes = 0;
    qsizetype i = 0;
    while (i < strText.size()) {
        int nCharBytes = 0;
        int nUnits = 0;
        CharacterSize(strText, i, &nCharBytes, &nUnits);
        if (nBytes + nCharBytes > nRoom)
            return strText.left(i);
        nBytes += nCharBytes;
        i += nUnits;
    }
    return strText;
}

QString ProfileValue(QByteArrayView fileBytes, QStringView section, QStringView key, const QString& strDefault,
                     DWORD nSize)
{
    const QString strText = DecodeWindowsText(fileBytes);
    const QStringView text(strText);
    const QStringView wantedSection = section.trimmed();
    const QStringView wantedKey = key.trimmed();
    bool bInSection = false;
    qsizetype nPos = 0;
    while (nPos < text.size()) {
        qsizetype nEnd = nPos;
        while (nEnd < text.size() && !IsLineEnd(text.at(nEnd)))
            ++nEnd;
        const QStringView line = text.mid(nPos, nEnd - nPos).trimmed();
        nPos = nEnd + 1;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype nClose = line.indexOf(QLatin1Char(']'));
            const QStringView name = line.mid(1, nClose < 0 ? -1 : nClose - 1).trimmed();
            bInSection = name.compare(wantedSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!bInSection)
            continue;
        const qsizetype nEquals = line.indexOf(QLatin1Char('='));
        if (nEquals < 0 || line.left(nEquals).trimmed().compare(wantedKey, Qt::CaseInsensitive) != 0)
            continue;
        return CutToBuffer(Unquoted(line.mid(nEquals + 1).trimmed()).toString(), nSize);
    }
    return CutToBuffer(strDefault, nSize);
}

QString DecodeFileName(QByteArrayView name)
{
    return DecodeText(name, IsValidUtf8(name) ? TextEncoding::Utf8 : TextEncoding::Gbk);
}
