#include "browser/OptionValues.h"

#include "platform/framework/WinApp.h"
#include "registry/RegistryKey.h"

namespace {
// The longest text a setting holds: a long search address with its query.
constexpr DWORD kTextBufferSize = 4096;

// Opens the key for writing, making it when it is missing.
DWORD OpenForWrite(CRegistryKey& key)
{
    const QByteArray path = COptionValues::KeyPath();
    if (!CRegistryKey::CreateKey(HKEY_CURRENT_USER, path.constData(), "")) {
        CRegistryKey probe;
        probe.Open(HKEY_CURRENT_USER, path.constData());
        return probe.LastError() == ERROR_SUCCESS ? ERROR_ACCESS_DENIED : probe.LastError();
    }
    return key.Open(HKEY_CURRENT_USER, path.constData()) ? ERROR_SUCCESS : key.LastError();
}
}  // namespace

QByteArray COptionValues::KeyPath()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->ProfileKeyPath(QStringLiteral("Settings")).toUtf8() : QByteArray();
}

QString COptionValues::Text(const char* pszName, const QString& strDefault)
{
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, KeyPath().constData()))
        return strDefault;
    QString strValue;
    if (!key.ReadString(pszName, strValue, kTextBufferSize))
        return strDefault;
    return strValue;
}

bool COptionValues::Flag(const char* pszName, bool bDefault)
{
    CRegistryKey key;
    DWORD dwValue = 0;
    if (!key.Open(HKEY_CURRENT_USER, KeyPath().constData()) || !key.ReadDWORD(pszName, &dwValue))
        return bDefault;
    return dwValue != 0;
}

OptionWrite COptionValues::WriteText(const char* pszName, const QString& strValue)
{
    OptionWrite result;
    CRegistryKey key;
    result.dwError = OpenForWrite(key);
    if (result.dwError != ERROR_SUCCESS)
        return result;
    DWORD dwError = ERROR_SUCCESS;
    if (!key.WriteString(pszName, strValue.toUtf8().constData(), &dwError)) {
        result.dwError = dwError == ERROR_SUCCESS ? ERROR_WRITE_FAULT : dwError;
        return result;
    }
    key.Close();
    result.bReadBack = Text(pszName, strValue + QLatin1Char('?')) == strValue;
    return result;
}

OptionWrite COptionValues::WriteFlag(const char* pszName, bool bValue)
{
    OptionWrite result;
    CRegistryKey key;
    result.dwError = OpenForWrite(key);
    if (result.dwError != ERROR_SUCCESS)
        return result;
    DWORD dwError = ERROR_SUCCESS;
    if (!key.WriteDWORD(pszName, bValue ? 1 : 0, &dwError)) {
        result.dwError = dwError == ERROR_SUCCESS ? ERROR_WRITE_FAULT : dwError;
        return result;
    }
    key.Close();
    CRegistryKey check;
    DWORD dwRead = 2;
    result.bReadBack = check.Open(HKEY_CURRENT_USER, KeyPath().constData()) && check.ReadDWORD(pszName, &dwRead)
        && dwRead == (bValue ? 1u : 0u);
    return result;
}
