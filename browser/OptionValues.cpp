#include "browser/OptionValues.h"

#include "platform/framework/WinApp.h"
#include "registry/RegistryKey.h"
#include "registry/RegistryStore.h"

#include <QList>

namespace {
// The longest text a setting holds: a long search address with its query.
constexpr DWORD kTextBufferSize = 4096;

// The keys on the way to path that are not there yet, the outermost first.
QList<QByteArray> MissingKeys(const QByteArray& path)
{
    QList<QByteArray> missing;
    QByteArray prefix;
    for (const QByteArray& part : path.split('\\')) {
        prefix = prefix.isEmpty() ? part : prefix + '\\' + part;
        HKEY hKey = nullptr;
        if (!missing.isEmpty() || CRegistryStore::OpenKey(HKEY_CURRENT_USER, prefix.constData(), &hKey) != ERROR_SUCCESS)
            missing.append(prefix);
        else
            CRegistryStore::CloseKey(hKey);
    }
    return missing;
}

// Writes one value, making its key when it is missing; a value the store refuses leaves
// no key behind that the write made, so the file is as it was.
DWORD WriteValue(const char* pszName, DWORD dwType, const QByteArray& data)
{
    const QByteArray path = COptionValues::KeyPath();
    const QList<QByteArray> made = MissingKeys(path);
    HKEY hKey = nullptr;
    DWORD dwError = CRegistryStore::CreateKey(HKEY_CURRENT_USER, path.constData(), "", &hKey, nullptr);
    if (dwError == ERROR_SUCCESS) {
        dwError = CRegistryStore::SetValue(hKey, pszName, dwType, data.constData(), DWORD(data.size()));
        CRegistryStore::CloseKey(hKey);
    }
    if (dwError != ERROR_SUCCESS) {
        for (auto it = made.crbegin(); it != made.crend(); ++it)
            CRegistryStore::DeleteKey(HKEY_CURRENT_USER, it->constData());
    }
    return dwError;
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
    // With its terminator, as the store keeps every text.
    const QByteArray text = strValue.toUtf8();
    result.dwError = WriteValue(pszName, REG_SZ, QByteArray(text.constData(), text.size() + 1));
    if (result.dwError != ERROR_SUCCESS)
        return result;
    result.bReadBack = Text(pszName, strValue + QLatin1Char('?')) == strValue;
    return result;
}

OptionWrite COptionValues::WriteFlag(const char* pszName, bool bValue)
{
    OptionWrite result;
    const char number[4] = {bValue ? '\1' : '\0', 0, 0, 0};
    result.dwError = WriteValue(pszName, REG_DWORD, QByteArray(number, 4));
    if (result.dwError != ERROR_SUCCESS)
        return result;
    CRegistryKey check;
    DWORD dwRead = 2;
    result.bReadBack = check.Open(HKEY_CURRENT_USER, KeyPath().constData()) && check.ReadDWORD(pszName, &dwRead)
        && dwRead == (bValue ? 1u : 0u);
    return result;
}
