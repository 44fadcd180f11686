// The names callers pass in: subkey paths ("Software\\Lumo\\Settings") and value names,
// as 8-bit UTF-8 text. A name the file could not hold on one line is refused here, so
// that no write can produce a file that reads back differently.
#pragma once

#include <QString>
#include <QStringList>

#include "registry/RegistryTypes.h"

class CRegistryPath {
public:
    // Splits a subkey path at its backslashes. Null and "" are the key itself; one
    // trailing backslash is allowed. ERROR_BAD_PATHNAME for an empty name (leading or
    // doubled backslash), a name over 255 characters, a control character, or text that
    // is not UTF-8.
    static DWORD Split(const char* pszSubKey, QStringList* pPath);

    // A value name: null and "" are the default value. ERROR_INVALID_PARAMETER for a
    // line break in it or text that is not UTF-8.
    static DWORD ValueName(const char* pszName, QString* pstrName);

    static constexpr int kMaxKeyNameLength = 255;
};
