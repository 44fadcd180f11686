// What the options dialog accepts for each setting, before anything reaches the store.
// A value that breaks a rule is refused with the reason; a value that passes is stored as
// the user wrote it, trimmed, so the readers see the same text the user sees.
#pragma once

#include <QString>

enum class SettingProblem {
    None,
    NotAnAddress,        // nothing a page can be loaded from
    NotAPageAddress,     // an address, but of a kind no window may start at (javascript:, mailto:)
    SearchNotAnAddress,  // the search address is not an address once the words are in
    FolderNotAbsolute,
    FolderHasControls,
};

struct SettingCheck {
    SettingProblem problem = SettingProblem::None;
    QString strStored;   // what goes to the store when problem is None; empty means the default
    bool Ok() const { return problem == SettingProblem::None; }
};

// A page address (StartAddress, HomePage): what a user types in the address box, read the
// same way; empty stands for the built-in page.
SettingCheck CheckPageAddress(const QString& strText);

// The search address (SearchPage): an address in which "%s" marks where the words go;
// without the marker the words follow as the query item "q". Empty is the built-in page.
SettingCheck CheckSearchAddress(const QString& strText);

// The download folder: an absolute path; empty is the desktop's download folder. Whether
// the folder can be written is the file system's to say, not this rule's.
SettingCheck CheckDownloadFolder(const QString& strText);

// The marker of the search words in a search address.
constexpr const char* kSearchWordsMarker = "%s";
