#include "registry/RegFileReader.h"

#include <cstring>

#include "registry/RegFileEncoding.h"
#include "registry/RegLimits.h"
#include "registry/RegValueCodec.h"

namespace {

bool IsBlank(const QString& strText)
{
    for (const QChar c : strText) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Drops the backslash that continues a hex list, and the blanks before it.
void ChopContinuation(QString* pstrText)
{
    qsizetype n = pstrText->size();
    while (n > 0 && pstrText->at(n - 1).isSpace())
        --n;
    pstrText->truncate(n > 0 ? n - 1 : 0);
}

bool EndsWithBackslash(const QString& strText)
{
    return QStringView(strText).trimmed().endsWith(QLatin1Char('\\'));
}

QString MegaBytes(qsizetype nBytes)
{
    return QString::number(nBytes / (1024 * 1024)) + QStringLiteral(" MB");
}

}  // namespace

CRegFileReader::CRegFileReader(CRegFile* pFile) : m_pFile(pFile), m_bytes(pFile->m_bytes) {}

// Just after the line end that ends the line starting at nFrom, or -1 when there is none
// before the limit.
qsizetype CRegFileReader::FindLineEnd(qsizetype nFrom) const
{
    const char* pData = m_bytes.constData();
    if (m_pFile->m_encoding != TextEncoding::Utf16LE) {
        // In GBK a second byte is never below 0x40, so a 0x0A byte is always a line end.
        const void* pHit = std::memchr(pData + nFrom, '\n', size_t(m_nLimit - nFrom));
        return pHit ? static_cast<const char*>(pHit) - pData + 1 : -1;
    }
    for (qsizetype i = nFrom; i + 1 < m_nLimit; i += 2) {
        if (pData[i] == '\n' && pData[i + 1] == '\0')
            return i + 2;
    }
    return -1;
}

// A line that runs on past the limit is not read: the file ends, for the reader, with
// the last line that ends within it.
bool CRegFileReader::Next(Physical* pLine)
{
    if (m_nPos >= m_nLimit)
        return false;
    qsizetype nEnd = FindLineEnd(m_nPos);
    if (nEnd < 0) {
        if (IsCut())
            return false;
        nEnd = m_nLimit;
    }
    pLine->nBegin = m_nPos;
    pLine->nEnd = nEnd;
    pLine->nNumber = ++m_nNumber;
    m_nPos = pLine->nEnd;
    const QByteArrayView bytes(m_bytes.constData() + pLine->nBegin, pLine->nEnd - pLine->nBegin);
    pLine->strText = DecodeText(bytes, m_pFile->m_encoding);
    if (pLine->strText.endsWith(QLatin1Char('\n')))
        pLine->strText.chop(1);
    if (pLine->strText.endsWith(QLatin1Char('\r')))
        pLine->strText.chop(1);
    NoteLineEnd(*pLine);
    return true;
}

// New lines are ended the way the file's first line is.
void CRegFileReader::NoteLineEnd(const Physical& line)
{
    if (!m_pFile->m_strLineEnd.isEmpty())
        return;
    const QString strRaw = DecodeText(
        QByteArrayView(m_bytes.constData() + line.nBegin, line.nEnd - line.nBegin).last(
            qMin<qsizetype>(4, line.nEnd - line.nBegin)),
        m_pFile->m_encoding);
    if (strRaw.endsWith(QLatin1String("\r\n")))
        m_pFile->m_strLineEnd = QStringLiteral("\r\n");
    else if (strRaw.endsWith(QLatin1Char('\n')))
        m_pFile->m_strLineEnd = QStringLiteral("\n");
}

void CRegFileReader::Read()
{
    m_nLimit = qMin(m_bytes.size(), RegLimits::kMaxFileBytes);
    m_pFile->m_encoding = CRegFileEncoding::Settle(QByteArrayView(m_bytes).first(m_nLimit));
    m_nPos = ByteOrderMarkLength(m_pFile->m_encoding);
    if (ReadHeader()) {
        Physical line;
        while (Next(&line))
            ReadLine(line);
    }
    if (IsCut()) {
        m_pFile->AddProblem(m_nUnread ? m_nUnread : m_nNumber + 1,
                            QStringLiteral("file larger than %1; only the lines before this one are read")
                                .arg(MegaBytes(RegLimits::kMaxFileBytes)));
    }
    // Text added after a stray last byte would be out of step with every code unit.
    if (m_pFile->m_encoding == TextEncoding::Utf16LE && m_bytes.size() % 2 != 0)
        m_pFile->AddProblem(qMax(m_nNumber, 1),
                            QStringLiteral("UTF-16 file with an odd number of bytes (cut off?)"));
    if (m_pFile->m_strLineEnd.isEmpty()) {
        m_pFile->m_strLineEnd = m_pFile->m_encoding == TextEncoding::Utf16LE
                                    ? QStringLiteral("\r\n")
                                    : QStringLiteral("\n");
    }
}

// Blank lines may come before the header; anything else there means this is not a
// .reg file at all, and nothing in it is read.
bool CRegFileReader::ReadHeader()
{
    Physical line;
    while (Next(&line)) {
        const bool bBlank = IsBlank(line.strText);
        m_pFile->NoteLastLine(bBlank);
        if (bBlank)
            continue;
        if (CRegLineParser::IsHeader(line.strText, &m_pFile->m_format)) {
            m_pFile->m_bHeader = true;
            return true;
        }
        m_pFile->m_bReadable = false;
        m_pFile->AddProblem(line.nNumber,
                            QStringLiteral("not a registry file: the first line is neither "
                                           "REGEDIT4 nor Windows Registry Editor Version 5.00"));
        return false;
    }
    return false;
}

// Joins a hex list's continuation lines. Whether a line is a hex list is asked once, of
// its first line: asking again of the growing text would read its name again for
// every continuation line.
void CRegFileReader::ReadLine(const Physical& first)
{
    QString strText = first.strText;
    qsizetype nEnd = first.nEnd;
    bool bCutOff = false;
    bool bContinues = CRegLineParser::ContinuesOnNextLine(strText);
    Physical next;
    while (bContinues) {
        if (!Next(&next)) {
            bCutOff = true;
            break;
        }
        bContinues = EndsWithBackslash(next.strText);
        nEnd = next.nEnd;
        if (nEnd - first.nBegin <= RegLimits::kMaxLineBytes) {
            ChopContinuation(&strText);
            strText += QStringView(next.strText).trimmed();
        }
    }
    m_pFile->NoteLastLine(IsBlank(strText));
    if (bCutOff) {
        if (IsCut())
            m_nUnread = first.nNumber;
        else
            m_pFile->AddProblem(first.nNumber, QStringLiteral("hex list cut off at the end of the file"));
        return;
    }
    RegParsedLine parsed;
    if (nEnd - first.nBegin > RegLimits::kMaxLineBytes) {
        parsed.strError = QStringLiteral("line longer than %1").arg(MegaBytes(RegLimits::kMaxLineBytes));
        parsed.bKeyLine = QStringView(strText).trimmed().startsWith(QLatin1Char('['));
    } else {
        parsed = CRegLineParser::Parse(strText, m_pFile->m_strRoot);
    }
    Apply(parsed, first.nBegin, nEnd, first.nNumber);
}

// Only the lines that make keys and values are kept as lines of the file: blank lines
// and comments are never edited, and a file may hold millions of them.
void CRegFileReader::Apply(const RegParsedLine& parsed, qsizetype nBegin, qsizetype nEnd, int nNumber)
{
    switch (parsed.kind) {
    case RegLineKind::Blank:
    case RegLineKind::Comment:
        return;
    case RegLineKind::Key:
        m_pCurrent = m_pFile->m_pRoot->Ensure(parsed.path);
        m_pCurrent->AddSection(m_pFile->AddLine(nBegin, nEnd));
        m_bSkipping = m_bAfterDeletion = false;
        return;
    case RegLineKind::KeyDeletion:
        m_pCurrent = nullptr;
        m_bSkipping = false;
        m_bAfterDeletion = true;
        if (parsed.path.isEmpty())
            m_pFile->AddProblem(nNumber, QStringLiteral("a root cannot be deleted"));
        else
            m_pFile->m_pRoot->Remove(parsed.path);
        return;
    case RegLineKind::Value:
    case RegLineKind::ValueDeletion:
        ApplyValue(parsed, m_pFile->AddLine(nBegin, nEnd), nNumber);
        return;
    case RegLineKind::Invalid:
        m_pFile->AddProblem(nNumber, parsed.strError);
        // The values under a key line that did not parse belong to no key we know.
        if (parsed.bKeyLine) {
            m_pCurrent = nullptr;
            m_bSkipping = true;
        }
        return;
    }
}

void CRegFileReader::ApplyValue(const RegParsedLine& parsed, int nIndex, int nNumber)
{
    if (!m_pCurrent) {
        if (!m_bSkipping) {
            m_pFile->AddProblem(nNumber, m_bAfterDeletion
                                             ? QStringLiteral("value under a key deletion")
                                             : QStringLiteral("value before the first key"));
        }
        return;
    }
    if (parsed.kind == RegLineKind::ValueDeletion) {
        m_pCurrent->DeleteValue(parsed.strName);
    } else if (!parsed.bHexList) {
        m_pCurrent->SetValue(parsed.strName, parsed.value, nIndex);
    } else {
        RegValue value;
        if (!CRegValueCodec::FromHexList(parsed.value.dwType, parsed.value.data, m_pFile->m_format,
                                         m_pFile->m_encoding, &value)) {
            m_pFile->AddProblem(nNumber, m_pFile->m_format == RegFormat::Version5
                                             ? QStringLiteral("string data in hex that is not whole UTF-16 text")
                                             : QStringLiteral("string data in hex that is not whole text of the file's code page"));
            return;
        }
        m_pCurrent->SetValue(parsed.strName, value, nIndex);
    }
    m_pCurrent->ExtendSection(nIndex);
}
