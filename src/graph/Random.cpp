#include "graph/Random.h"

#include <chrono>

uint64_t wallClockTicks() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
}

uint32_t wallClockSeed() { return static_cast<uint32_t>(wallClockTicks()); }
