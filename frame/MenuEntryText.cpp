#include "frame/MenuEntryText.h"

#include <QStringList>
#include <QStringView>
#include <vector>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// The columns of one character: two for the East Asian wide ranges (Hangul Jamo, the CJK
// ranges and their punctuation, Hangul syllables, compatibility ideographs, full-width
// forms and the supplementary ideograph planes), one for the rest.
int CharColumns(char32_t c)
{
    const bool bWide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return bWide ? 2 : 1;
}

// One piece of a menu text that a cut keeps or drops whole: a character (both halves of
// a surrogate pair), a shown "&" written "&&", or a lone marker, which takes no column.
struct Piece {
    qsizetype nStart;
    qsizetype nLength;
    int nColumns;
};

std::vector<Piece> Pieces(const QString& strText)
{
    std::vector<Piece> pieces;
    const qsizetype nSize = strText.size();
    for (qsizetype n = 0; n < nSize;) {
        const QChar c = strText.at(n);
        if (c == QLatin1Char('&')) {
            const bool bShown = n + 1 < nSize && strText.at(n + 1) == QLatin1Char('&');
            pieces.push_back({n, bShown ? 2 : 1, bShown ? 1 : 0});
            n += bShown ? 2 : 1;
            continue;
        }
        if (c.isHighSurrogate() && n + 1 < nSize && strText.at(n + 1).isLowSurrogate()) {
            pieces.push_back({n, 2, CharColumns(QChar::surrogateToUcs4(c, strText.at(n + 1)))});
            n += 2;
            continue;
        }
        pieces.push_back({n, 1, CharColumns(c.unicode())});
        ++n;
    }
    return pieces;
}

}  // namespace

int MenuTextColumns(const QString& strText)
{
    int nColumns = 0;
    for (const Piece& piece : Pieces(strText))
        nColumns += piece.nColumns;
    return nColumns;
}

QString MenuEntryText(const QString& strText, int nMaxColumns)
{
    const std::vector<Piece> pieces = Pieces(strText);
    int nTotal = 0;
    for (const Piece& piece : pieces)
        nTotal += piece.nColumns;
    if (nTotal <= nMaxColumns)
        return strText;
    // The ellipsis takes a column; the start gets the larger half of the rest, since it is
    // where names differ most often, the end keeps what tells a series apart.
    const int nRoom = qMax(0, nMaxColumns - 1);
    const int nTailRoom = nRoom / 2;
    const int nHeadRoom = nRoom - nTailRoom;
    size_t nHead = 0;
    for (int nUsed = 0; nHead < pieces.size() && nUsed + pieces[nHead].nColumns <= nHeadRoom; ++nHead)
        nUsed += pieces[nHead].nColumns;
    // A marker just before the ellipsis would underline it.
    while (nHead > 0 && pieces[nHead - 1].nColumns == 0)
        --nHead;
    size_t nTail = pieces.size();
    for (int nUsed = 0; nTail > nHead && nUsed + pieces[nTail - 1].nColumns <= nTailRoom; --nTail)
        nUsed += pieces[nTail - 1].nColumns;
    const QStringView text(strText);
    const qsizetype nHeadEnd = nHead == 0 ? 0 : pieces[nHead - 1].nStart + pieces[nHead - 1].nLength;
    const qsizetype nTailStart = nTail == pieces.size() ? strText.size() : pieces[nTail].nStart;
    return text.left(nHeadEnd).toString() + kEllipsis + text.mid(nTailStart).toString();
}

QString MenuEntryTip(const QString& strText, int nMaxColumns)
{
    QStringList lines;
    QString strLine;
    int nColumns = 0;
    for (qsizetype n = 0; n < strText.size();) {
        const bool bPair = strText.at(n).isHighSurrogate() && n + 1 < strText.size() && strText.at(n + 1).isLowSurrogate();
        const qsizetype nLength = bPair ? 2 : 1;
        const int nWidth = CharColumns(bPair ? QChar::surrogateToUcs4(strText.at(n), strText.at(n + 1)) : char32_t(strText.at(n).unicode()));
        if (nColumns > 0 && nColumns + nWidth > nMaxColumns) {
            lines.append(strLine.toHtmlEscaped());
            strLine.clear();
            nColumns = 0;
        }
        strLine += QStringView(strText).mid(n, nLength);
        nColumns += nWidth;
        n += nLength;
    }
    lines.append(strLine.toHtmlEscaped());
    return QStringLiteral("<qt>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</qt>");
}
