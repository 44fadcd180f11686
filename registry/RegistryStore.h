// The registry store: keys and values kept in one .reg file per root (see
// CRegistryLocation), reached through calls shaped like the platform registry's.
// Each call returns its result code and also leaves it as the calling thread's last
// error, which CRegistryKey reads right after the call.
//
// Reads take the file as it is on disk (re-read when it changes); every write re-reads
// it under a lock, changes only the lines it must, and replaces the file atomically.
#pragma once

#include <cstdint>

#include <QString>

#include "registry/RegistryTypes.h"

class CRegistryStore {
public:
    // Opens an existing key. Null or "" opens the parent itself again.
    static DWORD OpenKey(HKEY hParent, const char* pszSubKey, HKEY* phResult);
    // Opens the key, creating it and any missing keys above it. The class name has no
    // place in the file and is not kept. pdwDisposition (may be null) tells which.
    static DWORD CreateKey(HKEY hParent, const char* pszSubKey, const char* pszClass,
                           HKEY* phResult, DWORD* pdwDisposition);
    static DWORD CloseKey(HKEY hKey);

    // The value's type and data. With pData null only the size is reported. A value
    // larger than *pcbData gives ERROR_MORE_DATA, the size it needs in *pcbData, and
    // leaves the buffer alone. Null or "" names the default value.
    static DWORD QueryValue(HKEY hKey, const char* pszName, DWORD* pdwType, void* pData,
                            DWORD* pcbData);
    // Every edit is read back before it is saved: one that the file would not read back
    // exactly as made fails with ERROR_NO_UNICODE_TRANSLATION and changes nothing.
    static DWORD SetValue(HKEY hKey, const char* pszName, DWORD dwType, const void* pData,
                          DWORD cbData);
    // Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise, and for a root).
    // Its parents stay, also those that only it made.
    static DWORD DeleteKey(HKEY hParent, const char* pszSubKey);

    static DWORD GetLastError();
    static void SetLastError(DWORD dwError);

    // Where the root's file is now (it follows XDG_CONFIG_HOME); empty for a handle
    // that is not a root.
    static QString RootFilePath(HKEY hRoot);

    // How many calls the store has taken in this process, so tests can tell that an
    // operation made none.
    static std::uint64_t CallCount();
    // How many handles are open now (the roots not counted).
    static int OpenHandleCount();
};
