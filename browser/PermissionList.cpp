#include "browser/PermissionList.h"

#include <QStringList>

namespace {
constexpr QChar kEntrySeparator = QLatin1Char(';');
constexpr QChar kAnswerSeparator = QLatin1Char('=');
const QString kAllow = QStringLiteral("allow");
const QString kDeny = QStringLiteral("deny");
}  // namespace

QString PermissionOriginKey(const QUrl& origin)
{
    if (!origin.isValid() || origin.host().isEmpty())
        return QString();
    const QString strScheme = origin.scheme().toLower();
    if (strScheme != QLatin1String("http") && strScheme != QLatin1String("https"))
        return QString();
    QString strKey = strScheme + QStringLiteral("://") + origin.host(QUrl::FullyEncoded).toLower();
    if (origin.port() >= 0)
        strKey += QLatin1Char(':') + QString::number(origin.port());
    return strKey;
}

QList<SPermissionEntry> ParsePermissionList(const QString& strText)
{
    QList<SPermissionEntry> entries;
    const QStringList parts = strText.split(kEntrySeparator, Qt::SkipEmptyParts);
    for (const QString& strPart : parts) {
        const qsizetype nAt = strPart.lastIndexOf(kAnswerSeparator);
        if (nAt < 0)
            entries.append({strPart, QString()});
        else
            entries.append({strPart.left(nAt), strPart.mid(nAt + 1)});
    }
    return entries;
}

QString FormatPermissionList(const QList<SPermissionEntry>& entries)
{
    QStringList parts;
    for (const SPermissionEntry& entry : entries)
        parts << (entry.strAnswer.isNull() ? entry.strOrigin : entry.strOrigin + kAnswerSeparator + entry.strAnswer);
    return parts.join(kEntrySeparator);
}

std::optional<bool> PermissionAnswerOf(const QList<SPermissionEntry>& entries, const QString& strOrigin)
{
    for (const SPermissionEntry& entry : entries) {
        if (entry.strOrigin != strOrigin)
            continue;
        if (entry.strAnswer == kAllow)
            return true;
        if (entry.strAnswer == kDeny)
            return false;
    }
    return std::nullopt;
}

void SetPermissionAnswer(QList<SPermissionEntry>& entries, const QString& strOrigin, bool bAllow)
{
    const QString& strAnswer = bAllow ? kAllow : kDeny;
    bool bSet = false;
    for (qsizetype i = 0; i < entries.size();) {
        if (entries.at(i).strOrigin != strOrigin) {
            ++i;
        } else if (!bSet) {
            entries[i].strAnswer = strAnswer;
            bSet = true;
            ++i;
        } else {
            entries.removeAt(i);
        }
    }
    if (!bSet)
        entries.append({strOrigin, strAnswer});
}

bool RemovePermissionAnswer(QList<SPermissionEntry>& entries, const QString& strOrigin)
{
    return entries.removeIf([&](const SPermissionEntry& entry) { return entry.strOrigin == strOrigin; }) > 0;
}
