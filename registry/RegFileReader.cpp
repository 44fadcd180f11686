#include "registry/RegFileReader.h"

#include <cstring>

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

}  // namespace

CRegFileReader::CRegFileReader(CRegFile* pFile) : m_pFile(pFile), m_bytes(pFile->m_bytes) {}

qsizetype CRegFileReader::FindLineEnd(qsizetype nFrom) const
{
    const char* pData = m_bytes.constData();
    const qsizetype nSize = m_bytes.size();
    if (m_pFile->m_encoding != TextEncoding::Utf16LE) {
        // In GBK a second byte is never below 0x40, so a 0x0A byte is always a line end.
        const void* pHit = std::memchr(pData + nFrom, '\n', size_t(nSize - nFrom));
        return pHit ? static_cast<const char*>(pHit) - pData + 1 : nSize;
    }
    for (qsizetype i = nFrom; i + 1 < nSize; i += 2) {
        if (pData[i] == '\n' && pData[i + 1] == '\0')
            return i + 2;
    }
    return nSize;
}

bool CRegFileReader::Next(Physical* pLine)
{
    if (m_nPos >= m_bytes.size())
        return false;
    pLine->nBegin = m_nPos;
    pLine->nEnd = FindLineEnd(m_nPos);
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
    m_pFile->m_encoding = DetectTextEncoding(m_bytes);
    m_nPos = ByteOrderMarkLength(m_pFile->m_encoding);
    if (ReadHeader()) {
        Physical line;
        while (Next(&line))
            ReadLine(line);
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
        m_pFile->AddLine(line.nBegin, line.nEnd, line.nNumber, bBlank);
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

void CRegFileReader::ReadLine(const Physical& first)
{
    QString strText = first.strText;
    qsizetype nEnd = first.nEnd;
    bool bCutOff = false;
    Physical next;
    while (CRegLineParser::ContinuesOnNextLine(strText)) {
        if (!Next(&next)) {
            bCutOff = true;
            break;
        }
        ChopContinuation(&strText);
        strText += QStringView(next.strText).trimmed();
        nEnd = next.nEnd;
    }
    const int nIndex = m_pFile->AddLine(first.nBegin, nEnd, first.nNumber, IsBlank(strText));
    if (bCutOff) {
        m_pFile->AddProblem(first.nNumber, QStringLiteral("hex list cut off at the end of the file"));
        return;
    }
    Apply(CRegLineParser::Parse(strText, m_pFile->m_strRoot), nIndex, first.nNumber);
}

void CRegFileReader::Apply(const RegParsedLine& parsed, int nIndex, int nNumber)
{
    switch (parsed.kind) {
    case RegLineKind::Blank:
    case RegLineKind::Comment:
        return;
    case RegLineKind::Key:
        m_pCurrent = m_pFile->m_pRoot->Ensure(parsed.path);
        m_pCurrent->AddSection(nIndex);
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
        ApplyValue(parsed, nIndex, nNumber);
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
    } else {
        const RegValue value = parsed.bHexList
                                   ? CRegValueCodec::FromHexList(parsed.value.dwType, parsed.value.data,
                                                                 m_pFile->m_format, m_pFile->m_encoding)
                                   : parsed.value;
        m_pCurrent->SetValue(parsed.strName, value, nIndex);
    }
    m_pCurrent->ExtendSection(nIndex);
}
