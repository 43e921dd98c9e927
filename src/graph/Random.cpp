/*
 * Supplies clock-based seeds and the block step of the Mersenne Twister, which advances all the
 * state words at once and stores their tempered outputs for the engine to hand out one by one.
 */
#include "graph/Random.h"

#include <chrono>

uint64_t wallClockTicks() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
}

uint32_t wallClockSeed() { return static_cast<uint32_t>(wallClockTicks()); }

void Mt19937::refill() {
    constexpr int kShift = 397;
    constexpr uint32_t kUpper = 0x80000000u;
    constexpr uint32_t kLower = 0x7fffffffu;
    constexpr uint32_t kMatrix = 0x9908b0dfu;
    auto twist = [](uint32_t current, uint32_t following, uint32_t far) {
        const uint32_t y = (current & kUpper) | (following & kLower);
        // 0u - (y & 1u) is all ones for odd y and zero for even y, so the matrix is applied
        // without a branch.
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
    };
    int i = 0;
    for (; i < kStateSize - kShift; ++i) state[i] = twist(state[i], state[i + 1], state[i + kShift]);
    // From i = 227 on, i + 397 passes the end of the state and wraps to i - 227, a word already
    // renewed in this pass, so the loops must run in ascending order.
    for (; i < kStateSize - 1; ++i) state[i] = twist(state[i], state[i + 1], state[i + kShift - kStateSize]);
    state[kStateSize - 1] = twist(state[kStateSize - 1], state[0], state[kShift - 1]);
    for (int k = 0; k < kStateSize; ++k) {
        uint32_t y = state[k];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        tempered[k] = y;
    }
    next = 0;
}
