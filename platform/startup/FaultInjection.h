// Named points where a platform step can be made to fail, so that tests can walk every
// failure exit of start-up and window creation with the real code. Nothing sets a point
// in a normal run.
#pragma once

class CFaultInjection {
public:
    static void Inject(const char* pszPoint);
    static void Clear();
    static bool ShouldFail(const char* pszPoint);
};
