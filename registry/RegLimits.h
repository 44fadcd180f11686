// How large a .reg file and its parts may be. The limits are far above any file a person
// or a registry export makes; they exist so that a broken or hostile file costs bounded
// memory and time, and so that no walk of the key tree can run out of stack. What
// exceeds them is a problem of the file: it is read as far as it parses and never written.
#pragma once

#include <QtGlobal>

struct RegLimits {
    // Only this much of a file is read; a larger file is read up to its last line that
    // ends within it.
    static constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;
    // A line with its continuation lines, in bytes of the file. Exports wrap long hex
    // lists into lines of 80 characters, but they all belong to one value.
    static constexpr qsizetype kMaxLineBytes = 32 * 1024 * 1024;
    // Levels of keys below the root.
    static constexpr int kMaxKeyDepth = 512;
};
