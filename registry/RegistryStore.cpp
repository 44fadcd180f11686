#include "registry/RegistryStore.h"

#include <atomic>
#include <cstring>
#include <new>

#include <QMutex>
#include <QSet>

#include "registry/RegFile.h"
#include "registry/RegLimits.h"
#include "registry/RegistryHandle.h"
#include "registry/RegistryPath.h"
#include "registry/RegistryRootFile.h"

namespace {

RegistryHandle g_classesRoot{RegistryRoot::ClassesRoot, {}};
RegistryHandle g_currentUser{RegistryRoot::CurrentUser, {}};

thread_local DWORD t_dwLastError = ERROR_SUCCESS;
std::atomic<std::uint64_t> g_nCalls{0};

QMutex& HandleMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<const RegistryHandle*>& OpenHandles()
{
    static QSet<const RegistryHandle*> handles;
    return handles;
}

bool IsRoot(HKEY hKey)
{
    return hKey == &g_classesRoot || hKey == &g_currentUser;
}

// Copies what the handle points to, so that no call works on a handle that another
// thread is closing.
DWORD Resolve(HKEY hKey, RegistryHandle* pTarget)
{
    if (IsRoot(hKey)) {
        *pTarget = *hKey;
        return ERROR_SUCCESS;
    }
    QMutexLocker locker(&HandleMutex());
    if (!hKey || !OpenHandles().contains(hKey))
        return ERROR_INVALID_HANDLE;
    *pTarget = *hKey;
    return ERROR_SUCCESS;
}

HKEY NewHandle(RegistryRoot root, const QStringList& path)
{
    auto* pHandle = new RegistryHandle{root, path};
    QMutexLocker locker(&HandleMutex());
    OpenHandles().insert(pHandle);
    return pHandle;
}

// A handle's key may have been deleted since it was opened, here or by another instance.
DWORD CheckKey(const CRegFile& file, const RegistryHandle& target)
{
    return target.path.isEmpty() || file.KeyExists(target.path) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Changes the handle's root under its lock, unless the handle's key has been deleted
// meanwhile, here or by another instance.
template <class Edit>
DWORD ModifyKey(const RegistryHandle& target, Edit edit)
{
    return CRegistryRootFile::Modify(target.root, [&](const CRegFile& file, QByteArray* pOut) {
        const DWORD dwCheck = CheckKey(file, target);
        return dwCheck != ERROR_SUCCESS ? dwCheck : edit(file, pOut);
    });
}

// A handle and a subkey path below it, resolved, with the root's file loaded.
struct Located {
    RegistryHandle target{};
    QStringList path;
    std::shared_ptr<const CRegFile> pFile;
};

DWORD Locate(HKEY hParent, const char* pszSubKey, Located* pAt)
{
    DWORD dwError = Resolve(hParent, &pAt->target);
    QStringList subPath;
    if (dwError == ERROR_SUCCESS)
        dwError = CRegistryPath::Split(pszSubKey, &subPath);
    // Deeper than any file the store reads may hold.
    if (dwError == ERROR_SUCCESS && pAt->target.path.size() + subPath.size() > RegLimits::kMaxKeyDepth)
        dwError = ERROR_BAD_PATHNAME;
    if (dwError == ERROR_SUCCESS)
        dwError = CRegistryRootFile::Load(pAt->target.root, &pAt->pFile);
    if (dwError == ERROR_SUCCESS)
        dwError = CheckKey(*pAt->pFile, pAt->target);
    pAt->path = pAt->target.path + subPath;
    return dwError;
}

// Every call counts, records its result as the thread's last error, and turns an
// allocation failure into a result code instead of an exception.
template <class Body>
DWORD Run(Body body)
{
    ++g_nCalls;
    DWORD dwError;
    try {
        dwError = body();
    } catch (const std::bad_alloc&) {
        dwError = ERROR_NOT_ENOUGH_MEMORY;
    }
    t_dwLastError = dwError;
    return dwError;
}

}  // namespace

const HKEY HKEY_CLASSES_ROOT = &g_classesRoot;
const HKEY HKEY_CURRENT_USER = &g_currentUser;

DWORD CRegistryStore::OpenKey(HKEY hParent, const char* pszSubKey, HKEY* phResult)
{
    return Run([&]() -> DWORD {
        if (!phResult)
            return ERROR_INVALID_PARAMETER;
        Located at;
        const DWORD dwError = Locate(hParent, pszSubKey, &at);
        if (dwError != ERROR_SUCCESS)
            return dwError;
        if (!at.pFile->KeyExists(at.path))
            return ERROR_FILE_NOT_FOUND;
        *phResult = NewHandle(at.target.root, at.pFile->StoredCase(at.path));
        return ERROR_SUCCESS;
    });
}

DWORD CRegistryStore::CreateKey(HKEY hParent, const char* pszSubKey, const char* /*pszClass*/,
                                HKEY* phResult, DWORD* pdwDisposition)
{
    return Run([&]() -> DWORD {
        if (!phResult)
            return ERROR_INVALID_PARAMETER;
        Located at;
        DWORD dwError = Locate(hParent, pszSubKey, &at);
        if (dwError != ERROR_SUCCESS)
            return dwError;
        DWORD dwDisposition = REG_OPENED_EXISTING_KEY;
        if (!at.pFile->KeyExists(at.path)) {
            dwDisposition = REG_CREATED_NEW_KEY;
            dwError = ModifyKey(at.target, [&](const CRegFile& file, QByteArray* pOut) {
                return file.WithKey(at.path, pOut);
            });
            if (dwError != ERROR_SUCCESS)
                return dwError;
        }
        if (pdwDisposition)
            *pdwDisposition = dwDisposition;
        *phResult = NewHandle(at.target.root, at.path);
        return ERROR_SUCCESS;
    });
}

DWORD CRegistryStore::CloseKey(HKEY hKey)
{
    return Run([&]() -> DWORD {
        if (IsRoot(hKey))
            return ERROR_SUCCESS;
        QMutexLocker locker(&HandleMutex());
        if (!hKey || !OpenHandles().remove(hKey))
            return ERROR_INVALID_HANDLE;
        delete hKey;
        return ERROR_SUCCESS;
    });
}

DWORD CRegistryStore::QueryValue(HKEY hKey, const char* pszName, DWORD* pdwType, void* pData,
                                 DWORD* pcbData)
{
    return Run([&]() -> DWORD {
        if (pData && !pcbData)
            return ERROR_INVALID_PARAMETER;
        Located at;
        DWORD dwError = Locate(hKey, nullptr, &at);
        if (dwError != ERROR_SUCCESS)
            return dwError;
        QString strName;
        // A name the file cannot hold names no value.
        if (CRegistryPath::ValueName(pszName, &strName) != ERROR_SUCCESS)
            return ERROR_FILE_NOT_FOUND;
        const RegValue* pValue = at.pFile->FindValue(at.path, strName);
        if (!pValue)
            return ERROR_FILE_NOT_FOUND;
        if (pdwType)
            *pdwType = pValue->dwType;
        const auto cbValue = DWORD(pValue->data.size());
        if (pData && cbValue > *pcbData)
            dwError = ERROR_MORE_DATA;
        else if (pData && cbValue > 0)
            std::memcpy(pData, pValue->data.constData(), cbValue);
        if (pcbData)
            *pcbData = cbValue;
        return dwError;
    });
}

DWORD CRegistryStore::SetValue(HKEY hKey, const char* pszName, DWORD dwType, const void* pData,
                               DWORD cbData)
{
    return Run([&]() -> DWORD {
        QString strName;
        if (CRegistryPath::ValueName(pszName, &strName) != ERROR_SUCCESS || (!pData && cbData > 0))
            return ERROR_INVALID_PARAMETER;
        Located at;
        const DWORD dwError = Locate(hKey, nullptr, &at);
        if (dwError != ERROR_SUCCESS)
            return dwError;
        const RegValue value{dwType, QByteArray(static_cast<const char*>(pData), qsizetype(cbData))};
        return ModifyKey(at.target, [&](const CRegFile& file, QByteArray* pOut) {
            return file.WithValue(at.path, strName, value, pOut);
        });
    });
}

DWORD CRegistryStore::DeleteKey(HKEY hParent, const char* pszSubKey)
{
    return Run([&]() -> DWORD {
        Located at;
        const DWORD dwError = Locate(hParent, pszSubKey, &at);
        if (dwError != ERROR_SUCCESS)
            return dwError;
        if (at.path.isEmpty())
            return ERROR_ACCESS_DENIED;
        if (!at.pFile->KeyExists(at.path))
            return ERROR_FILE_NOT_FOUND;
        return ModifyKey(at.target, [&](const CRegFile& file, QByteArray* pOut) {
            return file.WithoutKey(at.path, pOut);
        });
    });
}

DWORD CRegistryStore::GetLastError()
{
    return t_dwLastError;
}

void CRegistryStore::SetLastError(DWORD dwError)
{
    t_dwLastError = dwError;
}

QString CRegistryStore::RootFilePath(HKEY hRoot)
{
    return IsRoot(hRoot) ? CRegistryLocation::RootFilePath(hRoot->root) : QString();
}

std::uint64_t CRegistryStore::CallCount()
{
    return g_nCalls.load();
}

int CRegistryStore::OpenHandleCount()
{
    QMutexLocker locker(&HandleMutex());
    return int(OpenHandles().size());
}
