#include "browser/PermissionText.h"

#include <QStringList>

#include "res/Resource.h"
#include "res/StringTable.h"

namespace {
struct SKindTexts {
    EPermission kind;
    UINT nQuestion;
    UINT nName;
};

constexpr SKindTexts kTexts[] = {
    {EPermission::Geolocation, IDS_ASK_GEOLOCATION, IDS_PERMISSION_GEOLOCATION},
    {EPermission::Notifications, IDS_ASK_NOTIFICATIONS, IDS_PERMISSION_NOTIFICATIONS},
    {EPermission::Camera, IDS_ASK_CAMERA, IDS_PERMISSION_CAMERA},
    {EPermission::Microphone, IDS_ASK_MICROPHONE, IDS_PERMISSION_MICROPHONE},
    {EPermission::CameraAndMicrophone, IDS_ASK_CAMERA_MICROPHONE, IDS_PERMISSION_CAMERA_MICROPHONE},
    {EPermission::ScreenCapture, IDS_ASK_SCREEN, IDS_PERMISSION_SCREEN},
    {EPermission::ScreenAndAudioCapture, IDS_ASK_SCREEN_AUDIO, IDS_PERMISSION_SCREEN_AUDIO},
    {EPermission::PointerLock, IDS_ASK_POINTER_LOCK, IDS_PERMISSION_POINTER_LOCK},
    {EPermission::ClipboardRead, IDS_ASK_CLIPBOARD_READ, IDS_PERMISSION_CLIPBOARD_READ},
};

const SKindTexts* TextsOf(EPermission kind)
{
    for (const SKindTexts& texts : kTexts) {
        if (texts.kind == kind)
            return &texts;
    }
    return nullptr;
}

QString WhoAsks(const QUrl& origin)
{
    return origin.host().isEmpty() ? origin.toString() : origin.host();
}
}  // namespace

QString PermissionQuestion(EPermission kind, const QUrl& origin)
{
    const SKindTexts* pTexts = TextsOf(kind);
    return pTexts ? ResourceString(pTexts->nQuestion).arg(WhoAsks(origin)) : QString();
}

QString PermissionQuestion(const QList<EPermission>& kinds, const QUrl& origin)
{
    QList<EPermission> distinct;
    for (EPermission kind : kinds) {
        if (!distinct.contains(kind))
            distinct.append(kind);
    }
    if (distinct.size() <= 1)
        return distinct.isEmpty() ? QString() : PermissionQuestion(distinct.constFirst(), origin);
    QStringList names;
    for (EPermission kind : distinct) {
        const QString strName = PermissionName(kind);
        // A question the bar cannot put in words is not put at all.
        if (strName.isEmpty())
            return QString();
        names.append(strName);
    }
    return ResourceString(IDS_ASK_SEVERAL).arg(WhoAsks(origin), names.join(ResourceString(IDS_ASK_SEVERAL_SEPARATOR)));
}

QString PermissionName(EPermission kind)
{
    const SKindTexts* pTexts = TextsOf(kind);
    return pTexts ? ResourceString(pTexts->nName) : QString();
}
