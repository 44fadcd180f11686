#include "text/FaultInjection.h"

#include <QSet>

namespace {
QSet<FaultPoint>& InjectedPoints()
{
    static QSet<FaultPoint> points;
    return points;
}
}  // namespace

void CFaultInjection::Inject(FaultPoint point)
{
    InjectedPoints().insert(point);
}

void CFaultInjection::Clear()
{
    InjectedPoints().clear();
}

bool CFaultInjection::ShouldFail(FaultPoint point)
{
    return InjectedPoints().contains(point);
}
