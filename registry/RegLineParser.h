// Reads one logical line of a .reg file (continuation lines already joined). Pure: it
// knows nothing of files or encodings beyond the text it is given.
#pragma once

#include <QString>
#include <QStringList>

#include "registry/RegValue.h"

enum class RegLineKind {
    Blank,
    Comment,        // ; ...
    Key,            // [ROOT\path]
    KeyDeletion,    // [-ROOT\path]
    Value,          // "name"=data or @=data
    ValueDeletion,  // "name"=-
    Invalid,
};

struct RegParsedLine {
    RegLineKind kind = RegLineKind::Invalid;
    QStringList path;  // keys: the names below the root
    QString strName;   // values: empty for the default value
    RegValue value;    // values: as written; see bHexList
    bool bHexList = false;  // the data was a hex list, so string types still need decoding
    bool bKeyLine = false;  // it is (or tried to be) a [key] line
    QString strError;  // Invalid: what is wrong, for the trace
};

class CRegLineParser {
public:
    // strRoot is the name that every key path must start with, e.g. HKEY_CURRENT_USER.
    static RegParsedLine Parse(const QString& strLine, const QString& strRoot);

    // Whether the text is one of the two headers, and which.
    static bool IsHeader(const QString& strLine, RegFormat* pFormat);

    // Whether a value line's hex list goes on on the next line: it ends in a backslash.
    // Only hex lists continue; a string may well end in an (escaped) backslash.
    static bool ContinuesOnNextLine(const QString& strLine);

private:
    static RegParsedLine ParseKey(QStringView line, const QString& strRoot);
    static RegParsedLine ParseValue(QStringView line);
    static bool ParseData(QStringView data, RegParsedLine* pLine);
    static bool ParseHexList(QStringView list, QByteArray* pBytes, QString* pstrError);
    static bool ParseHexNumber(QStringView digits, int nMaxDigits, DWORD* pdwNumber);
    static qsizetype ParseQuoted(QStringView text, QString* pstrOut);
    static qsizetype DataStart(QStringView line, QString* pstrName);
};
