#include "browser/PermissionStore.h"

#include "browser/PermissionList.h"
#include "platform/framework/WinApp.h"
#include "text/Trace.h"
#include "platform/web/PermissionRequest.h"
#include "platform/web/WebEngineSetup.h"
#include "registry/RegistryKey.h"

namespace {
// Far above any real list: about four thousand origins for one kind.
constexpr DWORD kListBufferSize = 256 * 1024;

const char* ValueName(EPermission kind)
{
    switch (kind) {
    case EPermission::Geolocation: return "Geolocation";
    case EPermission::Notifications: return "Notifications";
    case EPermission::Camera: return "Camera";
    case EPermission::Microphone: return "Microphone";
    case EPermission::CameraAndMicrophone: return "CameraAndMicrophone";
    case EPermission::ScreenCapture: return "ScreenCapture";
    case EPermission::ScreenAndAudioCapture: return "ScreenAndAudioCapture";
    case EPermission::PointerLock: return "PointerLock";
    case EPermission::ClipboardRead: return "ClipboardRead";
    case EPermission::Unsupported: break;
    }
    return nullptr;
}

// The list of one kind; false when it cannot be read as a whole (then nothing may be
// written over it).
bool ReadList(EPermission kind, QList<SPermissionEntry>* pEntries)
{
    pEntries->clear();
    const char* pszName = ValueName(kind);
    if (!pszName)
        return false;
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, CPermissionStore::KeyPath().toUtf8().constData()))
        return key.LastError() == ERROR_FILE_NOT_FOUND;
    QString strText;
    DWORD dwError = ERROR_SUCCESS;
    if (!key.ReadString(pszName, strText, kListBufferSize, &dwError))
        return dwError == ERROR_FILE_NOT_FOUND;
    *pEntries = ParsePermissionList(strText);
    return true;
}

bool WriteList(EPermission kind, const QList<SPermissionEntry>& entries)
{
    const QByteArray path = CPermissionStore::KeyPath().toUtf8();
    if (!CRegistryKey::CreateKey(HKEY_CURRENT_USER, path.constData(), ""))
        return false;
    CRegistryKey key;
    DWORD dwError = ERROR_SUCCESS;
    if (key.Open(HKEY_CURRENT_USER, path.constData())
        && key.WriteString(ValueName(kind), FormatPermissionList(entries).toUtf8().constData(), &dwError))
        return true;
    AfxTrace("The remembered permissions were not written: %s\n",
             QByteArray(QByteArray(ValueName(kind)) + ", error " + QByteArray::number(uint(dwError))).constData());
    return false;
}
}  // namespace

QString CPermissionStore::KeyPath()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->ProfileKeyPath(QStringLiteral("Settings\\Permissions")) : QString();
}

QList<EPermission> CPermissionStore::Kinds()
{
    return {EPermission::Geolocation,   EPermission::Notifications,         EPermission::Camera,
            EPermission::Microphone,    EPermission::CameraAndMicrophone,   EPermission::ScreenCapture,
            EPermission::ScreenAndAudioCapture, EPermission::PointerLock,   EPermission::ClipboardRead};
}

bool CPermissionStore::CanRemember(const QUrl& origin)
{
    return !PermissionOriginKey(origin).isEmpty();
}

std::optional<bool> CPermissionStore::Remembered(const QUrl& origin, EPermission kind)
{
    const QString strOrigin = PermissionOriginKey(origin);
    QList<SPermissionEntry> entries;
    if (strOrigin.isEmpty() || !ReadList(kind, &entries))
        return std::nullopt;
    return PermissionAnswerOf(entries, strOrigin);
}

bool CPermissionStore::Remember(const QUrl& origin, EPermission kind, bool bAllow)
{
    const QString strOrigin = PermissionOriginKey(origin);
    QList<SPermissionEntry> entries;
    if (strOrigin.isEmpty() || !ReadList(kind, &entries))
        return false;
    SetPermissionAnswer(entries, strOrigin, bAllow);
    return WriteList(kind, entries);
}

QList<SRememberedPermission> CPermissionStore::List()
{
    QList<SRememberedPermission> remembered;
    for (EPermission kind : Kinds()) {
        QList<SPermissionEntry> entries;
        ReadList(kind, &entries);
        for (const SPermissionEntry& entry : std::as_const(entries)) {
            if (const std::optional<bool> answer = PermissionAnswerOf({entry}, entry.strOrigin))
                remembered.append({entry.strOrigin, kind, *answer});
        }
    }
    return remembered;
}

bool CPermissionStore::Revoke(const QString& strOrigin, EPermission kind)
{
    QList<SPermissionEntry> entries;
    if (!ReadList(kind, &entries) || !RemovePermissionAnswer(entries, strOrigin) || !WriteList(kind, entries))
        return false;
    // The engine may hold the answer for this run too; it must ask again as well.
    CPermissionRequest::Forget(LumoProfile(), QUrl(strOrigin), kind);
    return true;
}

bool CPermissionStore::RevokeOrigin(const QString& strOrigin)
{
    bool bAll = true;
    for (EPermission kind : Kinds()) {
        QList<SPermissionEntry> entries;
        if (!ReadList(kind, &entries)) {
            bAll = false;
            continue;
        }
        if (PermissionAnswerOf(entries, strOrigin).has_value())
            bAll = Revoke(strOrigin, kind) && bAll;
    }
    return bAll;
}
