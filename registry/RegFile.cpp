#include "registry/RegFile.h"

#include <algorithm>

#include "registry/RegFileReader.h"
#include "registry/RegLineWriter.h"

CRegFile::CRegFile(const QByteArray& bytes, const QString& strRoot)
    : m_bytes(bytes), m_strRoot(strRoot), m_pRoot(std::make_unique<CRegKeyNode>(strRoot))
{
}

CRegFile CRegFile::Parse(const QByteArray& bytes, const QString& strRoot)
{
    CRegFile file(bytes, strRoot);
    CRegFileReader(&file).Read();
    return file;
}

int CRegFile::AddLine(qsizetype nBegin, qsizetype nEnd, int nNumber, bool bBlank)
{
    m_lines.push_back({nBegin, nEnd, nNumber, bBlank});
    return int(m_lines.size() - 1);
}

void CRegFile::AddProblem(int nLine, const QString& strReason)
{
    if (m_nProblems++ == 0)
        m_problem = {nLine, strReason};
}

bool CRegFile::KeyExists(const QStringList& path) const
{
    return m_bReadable && m_pRoot->Find(path) != nullptr;
}

bool CRegFile::HasSubkeys(const QStringList& path) const
{
    const CRegKeyNode* pNode = m_pRoot->Find(path);
    return pNode && pNode->HasChildren();
}

QStringList CRegFile::StoredCase(const QStringList& path) const
{
    return m_pRoot->StoredCase(path);
}

const RegValue* CRegFile::FindValue(const QStringList& path, const QString& strName) const
{
    const CRegKeyNode* pNode = m_bReadable ? m_pRoot->Find(path) : nullptr;
    const RegValueEntry* pEntry = pNode ? pNode->Value(strName) : nullptr;
    return pEntry ? &pEntry->value : nullptr;
}

bool CRegFile::LineHasEnd(const Line& line) const
{
    const QByteArrayView bytes(m_bytes.constData() + line.nBegin, line.nEnd - line.nBegin);
    return m_encoding == TextEncoding::Utf16LE ? bytes.endsWith(QByteArrayView("\n\0", 2))
                                               : bytes.endsWith('\n');
}

DWORD CRegFile::Encode(const QString& strText, QByteArray* pBytes) const
{
    return EncodeText(strText, m_encoding, pBytes) ? ERROR_SUCCESS : ERROR_NO_UNICODE_TRANSLATION;
}

DWORD CRegFile::InsertAfter(int nLine, const QString& strText, std::vector<Splice>* pSplices) const
{
    const Line& line = m_lines[size_t(nLine)];
    QByteArray bytes;
    const DWORD dwError = Encode(LineHasEnd(line) ? strText : m_strLineEnd + strText, &bytes);
    if (dwError == ERROR_SUCCESS)
        pSplices->push_back({line.nEnd, line.nEnd, bytes});
    return dwError;
}

// A new section goes at the end, after a blank line as exports separate them. A blank
// file gets its header first.
DWORD CRegFile::AppendSection(const QString& strText, std::vector<Splice>* pSplices) const
{
    QString strPrefix;
    qsizetype nAt = m_bytes.size();
    if (!m_bHeader) {
        nAt = ByteOrderMarkLength(m_encoding);
        strPrefix = CRegLineWriter::HeaderLine(m_format) + m_strLineEnd + m_strLineEnd;
    } else {
        const Line& last = m_lines.back();
        if (!LineHasEnd(last))
            strPrefix += m_strLineEnd;
        if (!last.bBlank)
            strPrefix += m_strLineEnd;
    }
    QByteArray bytes;
    const DWORD dwError = Encode(strPrefix + strText, &bytes);
    if (dwError == ERROR_SUCCESS)
        pSplices->push_back({nAt, nAt, bytes});
    return dwError;
}

void CRegFile::Remove(int nFirst, int nLast, std::vector<Splice>* pSplices) const
{
    pSplices->push_back({m_lines[size_t(nFirst)].nBegin, m_lines[size_t(nLast)].nEnd, QByteArray()});
}

