#include <gtest/gtest.h>

#include <string>

#include "app/MazeInsight.h"
#include "app/ReplayControl.h"

namespace {

TEST(SeedField, TextToSeed) {
    struct Case {
        std::string text;
        bool valid;
        std::optional<uint32_t> seed;
    };
    const Case cases[] = {
        {"", true, std::nullopt},
        {"0", true, 0u},
        {"42", true, 42u},
        {"0042", true, 42u},
        {"4294967295", true, UINT32_MAX},
        {"4294967296", false, std::nullopt},
        {"99999999999", false, std::nullopt},
        {"12a", false, std::nullopt},
        {"-1", false, std::nullopt},
        {" 7", false, std::nullopt},
        {"+7", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const SeedInput in = parseSeed(c.text);
        EXPECT_EQ(in.valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(in.seed, c.seed) << '"' << c.text << '"';
    }
}

TEST(StepClock, WholeStepsAtTheSpeedWithTheFractionCarried) {
    StepClock clock;
    clock.start(1'000'000'000);
    EXPECT_EQ(clock.due(1'015'000'000, 100.0f), 1);  // 1.5 steps owed
    EXPECT_EQ(clock.due(1'020'000'000, 100.0f), 1);  // 0.5 + 0.5
    EXPECT_EQ(clock.due(1'020'000'000, 100.0f), 0);
    EXPECT_EQ(clock.due(1'010'000'000, 100.0f), 0) << "a clock going back owes nothing";
    EXPECT_EQ(clock.due(2'020'000'000, 10000.0f), 10000);
    EXPECT_EQ(clock.due(3'020'000'000, 1e9f), 10000) << "the speed is clamped to 10,000";
    EXPECT_EQ(clock.due(4'020'000'000, 0.0f), 1) << "and to at least 1";
    clock.start(0);
    EXPECT_EQ(clock.due(INT64_MAX, 10000.0f), 1'000'000) << "a long stall owes a bounded number";
}

TEST(ReplaySpeed, Clamp) {
    EXPECT_EQ(clampReplaySpeed(0.5f), 1.0f);
    EXPECT_EQ(clampReplaySpeed(20000.0f), 10000.0f);
    EXPECT_EQ(clampReplaySpeed(250.0f), 250.0f);
    EXPECT_EQ(clampReplaySpeed(std::nanf("")), 1.0f);
}

}  // namespace
