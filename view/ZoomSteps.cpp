#include "view/ZoomSteps.h"

#include <iterator>

namespace {
// Within the engine's range, 25 % to 500 %.
constexpr double kSteps[] = {0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 5.0};
// The engine hands back a factor that went through its own arithmetic.
constexpr double kSlack = 0.001;
}  // namespace

double NextZoomFactor(double dCurrent, bool bIn)
{
    if (bIn) {
        for (double dStep : kSteps) {
            if (dStep > dCurrent + kSlack)
                return dStep;
        }
        return std::end(kSteps)[-1];
    }
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it) {
        if (*it < dCurrent - kSlack)
            return *it;
    }
    return kSteps[0];
}
