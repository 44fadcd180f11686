// A browser view without its web engine: the real CLumoView, which registers, activates
// and unregisters itself with the view manager, minus the page it would show. Starting
// the engine would make every strip test slow and would test nothing about tabs.
#pragma once

#include "view/LumoView.h"

class CEnginelessView : public CLumoView {
protected:
    void OnCreate() override {}
};
