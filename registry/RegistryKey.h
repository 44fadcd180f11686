// Owns at most one open key of the registry store and reads and writes its values.
// Every operation that can fail answers 1 for success and 0 for failure, and keeps the
// store's result code in m_dwLastError for the caller. A closed object answers 0 to every
// value operation without calling the store and without touching any out-parameter.
#pragma once

#include <QString>

#include "registry/RegistryTypes.h"

class CRegistryKey {
public:
    CRegistryKey();
    CRegistryKey(HKEY hKeyParent, const char* pszSubKey);
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    int Open(HKEY hKeyParent, const char* pszSubKey);
    int Close();
    bool IsOpen() const;

    int QueryValue(const char* pszName, void* pBuffer, DWORD dwSize);
    // Always leaves a terminated string in the buffer: the value's text, or "" when the
    // read fails. A text that needs more than dwSize bytes with its terminator fails
    // with ERROR_MORE_DATA (see EndStringInBuffer).
    int ReadString(const char* pszName, char* pszBuffer, DWORD dwSize, DWORD* pdwError = nullptr);
    // The same read through a buffer of dwSize bytes that this call holds itself: the
    // same results, errors and size rule, the text in strText (empty when the read
    // fails; untouched when no key is open).
    int ReadString(const char* pszName, QString& strText, DWORD dwSize, DWORD* pdwError = nullptr);
    int ReadDWORD(const char* pszName, DWORD* pdwValue, DWORD* pdwError = nullptr);
    // The items of a ";"-separated string value (read into 2500 bytes), then at least
    // three null entries; null when the value is missing, empty or too long.
    char** ReadStringList(const char* pszName, DWORD* pdwError = nullptr);
    static void FreeStringList(char** ppszList);

    int SetValue(const char* pszName, const void* pData, DWORD dwType, DWORD dwSize);
    int WriteDWORD(const char* pszName, DWORD dwValue, DWORD* pdwError = nullptr);
    // Stores the text with its terminator: an empty text is one byte.
    int WriteString(const char* pszName, const char* pszText, DWORD* pdwError = nullptr);

    // Creates the key if it is missing (an existing key is success too) and leaves
    // nothing open. The class name is accepted and not kept.
    static int CreateKey(HKEY hKeyParent, const char* pszSubKey, const char* pszClass);
    static int DeleteKey(HKEY hKeyParent, const char* pszSubKey);

    DWORD LastError() const;

    static constexpr DWORD kStringListBufferSize = 2500;

private:
    int QueryValueSize(const char* pszName, void* pBuffer, DWORD dwSize, DWORD* pcbData);

    HKEY m_hKey;
    DWORD m_dwLastError;
};
