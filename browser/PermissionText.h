// The words for what pages ask: the question the answer bar puts, and each kind's name
// in lists of remembered answers.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "platform/web/PermissionKind.h"

// "127.0.0.1 想要获取您的位置信息": who asks by its host (the whole origin where it has none).
QString PermissionQuestion(EPermission kind, const QUrl& origin);
// Several questions of one origin that take one answer, named together
// ("127.0.0.1 想要获得以下权限：位置信息、通知"); one kind is asked as above.
QString PermissionQuestion(const QList<EPermission>& kinds, const QUrl& origin);
QString PermissionName(EPermission kind);
