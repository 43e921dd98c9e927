// The Replay section's Play, Pause, Step and End, one control over both kinds
// of replay, on a real recording of each (a depth-first carving and a
// breadth-first search of the same small maze), without GL. The clock is the
// test's: each stretch of time owes a whole number of steps and a half, so
// the count does not hang on rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ReplayControl.h"
#include "generators/GenerationReplay.h"
#include "maze/MazeRecipe.h"
#include "solving/Search.h"
#include "solving/SearchReplay.h"

namespace {

// The test's clock counts nanoseconds.
constexpr int64_t kSecond = 1'000'000'000;

// The fixed seed gives both kinds of replay the same maze. The recorder may be null, as it is when
// only the finished graph is wanted.
BuiltMaze smallMaze(GenerationRecorder* recorder) {
    MazeRecipe recipe;
    // The side is height / gridSize - 1, so eleven grid sizes give 10 whatever the default grid
    // size is.
    recipe.height = 11 * recipe.gridSize;  // 10 nodes a side
    recipe.generator = 0;
    return buildMaze(recipe, 4242u, recorder);
}

// The recorder has to be there during the build, since it collects the carving as it happens; the
// replay then pairs those events with the finished graph.
GenerationReplay recordedGeneration() {
    GenerationRecorder recorder;
    const BuiltMaze built = smallMaze(&recorder);
    return GenerationReplay(built.mazeGraph, recorder.events());
}

SearchReplay recordedSearch() {
    const std::shared_ptr<Graph> g = smallMaze(nullptr).mazeGraph;
    const int last = g->getNodeCount() - 1;
    SearchRecorder recorder;
    // The two ends are passed as positions, taken from the first and last node, not as node
    // indexes.
    std::vector<Point> path = solveWith(0, -1, g, {g->node(0).getX(), g->node(0).getY()},
                                        {g->node(last).getX(), g->node(last).getY()}, 1280, &recorder);
    return SearchReplay(g->getNodeCount(), recorder.events(), std::move(path));
}

// The two kinds of replay and what each does at its end.
template <typename Replay>
struct Kind;
// Kind has no general body, so a replay type added to the list below without its own
// specialisation does not compile.
template <>
struct Kind<GenerationReplay> {
    static GenerationReplay record() { return recordedGeneration(); }
    static constexpr auto atEnd = ReplayControl<GenerationReplay>::AtEnd::Hide;
    static constexpr bool shownAtEnd = false;
};
template <>
struct Kind<SearchReplay> {
    static SearchReplay record() { return recordedSearch(); }
    static constexpr auto atEnd = ReplayControl<SearchReplay>::AtEnd::KeepShown;
    static constexpr bool shownAtEnd = true;
};

// The tests reach these members through this-> because the base class depends on the type
// parameter.
template <typename Replay>
class ReplayControlTest : public testing::Test {
protected:
    void SetUp() override {
        control.replace(Kind<Replay>::record());
        steps = control.replay().stepCount();
        // The tests below count up to step 11, so 20 steps keep them from reaching the end by
        // accident. A failure here skips the test body.
        ASSERT_GE(steps, 20) << "the maze must give a replay of some length";
    }
    void press(ReplayButton b) { control.press(b, now); }
    // The whole stretch reaches the control in one advance call. At the default 100 steps a
    // second, one step takes 10 ms.
    void wait(int64_t ns, float speed = 100.0f) {
        now += ns;
        control.advance(now, speed);
    }

