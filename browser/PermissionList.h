// The remembered answers of one kind of permission as the store keeps them: one text of
// "origin=allow" and "origin=deny" entries separated by ";". Entries this version cannot
// read are kept as they are, so a later write loses nothing.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

struct SPermissionEntry {
    QString strOrigin;
    QString strAnswer;  // "allow", "deny", or what an unknown writer left
    bool operator==(const SPermissionEntry& other) const
    {
        return strOrigin == other.strOrigin && strAnswer == other.strAnswer;
    }
};

// The origin as the store names it: scheme://host[:port] in lower case; empty for an
// address that has no host to remember (data:, file:, about:).
QString PermissionOriginKey(const QUrl& origin);

QList<SPermissionEntry> ParsePermissionList(const QString& strText);
QString FormatPermissionList(const QList<SPermissionEntry>& entries);

// The answer remembered for strOrigin, if one is.
std::optional<bool> PermissionAnswerOf(const QList<SPermissionEntry>& entries, const QString& strOrigin);
// Sets or replaces strOrigin's answer; the other entries stay where they were.
void SetPermissionAnswer(QList<SPermissionEntry>& entries, const QString& strOrigin, bool bAllow);
// False when strOrigin had no entry.
bool RemovePermissionAnswer(QList<SPermissionEntry>& entries, const QString& strOrigin);
