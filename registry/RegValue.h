// A value as the program sees it: its type and its bytes. String types hold UTF-8 bytes
// with whatever terminator was stored; the file may keep them otherwise (UTF-16LE in
// hex(2): data of a version 5 file), and the codec translates between the two.
#pragma once

#include <QByteArray>

#include "registry/RegistryTypes.h"

struct RegValue {
    DWORD dwType = REG_NONE;
    QByteArray data;

    friend bool operator==(const RegValue& a, const RegValue& b)
    {
        return a.dwType == b.dwType && a.data == b.data;
    }
    friend bool operator!=(const RegValue& a, const RegValue& b) { return !(a == b); }
};

// The two headers the format has. They differ in how string data inside hex lists is
// encoded: UTF-16LE after the version 5 header, the file's own code page after REGEDIT4.
enum class RegFormat { Regedit4, Version5 };
