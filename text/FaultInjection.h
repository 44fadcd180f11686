// Points where a platform step can be made to fail, so that tests can walk every failure
// exit of start-up and window creation with the real code. Nothing sets a point in a
// normal run.
#pragma once

#include <QMetaType>

enum class FaultPoint {
    Sockets,              // the socket layer's start-up
    Ole,                  // the component layer's start-up
    FrameCreate,          // loading the main window
    ToolBarCreate,
    ToolBarLoad,          // the toolbar's resource
    StatusBarCreate,
    StatusBarIndicators,  // the status bar's panes
    ReBarCreate,
    ComboBoxCreate,
    TabCtrlCreate,
};

class CFaultInjection {
public:
    static void Inject(FaultPoint point);
    static void Clear();
    static bool ShouldFail(FaultPoint point);
};

// So that test tables can carry a point.
Q_DECLARE_METATYPE(FaultPoint)
