/*
 * Holds a parsed .reg file and works out edits to it without changing itself: each public edit is
 * const and hands back new bytes. An edit looks its target up in the key tree, whose nodes carry
 * indexes into m_lines, and turns it into splices, byte ranges of m_bytes with their replacements.
 * Apply builds the edited bytes from those, and Confirm parses them afresh and compares the two
 * trees before anything reaches the caller. Splices hold offsets into the bytes of one object, so
 * they may only be applied to the object that made them.
 */
#include "registry/RegFile.h"

#include <algorithm>

#include "registry/RegFileReader.h"
#include "registry/RegLimits.h"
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

int CRegFile::AddLine(qsizetype nBegin, qsizetype nEnd)
{
    m_lines.push_back({nBegin, nEnd});
    return int(m_lines.size() - 1);
}

void CRegFile::AddProblem(int nLine, const QString& strReason)
{
    // Later problems are only counted; the first one keeps its line and reason.
    if (m_nProblems++ == 0)
        m_problem = {nLine, strReason};
}

bool CRegFile::KeyExists(const QStringList& path) const
{
    return m_bReadable && m_pRoot->Find(path) != nullptr;
}

QStringList CRegFile::StoredCase(const QStringList& path) const
{
    return m_pRoot->StoredCase(path);
}

// The result points into this file's tree, so it must not be used after the file is gone. Null
// stands for an unreadable file, a missing key and a missing value alike.
const RegValue* CRegFile::FindValue(const QStringList& path, const QString& strName) const
{
    const CRegKeyNode* pNode = m_bReadable ? m_pRoot->Find(path) : nullptr;
    const RegValueEntry* pEntry = pNode ? pNode->Value(strName) : nullptr;
    return pEntry ? &pEntry->value : nullptr;
}

bool CRegFile::EndsWithLineEnd(qsizetype nBegin, qsizetype nEnd) const
{
    const QByteArrayView bytes(m_bytes.constData() + nBegin, nEnd - nBegin);
    // A UTF-16LE line feed is the two bytes 0A 00, and the length is given because the literal
    // holds a zero byte. An empty range has no line end.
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
    // Only the file's last line can lack a line end; without one put in front, the new text would
    // run on in that same line.
    const DWORD dwError = Encode(EndsWithLineEnd(line.nBegin, line.nEnd) ? strText : m_strLineEnd + strText,
                                 &bytes);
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
        // The header has to come before everything but the byte-order mark, so the text goes in at
        // the top, ahead of any blank lines the file holds.
        nAt = ByteOrderMarkLength(m_encoding);
        strPrefix = CRegLineWriter::HeaderLine(m_format) + m_strLineEnd + m_strLineEnd;
    } else {
        // The two checks add up: a last value line without a line end gets one to finish it and
        // one for the blank line, while a file that already ends in a blank line gets neither.
        if (!EndsWithLineEnd(0, m_bytes.size()))
            strPrefix += m_strLineEnd;
        if (!m_bLastLineBlank)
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
    // Both indexes are inclusive, and the range is one piece of the file: comments and blank lines
    // between the two lines go with them, those after the last one stay.
    pSplices->push_back({m_lines[size_t(nFirst)].nBegin, m_lines[size_t(nLast)].nEnd, QByteArray()});
}

// An edit's bytes go out only once they read back as the edit says: parsed afresh, the
// file must have no problem, and hold what it held with just this change.
DWORD CRegFile::Confirm(const RegChange& change, const QByteArray& bytes, QByteArray* pOut) const
{
    // Checked before parsing, because the reader stops at this limit and the edit would then fail
    // with an error about text instead of size.
    if (bytes.size() > RegLimits::kMaxFileBytes)
        return ERROR_INVALID_DATA;
    const CRegFile after = Parse(bytes, m_strRoot);
    // This object's tree is the state before the edit. On failure *pOut is left as it was.
    if (!after.IsWritable() || !CRegReadBack::Matches(*m_pRoot, *after.m_pRoot, change))
        return ERROR_NO_UNICODE_TRANSLATION;
    *pOut = bytes;
    return ERROR_SUCCESS;
}

DWORD CRegFile::Confirm(const RegChange& change, const std::vector<Splice>& splices, QByteArray* pOut) const
{
    return Confirm(change, Apply(splices), pOut);
}

