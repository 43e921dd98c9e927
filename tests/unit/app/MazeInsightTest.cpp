/*
 * Takes one StepClock through a chain of times, where each result depends on the time and fraction
 * the call before left.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MazeInsight.h"

namespace {

TEST(StepClock, WholeStepsAtTheSpeedWithTheFractionCarried) {
    StepClock clock;
    clock.start(1'000'000'000);
    EXPECT_EQ(clock.due(1'015'000'000, 100.0f), 1);  // 1.5 steps owed
    EXPECT_EQ(clock.due(1'020'000'000, 100.0f), 1);  // 0.5 + 0.5
    EXPECT_EQ(clock.due(1'020'000'000, 100.0f), 0);
    EXPECT_EQ(clock.due(1'010'000'000, 100.0f), 0) << "a clock going back owes nothing";
    // One second from 1.02 s, so the earlier reading of 1.01 s did not move the clock back.
    EXPECT_EQ(clock.due(2'020'000'000, 10000.0f), 10000);
    EXPECT_EQ(clock.due(3'020'000'000, 1e9f), 10000) << "the speed is clamped to 10,000";
    EXPECT_EQ(clock.due(4'020'000'000, 0.0f), 1) << "and to at least 1";
    clock.start(0);
    EXPECT_EQ(clock.due(INT64_MAX, 10000.0f), 1'000'000) << "a long stall owes a bounded number";
}

}  // namespace
