// The answers the user asked Lumo to remember, per origin and kind of permission, in the
// store below the Settings key (key "Permissions", one value per kind). Whatever lists
// or takes back these answers (the options) goes through here; a taken-back answer is
// asked again the next time a page wants it.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/web/PermissionKind.h"

struct SRememberedPermission {
    QString strOrigin;  // scheme://host[:port]
    EPermission kind;
    bool bAllowed;
};

class CPermissionStore {
public:
    // The store key below HKEY_CURRENT_USER.
    static QString KeyPath();
    // The kinds that can be remembered, in the order a list shows them.
    static QList<EPermission> Kinds();
    // Whether answers for origin can be kept at all (web origins only).
    static bool CanRemember(const QUrl& origin);

    static std::optional<bool> Remembered(const QUrl& origin, EPermission kind);
    // False when the store refused the write (nothing changed then).
    static bool Remember(const QUrl& origin, EPermission kind, bool bAllow);
    // Every remembered answer, by kind, each kind in the order the answers were given.
    static QList<SRememberedPermission> List();
    // Takes back one answer; false when there was none or the store refused.
    static bool Revoke(const QString& strOrigin, EPermission kind);
    // Takes back every answer of strOrigin; false when one could not be taken back.
    static bool RevokeOrigin(const QString& strOrigin);
};
