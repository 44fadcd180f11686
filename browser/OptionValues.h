// The values of the Settings key that the options dialog shows and changes. Each write
// goes through the store, which refuses what it cannot keep exactly, and is then read
// back, so the dialog reports a value as saved only when the next start will see it.
#pragma once

#include <QString>

#include "registry/RegistryTypes.h"

struct OptionWrite {
    DWORD dwError = ERROR_SUCCESS;   // the store's answer; ERROR_SUCCESS when it took the value
    bool bReadBack = true;           // false when the value read back differs from the one written
    bool Ok() const { return dwError == ERROR_SUCCESS && bReadBack; }
};

class COptionValues {
public:
    // The names under the Settings key.
    static constexpr const char* kStartAddress = "StartAddress";
    static constexpr const char* kHomePage = "HomePage";
    static constexpr const char* kSearchPage = "SearchPage";
    static constexpr const char* kRestoreWindows = "RestoreWindows";
    static constexpr const char* kDownloadFolder = "DownloadFolder";
    static constexpr const char* kAskWhereToSave = "AskWhereToSave";

    // The stored text; strDefault when the value is missing or cannot be read.
    static QString Text(const char* pszName, const QString& strDefault = QString());
    // A flag kept as a number: any number but 0 is on.
    static bool Flag(const char* pszName, bool bDefault);

    static OptionWrite WriteText(const char* pszName, const QString& strValue);
    static OptionWrite WriteFlag(const char* pszName, bool bValue);

    // The store's key of the settings, below HKEY_CURRENT_USER.
    static QByteArray KeyPath();
};