QByteArray CRegFile::Apply(std::vector<Splice> splices) const
{
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.nBegin < b.nBegin; });
    QByteArray out;
    out.reserve(m_bytes.size() + 256);
    qsizetype nPos = 0;
    for (const Splice& splice : splices) {
        out.append(m_bytes.constData() + nPos, splice.nBegin - nPos);
        out.append(splice.replacement);
        nPos = splice.nEnd;
    }
    out.append(m_bytes.constData() + nPos, m_bytes.size() - nPos);
    return out;
}

DWORD CRegFile::WithValue(const QStringList& path, const QString& strName, const RegValue& value,
                          QByteArray* pOut) const
{
    if (!IsWritable())
        return ERROR_BADDB;
    const CRegKeyNode* pNode = m_pRoot->Find(path);
    if (!pNode)
        return ERROR_FILE_NOT_FOUND;
    const RegValueEntry* pEntry = pNode->Value(strName);
    QString strLines;
    DWORD dwError = CRegLineWriter::ValueLines(pEntry ? pEntry->strName : strName, value, m_format,
                                               m_encoding, m_strLineEnd, &strLines);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    std::vector<Splice> splices;
    if (pEntry) {
        // The last line that set it is the one in force; the earlier ones it overrides.
        const int nLine = pEntry->lines.back();
        QByteArray bytes;
        dwError = Encode(strLines, &bytes);
        splices.push_back({m_lines[size_t(nLine)].nBegin, m_lines[size_t(nLine)].nEnd, bytes});
    } else if (!pNode->Sections().empty()) {
        dwError = InsertAfter(pNode->Sections().back().nLast, strLines, &splices);
    } else {
        const QString strKey = CRegLineWriter::KeyLine(m_strRoot, StoredCase(path), false);
        dwError = AppendSection(strKey + m_strLineEnd + strLines, &splices);
    }
    if (dwError == ERROR_SUCCESS)
        *pOut = Apply(splices);
    return dwError;
}

DWORD CRegFile::WithoutValue(const QStringList& path, const QString& strName, QByteArray* pOut) const
{
    if (!IsWritable())
        return ERROR_BADDB;
    const CRegKeyNode* pNode = m_pRoot->Find(path);
    const RegValueEntry* pEntry = pNode ? pNode->Value(strName) : nullptr;
    if (!pEntry)
        return ERROR_FILE_NOT_FOUND;
    // Every line that set it since it last came into being, or an earlier one would
    // take over.
    std::vector<Splice> splices;
    for (const int nLine : pEntry->lines)
        Remove(nLine, nLine, &splices);
    *pOut = Apply(splices);
    return ERROR_SUCCESS;
}

DWORD CRegFile::WithKey(const QStringList& path, QByteArray* pOut) const
{
    if (!IsWritable())
        return ERROR_BADDB;
    if (m_pRoot->Find(path)) {
        *pOut = m_bytes;
        return ERROR_SUCCESS;
    }
    std::vector<Splice> splices;
    const QString strKey = CRegLineWriter::KeyLine(m_strRoot, StoredCase(path), false);
    const DWORD dwError = AppendSection(strKey + m_strLineEnd, &splices);
    if (dwError == ERROR_SUCCESS)
        *pOut = Apply(splices);
    return dwError;
}

// Removes the key's own sections. If the key still exists after that (a section of a
// subkey that was deleted later also made it), a deletion line at the end settles it.
DWORD CRegFile::WithoutKey(const QStringList& path, QByteArray* pOut) const
{
    if (!IsWritable())
        return ERROR_BADDB;
    if (path.isEmpty())
        return ERROR_ACCESS_DENIED;
    const CRegKeyNode* pNode = m_pRoot->Find(path);
    if (!pNode)
        return ERROR_FILE_NOT_FOUND;
    if (pNode->HasChildren())
        return ERROR_ACCESS_DENIED;
    std::vector<Splice> splices;
    for (const RegSection& section : pNode->Sections())
        Remove(section.nHeader, section.nLast, &splices);
    const QStringList stored = StoredCase(path);
    const CRegFile after = Parse(Apply(splices), m_strRoot);
    if (!after.KeyExists(path)) {
        *pOut = after.Bytes();
        return ERROR_SUCCESS;
    }
    splices.clear();
    const DWORD dwError = after.AppendSection(
        CRegLineWriter::KeyLine(m_strRoot, stored, true) + m_strLineEnd, &splices);
    if (dwError == ERROR_SUCCESS)
        *pOut = after.Apply(splices);
    return dwError;
}
