// Randomness shared by the grid jitter, the generators and the automaton.
// Every randomised operation creates one MT19937 engine for its own call,
// seeded by default from the wall clock; tests pass fixed seeds. The draws
// are written out here so results never depend on a standard library's
// distribution code.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The 32-bit Mersenne Twister (MT19937) with its standard seeding: the same
// output sequence as std::mt19937. It twists and tempers a whole block of
// 624 outputs at a time in plain loops the compiler vectorises, so a draw is
// an array read; the grid jitter and the generators draw hundreds of
// thousands of numbers per call.
class Mt19937 {
public:
    using result_type = uint32_t;
    static constexpr int kStateSize = 624;

    explicit Mt19937(uint32_t seed = 5489u) {
        state[0] = seed;
        for (uint32_t i = 1; i < kStateSize; ++i)
            state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
        next = kStateSize;
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }

    result_type operator()() {
        if (next == kStateSize) refill();
        return tempered[next++];
    }

private:
    void refill();

    uint32_t state[kStateSize];
    uint32_t tempered[kStateSize];
    int next;
};

using Engine = Mt19937;

// Low 32 bits of the wall-clock time in 100-ns ticks since 1970.
uint32_t wallClockSeed();
// The full 100-ns tick count since 1970 (export file names use it).
uint64_t wallClockTicks();

// Uniform integer in [0, bound] by rejection sampling on 32-bit outputs.
inline uint32_t uniformUpTo(Engine& engine, uint32_t bound) {
    if (bound == UINT32_MAX) return static_cast<uint32_t>(engine());
    const uint64_t range = uint64_t{bound} + 1;
    const uint64_t limit = (uint64_t{1} << 32) / range * range;
    uint64_t r;
    do {
        r = engine();
    } while (r >= limit);
    return static_cast<uint32_t>(r % range);
}

// Uniform integer in [0, n) for n >= 1: the high half of a 32 x 32-bit
// product, rejecting the few low halves that would favour some results
// (Lemire's method). Exactly uniform, and without a division on almost
// every draw, which the random walks of the generators make millions of.
inline uint32_t uniformBelow(Engine& engine, uint32_t n) {
    uint64_t m = uint64_t{engine()} * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;  // 2^32 mod n
        while (low < threshold) {
            m = uint64_t{engine()} * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Fair coins, 32 to one engine output, lowest bit first.
class CoinSource {
public:
    explicit CoinSource(Engine& source) : engine(source) {}
    bool flip() {
        if (left == 0) {
            bits = static_cast<uint32_t>(engine());
            left = 32;
        }
        const bool heads = (bits & 1u) != 0;
        bits >>= 1;
        --left;
        return heads;
    }

private:
    Engine& engine;
    uint32_t bits = 0;
    int left = 0;
};

// Fisher-Yates: positions 1 .. n-1 in turn, each swapped with a uniform
// position 0 .. i unless the two are the same.
template <typename T>
void shuffleInPlace(T* first, int n, Engine& engine) {
    for (int i = 1; i < n; ++i) {
        const auto j = static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(i)));
        if (j != i) std::swap(first[i], first[j]);
    }
}

template <typename T>
void shuffleInPlace(std::vector<T>& v, Engine& engine) {
    shuffleInPlace(v.data(), static_cast<int>(v.size()), engine);
}

// Uniform real in [0, 1) from two outputs a, then b: (a + b * 2^32) / 2^64.
inline double uniformReal(Engine& engine) {
    const double a = static_cast<double>(engine());
    const double b = static_cast<double>(engine());
    return (a + b * 4294967296.0) / 18446744073709551616.0;
}

// One pair of independent standard normal values by the polar method.
inline std::pair<double, double> normalPair(Engine& engine) {
    for (;;) {
        const double u1 = uniformReal(engine);
        const double u2 = uniformReal(engine);
        const double v1 = 2.0 * u1 - 1.0;
        const double v2 = 2.0 * u2 - 1.0;
        const double s = v1 * v1 + v2 * v2;
        if (s >= 1.0 || v1 == 0.0 || v2 == 0.0) continue;
        const double f = std::sqrt(-2.0 * std::log(s) / s);
        return {f * v1, f * v2};
    }
}
