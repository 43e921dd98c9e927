#include "app/ReplayControl.h"

#include <algorithm>
#include <cmath>

namespace {

// A stall (a dragged window, a breakpoint) should not owe a million steps.
constexpr double kMostStepsAtOnce = 1.0e6;

}  // namespace

int StepClock::due(int64_t nowNs, float stepsPerSecond) {
    const double seconds = nowNs > lastNs ? static_cast<double>(nowNs - lastNs) * 1e-9 : 0.0;
    lastNs = std::max(lastNs, nowNs);
    carry = std::min(carry + seconds * static_cast<double>(clampReplaySpeed(stepsPerSecond)), kMostStepsAtOnce);
    const double whole = std::floor(carry);
    carry -= whole;
    return static_cast<int>(whole);
}
