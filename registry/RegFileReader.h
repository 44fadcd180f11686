// Builds a CRegFile from its bytes in one pass: splits the bytes into lines (in the
// file's encoding, so line ends inside UTF-16 are found as such), joins continued hex
// lists, and applies each line to the key tree in file order, as importing the file
// would. Linear in the size of the file, and bounded by RegLimits: a file is read up
// to kMaxFileBytes, and a line longer than kMaxLineBytes is skipped as a problem.
#pragma once

#include <QByteArray>
#include <QString>

#include "registry/RegFile.h"
#include "registry/RegLineParser.h"

class CRegFileReader {
public:
    explicit CRegFileReader(CRegFile* pFile);
    void Read();

private:
    struct Physical {
        qsizetype nBegin = 0;
        qsizetype nEnd = 0;
        int nNumber = 0;
        QString strText;  // without its line end
    };

    // Whether the file goes on past the limit.
    bool IsCut() const { return m_nLimit < m_bytes.size(); }
    bool Next(Physical* pLine);
    qsizetype FindLineEnd(qsizetype nFrom) const;
    void NoteLineEnd(const Physical& line);
    bool ReadHeader();
    void ReadLine(const Physical& first);
    void Apply(const RegParsedLine& parsed, qsizetype nBegin, qsizetype nEnd, int nNumber);
    void ApplyValue(const RegParsedLine& parsed, int nIndex, int nNumber);

    CRegFile* m_pFile;
    const QByteArray& m_bytes;
    qsizetype m_nLimit = 0;  // where reading stops: the end of the bytes, or the limit
    qsizetype m_nPos = 0;
    int m_nNumber = 0;
    int m_nUnread = 0;  // in a cut file: the first line not read, when it began before the cut
    CRegKeyNode* m_pCurrent = nullptr;
    bool m_bSkipping = false;  // after a key line that did not parse: its values go too
    bool m_bAfterDeletion = false;
};
