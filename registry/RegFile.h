// One root of the store as a .reg file: the file's bytes, the keys and values they hold,
// and edits that change only the lines they must. Pure: no file access, so the tests and
// the fuzzer call it directly.
//
// A file keeps what it is: its encoding and byte-order mark, its header (REGEDIT4 or
// version 5), its line ends, its comments and the case of its names. Lines an edit adds
// are written in the same style.
#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "text/AnsiText.h"
#include "registry/RegKeyNode.h"
#include "registry/RegReadBack.h"
#include "registry/RegValue.h"

struct RegProblem {
    int nLine = 0;  // 1-based; 0 when there is none
    QString strReason;
};

class CRegFile {
public:
    // strRoot is the root the file holds, e.g. HKEY_CURRENT_USER; keys of other roots
    // are problems.
    static CRegFile Parse(const QByteArray& bytes, const QString& strRoot);

    CRegFile(CRegFile&&) = default;
    CRegFile& operator=(CRegFile&&) = default;

    const QByteArray& Bytes() const { return m_bytes; }
    const QString& Root() const { return m_strRoot; }
    TextEncoding Encoding() const { return m_encoding; }
    RegFormat Format() const { return m_format; }

    // Readable: it has a header, or holds nothing but blank lines (an empty root).
    // Lines that do not parse are skipped when reading, but make the file unwritable:
    // writing it would mean dropping or rewriting what it says.
    bool IsReadable() const { return m_bReadable; }
    bool IsWritable() const { return m_bReadable && m_nProblems == 0; }
    const RegProblem& FirstProblem() const { return m_problem; }
    int ProblemCount() const { return m_nProblems; }

    bool KeyExists(const QStringList& path) const;
    QStringList StoredCase(const QStringList& path) const;
    // An empty name is the default value.
    const RegValue* FindValue(const QStringList& path, const QString& strName) const;
    // Every key and value the file holds, for walking them all.
    const CRegKeyNode& Tree() const { return *m_pRoot; }

    // Each edit puts the file's new bytes into *pOut, or answers why it cannot:
    // ERROR_FILE_NOT_FOUND (no such key or value), ERROR_ACCESS_DENIED (the root, or a
    // key with subkeys, cannot be deleted), ERROR_NO_UNICODE_TRANSLATION (the new bytes
    // would not read back as exactly this edit: text that the file's encoding cannot
    // hold, or an edit that would tip the file into reading as another encoding),
    // ERROR_INVALID_DATA (a value or a file larger than RegLimits allows),
    // ERROR_BAD_PATHNAME (a key deeper than RegLimits allows), ERROR_BADDB (the file is
    // not writable). Every success has been read back: a fresh parse of the new bytes
    // says what the edit says, and everything else as it was.
    DWORD WithValue(const QStringList& path, const QString& strName, const RegValue& value,
                    QByteArray* pOut) const;
    DWORD WithoutValue(const QStringList& path, const QString& strName, QByteArray* pOut) const;
    DWORD WithKey(const QStringList& path, QByteArray* pOut) const;
    DWORD WithoutKey(const QStringList& path, QByteArray* pOut) const;

private:
    friend class CRegFileReader;

    // A line that makes a key or a value, with its continuation lines.
    struct Line {
        qsizetype nBegin;
        qsizetype nEnd;  // just after its line end, if it has one
    };
    struct Splice {
        qsizetype nBegin;
        qsizetype nEnd;
        QByteArray replacement;
    };

    CRegFile(const QByteArray& bytes, const QString& strRoot);

    int AddLine(qsizetype nBegin, qsizetype nEnd);
    void NoteLastLine(bool bBlank) { m_bLastLineBlank = bBlank; }
    void AddProblem(int nLine, const QString& strReason);

    bool EndsWithLineEnd(qsizetype nBegin, qsizetype nEnd) const;
    DWORD Encode(const QString& strText, QByteArray* pBytes) const;
    DWORD InsertAfter(int nLine, const QString& strText, std::vector<Splice>* pSplices) const;
    DWORD AppendSection(const QString& strText, std::vector<Splice>* pSplices) const;
    void Remove(int nFirst, int nLast, std::vector<Splice>* pSplices) const;
    QByteArray Apply(std::vector<Splice> splices) const;
    DWORD Confirm(const RegChange& change, const std::vector<Splice>& splices, QByteArray* pOut) const;
    DWORD Confirm(const RegChange& change, const QByteArray& bytes, QByteArray* pOut) const;
    DWORD RemoveKeySections(const QStringList& path, const CRegKeyNode& node,
                            std::vector<Splice>* pSplices) const;

    QByteArray m_bytes;
    QString m_strRoot;
    TextEncoding m_encoding = TextEncoding::Utf8;
    RegFormat m_format = RegFormat::Version5;
    QString m_strLineEnd;
    bool m_bHeader = false;
    bool m_bLastLineBlank = true;
    bool m_bReadable = true;
    RegProblem m_problem;
    int m_nProblems = 0;
    std::vector<Line> m_lines;
    std::unique_ptr<CRegKeyNode> m_pRoot;
};
