// The bytes a registry value holds, spelled as the tests expect them back.
#pragma once

#include <QByteArray>

#include "registry/RegistryTypes.h"

// A string value as stored: its text and the terminator.
inline QByteArray Sz(const QByteArray& text)
{
    return text + '\0';
}

// A 32-bit number as stored: little-endian.
inline QByteArray Dword(DWORD dw)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((dw >> (8 * i)) & 0xFF));
    return bytes;
}
