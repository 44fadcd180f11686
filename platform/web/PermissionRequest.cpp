#include "platform/web/PermissionRequest.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtGlobal>
#include <algorithm>
#include <vector>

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
    // Who is told when the engine answers this question with another one's answer.
    QPointer<QObject> pWatcher;
    std::function<void(const CPermissionRequest&)> onAnsweredElsewhere;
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

// This engine gives the answer to one question of an origin to every question of that
// origin waiting in the profile, whatever each asks for (the kinds it keeps answers for;
// the others are answered one by one). So the program keeps the questions still open
// and names the ones that take one answer.
struct SOpenQuestion {
    std::weak_ptr<CPermissionRequest::SEngineQuestion> pQuestion;
    QPointer<QWebEnginePage> pPage;
    QWebEngineProfile* pProfile;
    QUrl origin;
    EPermission kind;
};

std::vector<SOpenQuestion>& OpenQuestions()
{
    static std::vector<SOpenQuestion> s_open;
    // Questions the program no longer holds, or whose page has gone, are open no more.
    s_open.erase(std::remove_if(s_open.begin(), s_open.end(),
                                [](const SOpenQuestion& open) { return open.pQuestion.expired() || !open.pPage; }),
                 s_open.end());
    return s_open;
}

struct SWatcher {
    QPointer<QObject> pContext;
    QWebEngineProfile* pProfile;
    std::function<void()> onRegrouped;
};

std::vector<SWatcher>& Watchers()
{
    static std::vector<SWatcher> s_watchers;
    s_watchers.erase(std::remove_if(s_watchers.begin(), s_watchers.end(),
                                    [](const SWatcher& watcher) { return !watcher.pContext; }),
                     s_watchers.end());
    return s_watchers;
}

// Tells the other windows of the profile, once the event loop is back, that the
// questions answered together have changed.
void TellWatchers(QWebEngineProfile* pProfile, const QObject* pExcept)
{
    for (const SWatcher& watcher : Watchers()) {
        if (watcher.pProfile != pProfile || watcher.pContext == pExcept || !watcher.onRegrouped)
            continue;
        QMetaObject::invokeMethod(watcher.pContext.data(), watcher.onRegrouped, Qt::QueuedConnection);
    }
}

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

bool CPermissionRequest::IsAnsweredWith(const CPermissionRequest& other) const
{
#if LUMO_PERMISSION_OBJECTS
    // By the engine's own kinds: one the program does not know is answered the same way.
    return m_pQuestion && other.m_pQuestion && m_pPage && other.m_pPage
        && m_pPage->profile() == other.m_pPage->profile() && m_origin == other.m_origin
        && QWebEnginePermission::isPersistent(m_pQuestion->permission.permissionType())
        && QWebEnginePermission::isPersistent(other.m_pQuestion->permission.permissionType());
#else
    // Each question gets its own answer.
    return IsSameAs(other);
#endif
}

QList<EPermission> CPermissionRequest::AnsweredWith() const
{
    QList<EPermission> kinds{m_kind};
#if LUMO_PERMISSION_OBJECTS
    for (const SOpenQuestion& open : OpenQuestions()) {
        CPermissionRequest other;
        other.m_pPage = open.pPage;
        other.m_origin = open.origin;
        other.m_kind = open.kind;
        other.m_pQuestion = open.pQuestion.lock();
        if (!other.IsAnswered() && IsAnsweredWith(other) && !kinds.contains(open.kind))
            kinds.append(open.kind);
    }
#endif
    return kinds;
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
    // The engine has answered the others as well: they wait no more, wherever they are.
    for (const SOpenQuestion& open : OpenQuestions()) {
        CPermissionRequest other;
        other.m_pPage = open.pPage;
        other.m_origin = open.origin;
        other.m_kind = open.kind;
        other.m_pQuestion = open.pQuestion.lock();
        if (other.IsAnswered() || !IsAnsweredWith(other))
            continue;
        other.m_pQuestion->bAnswered = true;
        if (QObject* pWatcher = other.m_pQuestion->pWatcher) {
            QMetaObject::invokeMethod(
                pWatcher, [other, onAnswered = other.m_pQuestion->onAnsweredElsewhere] { onAnswered(other); },
                Qt::QueuedConnection);
        }
    }
    TellWatchers(m_pPage->profile(), m_pQuestion->pWatcher);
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
                               std::function<void(const CPermissionRequest&)> onWithdrawn,
                               std::function<void()> onRegrouped)
{
    const QPointer<QWebEnginePage> pGuard(pPage);
#if LUMO_PERMISSION_OBJECTS
    Watchers().push_back({pContext, pPage->profile(), onRegrouped});
    QObject::connect(pPage, &QWebEnginePage::permissionRequested, pContext,
                     [pGuard, pContext, onAsked, onWithdrawn](QWebEnginePermission permission) {
                         if (!pGuard)
                             return;
                         CPermissionRequest request;
                         request.m_pPage = pGuard;
                         request.m_origin = OriginOf(permission.origin());
                         request.m_kind = KindOf(permission.permissionType());
                         request.m_pQuestion = std::make_shared<SEngineQuestion>();
                         request.m_pQuestion->permission = permission;
                         request.m_pQuestion->pWatcher = pContext;
                         request.m_pQuestion->onAnsweredElsewhere = onWithdrawn;
                         OpenQuestions().push_back(
                             {request.m_pQuestion, pGuard, pGuard->profile(), request.m_origin, request.m_kind});
                         onAsked(request);
                         TellWatchers(pGuard->profile(), pContext);
                     });
    // This engine takes no question back by itself; leaving the page withdraws them in
    // the program.
#else
    Q_UNUSED(onRegrouped);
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
