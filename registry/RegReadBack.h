// Whether a file as read after an edit says what the edit meant and nothing else: the
// check that stands between an edit and the disk, so that a write never reports success
// while the file then reads otherwise (a text the encoding cannot hold, an encoding that
// the edit tipped over, a line that does not read as it was written).
#pragma once

#include <QString>
#include <QStringList>

#include "registry/RegKeyNode.h"
#include "registry/RegValue.h"

struct RegChange {
    enum Kind { SetValue, DeleteValue, CreateKey, DeleteKey };
    Kind kind;
    QStringList path;  // the key
    QString strName;   // the values: which
    RegValue value;    // SetValue: what it holds now
};

class CRegReadBack {
public:
    // before and after are the roots of the trees read before and after the edit.
    static bool Matches(const CRegKeyNode& before, const CRegKeyNode& after, const RegChange& change);

private:
    static bool MatchesAtKey(const CRegKeyNode* pBefore, const CRegKeyNode* pAfter,
                             const RegChange& change);
};
