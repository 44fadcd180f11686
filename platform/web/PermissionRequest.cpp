#include "platform/web/PermissionRequest.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtGlobal>

// Qt 6.8 replaced the page's feature requests by permission objects and deprecated the
// old calls; both roads end here, so the rest of the program sees one.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#define LUMO_PERMISSION_OBJECTS 1
#else
#define LUMO_PERMISSION_OBJECTS 0
#endif

struct CPermissionRequest::SEngineQuestion {
    bool bAnswered = false;
#if LUMO_PERMISSION_OBJECTS
    QWebEnginePermission permission;
#else
    QWebEnginePage::Feature feature;
#endif
};

namespace {
QUrl OriginOf(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

#if LUMO_PERMISSION_OBJECTS
using EngineKind = QWebEnginePermission::PermissionType;

EPermission KindOf(EngineKind type)
{
    switch (type) {
    case EngineKind::Geolocation: return EPermission::Geolocation;
    case EngineKind::Notifications: return EPermission::Notifications;
    case EngineKind::MediaVideoCapture: return EPermission::Camera;
    case EngineKind::MediaAudioCapture: return EPermission::Microphone;
    case EngineKind::MediaAudioVideoCapture: return EPermission::CameraAndMicrophone;
    case EngineKind::DesktopVideoCapture: return EPermission::ScreenCapture;
    case EngineKind::DesktopAudioVideoCapture: return EPermission::ScreenAndAudioCapture;
    case EngineKind::MouseLock: return EPermission::PointerLock;
    case EngineKind::ClipboardReadWrite: return EPermission::ClipboardRead;
    default: return EPermission::Unsupported;
    }
}

bool EngineKindOf(EPermission kind, EngineKind* pType)
{
    for (EngineKind type : {EngineKind::Geolocation, EngineKind::Notifications, EngineKind::MediaVideoCapture,
                            EngineKind::MediaAudioCapture, EngineKind::MediaAudioVideoCapture,
                            EngineKind::DesktopVideoCapture, EngineKind::DesktopAudioVideoCapture,
                            EngineKind::MouseLock, EngineKind::ClipboardReadWrite}) {
        if (KindOf(type) == kind) {
            *pType = type;
            return true;
        }
    }
    return false;
}
#else
using EngineKind = QWebEnginePage::Feature;

EPermission KindOf(EngineKind feature)
{
    switch (feature) {
    case QWebEnginePage::Geolocation: return EPermission::Geolocation;
    case QWebEnginePage::Notifications: return EPermission::Notifications;
    case QWebEnginePage::MediaVideoCapture: return EPermission::Camera;
    case QWebEnginePage::MediaAudioCapture: return EPermission::Microphone;
    case QWebEnginePage::MediaAudioVideoCapture: return EPermission::CameraAndMicrophone;
    case QWebEnginePage::DesktopVideoCapture: return EPermission::ScreenCapture;
    case QWebEnginePage::DesktopAudioVideoCapture: return EPermission::ScreenAndAudioCapture;
    case QWebEnginePage::MouseLock: return EPermission::PointerLock;
    }
    return EPermission::Unsupported;
}

bool EngineKindOf(EPermission kind, EngineKind* pFeature)
{
    for (EngineKind feature : {QWebEnginePage::Geolocation, QWebEnginePage::Notifications,
                               QWebEnginePage::MediaVideoCapture, QWebEnginePage::MediaAudioCapture,
                               QWebEnginePage::MediaAudioVideoCapture, QWebEnginePage::DesktopVideoCapture,
                               QWebEnginePage::DesktopAudioVideoCapture, QWebEnginePage::MouseLock}) {
        if (KindOf(feature) == kind) {
            *pFeature = feature;
            return true;
        }
    }
    return false;
}
#endif
}  // namespace

bool CPermissionRequest::IsAnswered() const
{
    return !m_pQuestion || m_pQuestion->bAnswered;
}

void CPermissionRequest::Answer(bool bGrant) const
{
    if (IsAnswered())
        return;
    m_pQuestion->bAnswered = true;
    if (!m_pPage)
        return;
#if LUMO_PERMISSION_OBJECTS
    if (bGrant)
        m_pQuestion->permission.grant();
    else
        m_pQuestion->permission.deny();
#else
    m_pPage->setFeaturePermission(m_origin, m_pQuestion->feature,
                                  bGrant ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
#endif
}

bool CPermissionRequest::IsSameAs(const CPermissionRequest& other) const
{
    return m_pPage == other.m_pPage && m_origin == other.m_origin && m_kind == other.m_kind;
}

void CPermissionRequest::Watch(QWebEnginePage* pPage, QObject* pContext,
                               std::function<void(const CPermissionRequest&)> onAsked,
                               std::function<void(const CPermissionRequest&)> onWithdrawn)
{
    const QPointer<QWebEnginePage> pGuard(pPage);
#if LUMO_PERMISSION_OBJECTS
    QObject::connect(pPage, &QWebEnginePage::permissionRequested, pContext,
                     [pGuard, onAsked](QWebEnginePermission permission) {
                         CPermissionRequest request;
                         request.m_pPage = pGuard;
                         request.m_origin = OriginOf(permission.origin());
                         request.m_kind = KindOf(permission.permissionType());
                         request.m_pQuestion = std::make_shared<SEngineQuestion>(SEngineQuestion{false, permission});
                         onAsked(request);
                     });
    // This engine takes no question back by itself; leaving the page withdraws them in
    // the program.
    Q_UNUSED(onWithdrawn);
#else
    const auto make = [pGuard](const QUrl& origin, QWebEnginePage::Feature feature) {
        CPermissionRequest request;
        request.m_pPage = pGuard;
        request.m_origin = OriginOf(origin);
        request.m_kind = KindOf(feature);
        request.m_pQuestion = std::make_shared<SEngineQuestion>(SEngineQuestion{false, feature});
        return request;
    };
    QObject::connect(pPage, &QWebEnginePage::featurePermissionRequested, pContext,
                     [make, onAsked](const QUrl& origin, QWebEnginePage::Feature feature) { onAsked(make(origin, feature)); });
    QObject::connect(pPage, &QWebEnginePage::featurePermissionRequestCanceled, pContext,
                     [make, onWithdrawn](const QUrl& origin, QWebEnginePage::Feature feature) {
                         onWithdrawn(make(origin, feature));
                     });
#endif
}

void CPermissionRequest::Forget(QWebEngineProfile* pProfile, const QUrl& origin, EPermission kind)
{
    EngineKind engineKind;
    if (!pProfile || !EngineKindOf(kind, &engineKind))
        return;
#if LUMO_PERMISSION_OBJECTS
    pProfile->queryPermission(OriginOf(origin), engineKind).reset();
#else
    // The engine keeps answers per profile; any page of it reaches them.
    QWebEnginePage page(pProfile);
    page.setFeaturePermission(OriginOf(origin), engineKind, QWebEnginePage::PermissionUnknown);
#endif
}

void CPermissionRequest::LeaveAnswersToProgram(QWebEngineProfile* pProfile)
{
#if LUMO_PERMISSION_OBJECTS
    // Kept for this run only, so that a granted notification may show; across runs the
    // program's own store decides.
    pProfile->setPersistentPermissionsPolicy(QWebEngineProfile::PersistentPermissionsPolicy::StoreInMemory);
#else
    // This engine keeps answers for the run only.
    Q_UNUSED(pProfile);
#endif
}
