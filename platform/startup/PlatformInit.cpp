#include "platform/startup/PlatformInit.h"

#include "text/FaultInjection.h"

bool AfxSocketInit()
{
    return !CFaultInjection::ShouldFail(FaultPoint::Sockets);
}

bool AfxOleInit()
{
    return !CFaultInjection::ShouldFail(FaultPoint::Ole);
}

// The web engine hosts its pages without any set-up of ours.
void AfxEnableControlContainer() {}

// Qt's controls always have the three-dimensional look.
void Enable3dControls() {}
