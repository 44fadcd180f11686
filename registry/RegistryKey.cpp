#include "registry/RegistryKey.h"

#include <QByteArray>
#include <cstring>

#include "registry/RegistryStore.h"
#include "registry/StringList.h"

CRegistryKey::CRegistryKey() : m_hKey(nullptr), m_dwLastError(ERROR_SUCCESS) {}

CRegistryKey::CRegistryKey(HKEY hKeyParent, const char* pszSubKey)
    : m_hKey(nullptr), m_dwLastError(ERROR_SUCCESS)
{
    Open(hKeyParent, pszSubKey);
}

CRegistryKey::~CRegistryKey()
{
    Close();
}

int CRegistryKey::Open(HKEY hKeyParent, const char* pszSubKey)
{
    Close();
    if (CRegistryStore::OpenKey(hKeyParent, pszSubKey, &m_hKey) != ERROR_SUCCESS) {
        m_hKey = nullptr;
        m_dwLastError = CRegistryStore::GetLastError();
        return 0;
    }
    return 1;
}

int CRegistryKey::Close()
{
    if (!m_hKey)
        return 0;
    const DWORD dwResult = CRegistryStore::CloseKey(m_hKey);
    m_hKey = nullptr;
    return dwResult == ERROR_SUCCESS ? 1 : 0;
}

bool CRegistryKey::IsOpen() const
{
    return m_hKey != nullptr;
}

// QueryValue, and the byte count the store reports, which ReadString needs to end the
// text and QueryValue itself does not pass on.
int CRegistryKey::QueryValueSize(const char* pszName, void* pBuffer, DWORD dwSize, DWORD* pcbData)
{
    *pcbData = dwSize;
    const DWORD dwResult = CRegistryStore::QueryValue(m_hKey, pszName, nullptr, pBuffer, pcbData);
    m_dwLastError = CRegistryStore::GetLastError();
    return dwResult == ERROR_SUCCESS ? 1 : 0;
}

int CRegistryKey::QueryValue(const char* pszName, void* pBuffer, DWORD dwSize)
{
    if (!m_hKey)
        return 0;
    DWORD cbData = 0;
    return QueryValueSize(pszName, pBuffer, dwSize, &cbData);
}

int CRegistryKey::ReadString(const char* pszName, char* pszBuffer, DWORD dwSize, DWORD* pdwError)
{
    if (!m_hKey)
        return 0;
    int nResult = 0;
    if (!pszBuffer || dwSize == 0) {
        // No room even for the terminator of an empty text.
        m_dwLastError = ERROR_INVALID_PARAMETER;
    } else {
        pszBuffer[0] = '\0';
        DWORD cbData = 0;
        nResult = QueryValueSize(pszName, pszBuffer, dwSize, &cbData);
        if (nResult && !EndStringInBuffer(pszBuffer, dwSize, cbData)) {
            m_dwLastError = ERROR_MORE_DATA;
            nResult = 0;
        }
    }
    if (pdwError)
        *pdwError = m_dwLastError;
    return nResult;
}

int CRegistryKey::ReadString(const char* pszName, QString& strText, DWORD dwSize, DWORD* pdwError)
{
    if (!m_hKey)
        return 0;
    QByteArray buffer(qsizetype(dwSize), Qt::Uninitialized);
    const int nResult = ReadString(pszName, buffer.data(), dwSize, pdwError);
    strText = nResult ? QString::fromUtf8(buffer.constData(), qsizetype(qstrnlen(buffer.constData(), dwSize)))
                      : QString();
    return nResult;
}

int CRegistryKey::ReadDWORD(const char* pszName, DWORD* pdwValue, DWORD* pdwError)
{
    if (!m_hKey)
        return 0;
    int nResult = 0;
    if (pdwValue)
        nResult = QueryValue(pszName, pdwValue, sizeof(DWORD));
    else
        m_dwLastError = ERROR_INVALID_PARAMETER;
    if (pdwError)
        *pdwError = m_dwLastError;
    return nResult;
}

char** CRegistryKey::ReadStringList(const char* pszName, DWORD* pdwError)
{
    if (!m_hKey)
        return nullptr;
    char szText[kStringListBufferSize];
    if (!ReadString(pszName, szText, sizeof szText, pdwError) || szText[0] == '\0')
        return nullptr;
    return SplitStringList(szText);
}

void CRegistryKey::FreeStringList(char** ppszList)
{
    FreeSplitStringList(ppszList);
}

int CRegistryKey::SetValue(const char* pszName, const void* pData, DWORD dwType, DWORD dwSize)
{
    if (!m_hKey)
        return 0;
    const DWORD dwResult = CRegistryStore::SetValue(m_hKey, pszName, dwType, pData, dwSize);
    m_dwLastError = CRegistryStore::GetLastError();
    return dwResult == ERROR_SUCCESS ? 1 : 0;
}

int CRegistryKey::WriteDWORD(const char* pszName, DWORD dwValue, DWORD* pdwError)
{
    if (!m_hKey)
        return 0;
    unsigned char bytes[sizeof(DWORD)];
    for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<unsigned char>((dwValue >> (8 * i)) & 0xFF);
    const int nResult = SetValue(pszName, bytes, REG_DWORD, sizeof bytes);
    if (pdwError)
        *pdwError = m_dwLastError;
    return nResult;
}

int CRegistryKey::WriteString(const char* pszName, const char* pszText, DWORD* pdwError)
{
    if (!m_hKey)
        return 0;
    int nResult = 0;
    if (pszText)
        nResult = SetValue(pszName, pszText, REG_SZ, DWORD(std::strlen(pszText) + 1));
    else
        m_dwLastError = ERROR_INVALID_PARAMETER;
    if (pdwError)
        *pdwError = m_dwLastError;
    return nResult;
}

int CRegistryKey::CreateKey(HKEY hKeyParent, const char* pszSubKey, const char* pszClass)
{
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    if (CRegistryStore::CreateKey(hKeyParent, pszSubKey, pszClass, &hKey, &dwDisposition) != ERROR_SUCCESS)
        return 0;
    CRegistryStore::CloseKey(hKey);
    return 1;
}

int CRegistryKey::DeleteKey(HKEY hKeyParent, const char* pszSubKey)
{
    return CRegistryStore::DeleteKey(hKeyParent, pszSubKey) == ERROR_SUCCESS ? 1 : 0;
}

DWORD CRegistryKey::LastError() const
{
    return m_dwLastError;
}
