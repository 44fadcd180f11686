#include "registry/RegistryPath.h"

#include <cstring>

#include "text/AnsiText.h"

namespace {

bool HasControlCharacter(const QString& strName)
{
    for (const QChar c : strName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

}  // namespace

DWORD CRegistryPath::Split(const char* pszSubKey, QStringList* pPath)
{
    pPath->clear();
    if (!pszSubKey || !*pszSubKey)
        return ERROR_SUCCESS;
    const QByteArrayView bytes(pszSubKey, qsizetype(std::strlen(pszSubKey)));
    if (!IsValidUtf8(bytes))
        return ERROR_BAD_PATHNAME;
    QStringList names = QString::fromUtf8(bytes).split(QLatin1Char('\\'));
    if (names.size() > 1 && names.last().isEmpty())
        names.removeLast();
    for (const QString& strName : names) {
        if (strName.isEmpty() || strName.size() > kMaxKeyNameLength || HasControlCharacter(strName))
            return ERROR_BAD_PATHNAME;
    }
    *pPath = names;
    return ERROR_SUCCESS;
}

DWORD CRegistryPath::ValueName(const char* pszName, QString* pstrName)
{
    pstrName->clear();
    if (!pszName || !*pszName)
        return ERROR_SUCCESS;
    const QByteArrayView bytes(pszName, qsizetype(std::strlen(pszName)));
    if (!IsValidUtf8(bytes) || bytes.contains('\n') || bytes.contains('\r'))
        return ERROR_INVALID_PARAMETER;
    *pstrName = QString::fromUtf8(bytes);
    return ERROR_SUCCESS;
}