    ReplayControl<Replay> control{Kind<Replay>::atEnd};
    // Starts away from zero, so time wrongly counted from 0 instead of from the press would show:
    // 5 s at the default speed is 500 steps.
    int64_t now = 5 * kSecond;
    int steps = 0;
};

using Replays = testing::Types<GenerationReplay, SearchReplay>;
TYPED_TEST_SUITE(ReplayControlTest, Replays);

TYPED_TEST(ReplayControlTest, ARecordingStandsAtItsEndUntilPlayed) {
    EXPECT_FALSE(this->control.active());
    EXPECT_FALSE(this->control.playing());
    EXPECT_TRUE(this->control.replay().atEnd());
    this->wait(kSecond);
    EXPECT_TRUE(this->control.replay().atEnd()) << "nothing plays before Play";
}

TYPED_TEST(ReplayControlTest, PlayPauseAndPlayOnFromWhereItStood) {
    this->press(ReplayButton::Play);
    EXPECT_TRUE(this->control.active());
    EXPECT_TRUE(this->control.playing());
    EXPECT_EQ(this->control.replay().step(), 0) << "Play starts from the beginning";
    this->wait(55'000'000);  // 5.5 steps at 100 a second
    EXPECT_EQ(this->control.replay().step(), 5);
    this->press(ReplayButton::Pause);
    EXPECT_FALSE(this->control.playing());
    EXPECT_TRUE(this->control.active()) << "a paused replay stays on screen";
    this->wait(kSecond);
    EXPECT_EQ(this->control.replay().step(), 5) << "paused, time owes no steps";
    this->press(ReplayButton::Play);
    EXPECT_EQ(this->control.replay().step(), 5) << "Play after Pause goes on from there";
    // 2.5 steps give 2, so 5 becomes 7. Had the half step from before the pause been kept, 0.5 +
    // 2.5 would give 3 and step 8.
    this->wait(25'000'000);
    EXPECT_EQ(this->control.replay().step(), 7) << "neither the pause nor the half step before it is owed";
}

TYPED_TEST(ReplayControlTest, StepMovesOneAndPauses) {
    // The recording stands at its end, so Step goes back to 0 first and then moves one.
    this->press(ReplayButton::Step);
    EXPECT_EQ(this->control.replay().step(), 1) << "from the beginning, one step";
    EXPECT_TRUE(this->control.active());
    EXPECT_FALSE(this->control.playing());
    this->press(ReplayButton::Step);
    this->press(ReplayButton::Step);
    EXPECT_EQ(this->control.replay().step(), 3);
    this->press(ReplayButton::Play);
    // 1.5 steps take the replay from 3 to 4, and the Step that follows makes it 5.
    this->wait(15'000'000);
    this->press(ReplayButton::Step);
    EXPECT_EQ(this->control.replay().step(), 5);
    EXPECT_FALSE(this->control.playing()) << "Step pauses a playing replay";
}

TYPED_TEST(ReplayControlTest, EndAndRunningOutShowTheLastStep) {
    // One Step brings the replay on screen first, so End has something to hide or to keep shown.
    this->press(ReplayButton::Step);
    this->press(ReplayButton::End);
    EXPECT_TRUE(this->control.replay().atEnd());
    EXPECT_FALSE(this->control.playing());
    EXPECT_EQ(this->control.active(), Kind<TypeParam>::shownAtEnd);

    // Play after the end starts again; time enough runs it out.
    this->press(ReplayButton::Play);
    EXPECT_EQ(this->control.replay().step(), 0);
    // This owes 100,000 steps in a single call, far more than the recording of a 100-node maze
    // holds; the surplus must stop at the end.
    this->wait(10 * kSecond, 10000.0f);
    EXPECT_TRUE(this->control.replay().atEnd());
    EXPECT_FALSE(this->control.playing());
    EXPECT_EQ(this->control.active(), Kind<TypeParam>::shownAtEnd);

    // Stepping past the last step is the end as well.
    this->press(ReplayButton::End);
    this->press(ReplayButton::Step);
    EXPECT_EQ(this->control.replay().step(), 1) << "Step at the end starts again";
}

TYPED_TEST(ReplayControlTest, SpeedsAreStepsPerSecondWithinOneToTenThousand) {
    struct Case {
        float speed;
        int64_t ns;
        int steps;
    };
    // Speeds below 1 and NaN count as 1, speeds above 10000 as 10000: 1e9 for 1.05 ms owes 10.5
    // steps, so 10.
    const Case cases[] = {
        {1.0f, 3'500'000'000, 3},          {10000.0f, 1'050'000, 10}, {250.0f, 22'000'000, 5},
        {0.0f, 2'500'000'000, 2},          {-5.0f, 1'500'000'000, 1}, {1e9f, 1'050'000, 10},
        {std::nanf(""), 2'500'000'000, 2},
    };
    for (const Case& c : cases) {
        this->press(ReplayButton::Play);
        this->press(ReplayButton::Step);  // back to a clean start: step 1, paused
        this->press(ReplayButton::Play);
        this->wait(c.ns, c.speed);
        EXPECT_EQ(this->control.replay().step(), 1 + c.steps) << "speed " << c.speed;
        // Back to the end, so the next row's Play starts from 0 and does not go on from this row's
        // step.
        this->press(ReplayButton::End);
    }
}

// The step is carried over to a new recording only while the replay is active; after stop(), the
// replacement stands at its end.
TYPED_TEST(ReplayControlTest, ANewRecordingKeepsAReplayUnderWayInPlace) {
    this->press(ReplayButton::Step);
    this->press(ReplayButton::Step);
    this->control.replace(Kind<TypeParam>::record());
    EXPECT_EQ(this->control.replay().step(), 2);
    EXPECT_TRUE(this->control.active());
    this->control.stop();
    EXPECT_FALSE(this->control.active());
    this->control.replace(Kind<TypeParam>::record());
    EXPECT_TRUE(this->control.replay().atEnd()) << "a replay not shown stands at its end";
    this->control.forget();
    EXPECT_FALSE(this->control.hasRecording());
}

}  // namespace
