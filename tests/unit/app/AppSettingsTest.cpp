/*
 * Pins the default settings and the pure functions that bound typed values, clamp colours and time
 * the evolution steps. The metrics come from the grid size and the window height, so a change of
 * grid size is followed by updateDerivedMetrics before they are read. Each test builds its own
 * values and passes no state on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/AppSettings.h"

namespace {

TEST(AppSettings, DefaultsAndDerivedMetrics) {
    AppSettings s;
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 720);
    EXPECT_EQ(s.gridSize, 50);
    EXPECT_EQ(s.mazeType, Static);
    EXPECT_EQ(s.generatorType, KruskalModified);
    EXPECT_EQ(s.solverType, AStar);
    EXPECT_EQ(s.heuristicType, Euclidean);
    EXPECT_EQ(s.rulestring, "B3/S1234");
    EXPECT_EQ(s.initialSquareSize, -1);
    EXPECT_FLOAT_EQ(s.speed, 0.6f);
    EXPECT_FLOAT_EQ(s.backgroundColor.r, 29.0f / 255.0f);
    EXPECT_FLOAT_EQ(s.solutionColor.g, 25.0f / 255.0f);
    EXPECT_FLOAT_EQ(s.solutionFromPlayerColor.b, 110.0f / 255.0f);
    EXPECT_FALSE(s.mazeGenerated || s.solvable || s.solvableFromPlayer || s.solved);

    // At grid size 50 the line is half a cell wide, 25, and the joint and marker are 25 and 12.5
    // divided by the window height of 720. The dimension fits 720 / 50 cut to 14, less one.
    EXPECT_EQ(s.lineWidth, 25.0f);
    EXPECT_EQ(s.jointSize, 25.0f / 720.0f);
    EXPECT_EQ(s.markerSize, 12.5f / 720.0f);
    EXPECT_EQ(s.panelWidth, 560);
    EXPECT_EQ(s.gridDimension(), 13);

    s.gridSize = 100;
    s.updateDerivedMetrics();
    EXPECT_EQ(s.lineWidth, 50.0f);
    EXPECT_EQ(s.markerSize, 25.0f / 720.0f);
    EXPECT_EQ(s.gridDimension(), 6);
}

TEST(AppSettings, Clamps) {
    struct Case {
        int in, out;
    };
    for (auto [in, out] : {Case{5, 10}, Case{250, 100}, Case{10, 10}, Case{100, 100}, Case{37, 37}})
        EXPECT_EQ(clampGridSize(in), out) << in;
    // The second argument is the upper bound, here the default grid's dimension, while -1 is the
    // fixed lower one; 0 lies between and passes unchanged.
    for (auto [in, out] : {Case{-7, -1}, Case{40, 13}, Case{-1, -1}, Case{13, 13}, Case{0, 0}})
        EXPECT_EQ(clampInitialSquareSize(in, 13), out) << in;
    EXPECT_EQ(clampFontSize(0.5f), 1.0f);
    EXPECT_EQ(clampFontSize(0.9f), 1.0f);
    EXPECT_EQ(clampFontSize(2.1f), 2.0f);
    EXPECT_EQ(clampFontSize(1.3f), 1.3f);
}

// A channel typed as 338 (stored as 338 / 255) comes back as 255.
TEST(AppSettings, ColorChannelsClampToZeroToOne) {
    // NaN must come out as 0, and the infinities as the nearer end of the range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        ColorRGBA in, out;
    } cases[] = {
        {{338.0f / 255.0f, 0.5f, 0.0f, 0.25f}, {1.0f, 0.5f, 0.0f, 0.25f}},
        {{-0.2f, 1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}},
        {{nan, inf, -inf, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}},
        {{0.1f, 0.2f, 0.3f, 1.0f}, {0.1f, 0.2f, 0.3f, 1.0f}},
    };
    for (const auto& c : cases) {
        const ColorRGBA got = clampColor(c.in);
        EXPECT_EQ(got, c.out) << got.r << ' ' << got.g << ' ' << got.b << ' ' << got.a;
    }
}

TEST(AppSettings, EvolutionTimer) {
    // The values fit (1 - speed) * 1000 cut to a whole number: 0.6f is slightly above 0.6, so the
    // product falls just short of 400 and gives 399.
    EXPECT_EQ(evolutionIntervalMs(0.6f), 399);
    EXPECT_EQ(evolutionIntervalMs(1.0f), 0);
    EXPECT_EQ(evolutionIntervalMs(0.0f), 1000);
    // Elapsed time is in nanoseconds and is cut to whole milliseconds before the strict
    // comparison.
    EXPECT_FALSE(evolutionStepDue(399'999'999, 0.6f));  // 399 ms is not more than 399
    EXPECT_TRUE(evolutionStepDue(400'000'000, 0.6f));
    EXPECT_FALSE(evolutionStepDue(999'999, 1.0f));  // under a whole millisecond
    EXPECT_TRUE(evolutionStepDue(1'000'000, 1.0f));
    // Typed values far outside 0..1 stay finite.
    EXPECT_EQ(evolutionIntervalMs(-1e30f), 2000000000);
    // Above speed 1 the interval turns negative, and only its sign is pinned here.
    EXPECT_LT(evolutionIntervalMs(1e30f), 0);
}

}  // namespace
