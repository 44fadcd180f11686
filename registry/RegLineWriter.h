// Writes the lines of a .reg file the way a registry export writes them, so that the
// file stays readable by people and by other tools of the format.
#pragma once

#include <QString>
#include <QStringList>

#include "text/AnsiText.h"
#include "registry/RegValue.h"

class CRegLineWriter {
public:
    static QString HeaderLine(RegFormat format);
    static QString KeyLine(const QString& strRoot, const QStringList& path, bool bDeletion);

    // The line (or, for long hex lists, the lines) of one value, each ended with
    // strLineEnd. An empty name is the default value (@).
    static DWORD ValueLines(const QString& strName, const RegValue& value, RegFormat format,
                            TextEncoding encoding, const QString& strLineEnd, QString* pstrLines);

    // "text" with \ and " escaped.
    static QString Quote(const QString& strText);

    // Whether a REG_SZ value can be written as "text": UTF-8 ending in its one
    // terminator, and no line break inside. Anything else goes into hex(1):.
    static bool FitsQuotedString(const RegValue& value);

private:
    static QString HexLines(const QString& strPrefix, const QByteArray& bytes,
                            const QString& strLineEnd);
};
