#include "platform/startup/FaultInjection.h"

#include <QSet>
#include <QString>

namespace {
QSet<QString>& InjectedPoints()
{
    static QSet<QString> points;
    return points;
}
}  // namespace

void CFaultInjection::Inject(const char* pszPoint)
{
    InjectedPoints().insert(QString::fromLatin1(pszPoint));
}

void CFaultInjection::Clear()
{
    InjectedPoints().clear();
}

bool CFaultInjection::ShouldFail(const char* pszPoint)
{
    return InjectedPoints().contains(QString::fromLatin1(pszPoint));
}