QByteArray CRegFile::Apply(std::vector<Splice> splices) const
{
    // The copying below needs ascending ranges that do not overlap. With bytes ABCDEF, replacing 1
    // to 2 by x and inserting y at 4 gives AxCDyEF.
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
    // A value that exists is written under the name as the file spells it; strName is used only
    // for a new one.
    DWORD dwError = CRegLineWriter::ValueLines(pEntry ? pEntry->strName : strName, value, m_format,
                                               m_encoding, m_strLineEnd, &strLines);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    QByteArray bytes;
    dwError = Encode(strLines, &bytes);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    // The reader rejects a longer line, counting bytes in the file's encoding with all
    // continuation lines, so the limit is measured on the encoded text.
    if (bytes.size() > RegLimits::kMaxLineBytes)
        return ERROR_INVALID_DATA;
    std::vector<Splice> splices;
    if (pEntry) {
        // The last line that set it is the one in force; the earlier ones it overrides.
        const Line& line = m_lines[size_t(pEntry->lines.back())];
        splices.push_back({line.nBegin, line.nEnd, bytes});
    } else if (!pNode->Sections().empty()) {
        // A section's last line may also be a value deletion. Going in after it keeps a new value
        // from being undone by an earlier line that deletes the same name.
        dwError = InsertAfter(pNode->Sections().back().nLast, strLines, &splices);
    } else {
        // A key without a section exists only through the line of a subkey, as A does when the
        // file has just [root\A\B]. It gets a section of its own here.
        const QString strKey = CRegLineWriter::KeyLine(m_strRoot, StoredCase(path), false);
        dwError = AppendSection(strKey + m_strLineEnd + strLines, &splices);
    }
    if (dwError != ERROR_SUCCESS)
        return dwError;
    return Confirm({RegChange::SetValue, path, strName, value}, splices, pOut);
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
    // Each line is its own splice, so comments and other values between them stay.
    for (const int nLine : pEntry->lines)
        Remove(nLine, nLine, &splices);
    return Confirm({RegChange::DeleteValue, path, strName, {}}, splices, pOut);
}

DWORD CRegFile::WithKey(const QStringList& path, QByteArray* pOut) const
{
    if (!IsWritable())
        return ERROR_BADDB;
    // An existing key is a success with the bytes unchanged, and it is answered before the depth
    // check.
    if (m_pRoot->Find(path)) {
        *pOut = m_bytes;
        return ERROR_SUCCESS;
    }
    if (path.size() > RegLimits::kMaxKeyDepth)
        return ERROR_BAD_PATHNAME;
    std::vector<Splice> splices;
    const QString strKey = CRegLineWriter::KeyLine(m_strRoot, StoredCase(path), false);
    const DWORD dwError = AppendSection(strKey + m_strLineEnd, &splices);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    return Confirm({RegChange::CreateKey, path, {}, {}}, splices, pOut);
}

// Removes the key's own sections. A key made alone made its parents too, and they must
// not go with it: when no other line makes the parent, the key's last section gives way
// to a line of the parent, at the same place in the file.
DWORD CRegFile::RemoveKeySections(const QStringList& path, const CRegKeyNode& node,
                                  std::vector<Splice>* pSplices) const
{
    for (const RegSection& section : node.Sections())
        Remove(section.nHeader, section.nLast, pSplices);
    const QStringList parent = path.mid(0, path.size() - 1);
    // Whether the parent survives is found by a trial parse without the sections. With no splices
    // nothing was removed, and there is no last one to fill in below.
    if (pSplices->empty() || Parse(Apply(*pSplices), m_strRoot).KeyExists(parent))
        return ERROR_SUCCESS;
    // If [root\A\B] was the only line to make A, it becomes [root\A].
    return Encode(CRegLineWriter::KeyLine(m_strRoot, StoredCase(parent), false) + m_strLineEnd,
                  &pSplices->back().replacement);
}

// If the key still exists once its sections are gone (a section of a subkey that was
// deleted later also made it), a deletion line at the end settles it.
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
    DWORD dwError = RemoveKeySections(path, *pNode, &splices);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    const RegChange change{RegChange::DeleteKey, path, {}, {}};
    const CRegFile after = Parse(Apply(splices), m_strRoot);
    // The trial parse already owns the edited bytes, so they are confirmed as they are, still
    // against this object's tree.
    if (!after.KeyExists(path))
        return Confirm(change, after.Bytes(), pOut);
    // The first splices are already part of the bytes in after, and their offsets do not fit them.
    // The deletion line is therefore placed and applied through after, while Confirm still
    // compares with the tree before both steps.
    splices.clear();
    dwError = after.AppendSection(CRegLineWriter::KeyLine(m_strRoot, StoredCase(path), true) + m_strLineEnd,
                                  &splices);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    return Confirm(change, after.Apply(splices), pOut);
}
