// Recorded generation: the recorded forms carve the literal forms' mazes, the
// events describe that carving (a depth-first walk with its stack, Kruskal's
// joins), and the replay's last step is the finished maze. Also the shared
// recipe: one seed, the same maze as the calls it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generators/DepthFirstSearch.h"
#include "generators/GenerationReplay.h"
#include "generators/KruskalModified.h"
#include "maze/MazeRecipe.h"
#include "graph/GridBuilders.h"
#include "reference/GeneratorsReference.h"
#include "reference/GraphCompare.h"

namespace {

// Runs generators and buildMaze() beside an independently made expectation and compares the
// graphs. The recording tests build the same grid twice, carve one with the reference generator
// and one with a GenerationRecorder attached, then feed the recorded events to a GenerationReplay
// and inspect its state on the way to the end. The recipe tests repeat by hand the calls a
// MazeRecipe should lead to. All of it rests on equal seeds giving equal grids and mazes, and on
// generators carving the graph they are given in place.
struct Case {
    int layout;
    bool jitter;
    int side;
    uint32_t seed;
};

// Gives 3 x 2 x 4 = 24 cases with seeds 18, 25 and so on up to 179. The seed advances with the
// loops, so adding a side or a layout changes the seeds of the cases after it.
std::vector<Case> cases() {
    std::vector<Case> out;
    uint32_t seed = 11;
    for (int layout = 0; layout < 3; ++layout)
        for (const bool jitter : {false, true})
            for (const int side : {1, 2, 5, 12})
                out.push_back({layout, jitter, side, seed += 7});
    return out;
}

std::string describe(const Case& c) {
    return "layout " + std::to_string(c.layout) + (c.jitter ? " jittered" : "") + " side " + std::to_string(c.side) +
           " seed " + std::to_string(c.seed);
}

// Builds a fresh graph on each call. Two calls with one case give equal grids, jitter included,
// because the seed is part of the case.
std::shared_ptr<Graph> grid(const Case& c) { return createGridGraph(c.layout, c.side, c.side, c.jitter, 10, c.seed); }

// Steps the replay one at a time to its end, checking the DFS state at each.
void checkDepthFirstWalk(GenerationReplay& replay, const Graph& base) {
    // An ASSERT in this helper returns from the helper alone; the calling test goes on with its
    // next check.
    replay.restart();
    int visited = 0;
    while (!replay.atEnd()) {
        replay.stepForward();
        const std::vector<int32_t>& stack = replay.stack();
        // Without a stack there is no walk to check, and back() and front() need an element.
        if (stack.empty()) continue;
        ASSERT_EQ(replay.currentCell(), stack.back());
        ASSERT_EQ(stack.front(), 0);
        // Starts at 1 because it looks back at k - 1. The corridor is looked up in the uncarved
        // grid, so this checks adjacency and not the carving.
        for (std::size_t k = 1; k < stack.size(); ++k)
            ASSERT_TRUE(base.hasEdge(stack[k - 1], stack[k])) << "stack is no walk at step " << replay.step();
        // After the start this is 1 with no corridor, after the first carve 2 with one; a
        // backtrack changes neither number.
        visited = static_cast<int>(std::count(replay.visited().begin(), replay.visited().end(), 1));
        // Every visited cell but node 0 came in through one carved corridor.
        ASSERT_EQ(visited, replay.corridorCount() + 1);
    }
    EXPECT_EQ(replay.stack(), std::vector<int32_t>{0});  // the walk ends back at the start
    // Holds the count from the last step, so it also fails if the stack stayed empty throughout.
    EXPECT_EQ(visited, base.getNodeCount());
}

TEST(GenerationRecording, DepthFirstSearchRecordsItsWalk) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(describe(c));
        auto literal = grid(c);
        referenceDepthFirstSearchMaze(literal, c.seed);
        auto recorded = grid(c);
        // Cloned before the generator runs, since that removes the uncarved corridors from the
        // graph itself.
        const auto base = recorded->clone();
        GenerationRecorder recorder;
        generateDepthFirstSearchMaze(recorded, c.seed, recorder);
        ASSERT_EQ(describeGraphDifference(*recorded, *literal), "");

        const auto& events = recorder.events();
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), (GenerationEvent{GenerationEvent::Start, -1, 0}));
        // Each cell is carved into once, along an edge of the maze; a tree
        // on n nodes has n - 1 of them, and the walk backs out of each.
        const int n = recorded->getNodeCount();
        // A side of 12 has 144 cells and so 143 carves and 143 backtracks; a side of 1 has none of
        // either, just the start.
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const GenerationEvent& e) { return e.kind == GenerationEvent::Carve; }),
                  n - 1);
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const GenerationEvent& e) { return e.kind == GenerationEvent::Backtrack; }),
                  n - 1);
        for (const GenerationEvent& e : events) {
            // The start event comes from -1, which is no node, so it has no corridor to look up.
            if (e.kind == GenerationEvent::Start) continue;
            EXPECT_TRUE(recorded->hasEdge(e.from, e.to));
        }

        GenerationReplay replay(recorded, events);
        // Leaves the replay at its end, which the comparison after it relies on.
        checkDepthFirstWalk(replay, *base);
        EXPECT_EQ(describeGraphDifference(*replay.graphSoFar(), *recorded), "");
    }
}

TEST(GenerationRecording, KruskalRecordsEveryCorridorOnce) {
    for (const float cycleBias : {0.0f, 0.4f, 1.0f}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(describe(c) + " cycle bias " + std::to_string(cycleBias));
            auto literal = grid(c);
            referenceKruskalModifiedMaze(literal, 0.3f, cycleBias, c.seed);
            auto recorded = grid(c);
            GenerationRecorder recorder;
            generateKruskalModifiedMaze(recorded, 0.3f, cycleBias, c.seed, recorder);
            ASSERT_EQ(describeGraphDifference(*recorded, *literal), "");

            std::vector<std::pair<int, int>> joined;
            for (const GenerationEvent& e : recorder.events()) {
                ASSERT_EQ(e.kind, GenerationEvent::Join);
                ASSERT_TRUE(recorded->hasEdge(e.from, e.to));
                // Smaller node first, so that 3-7 and 7-3 become the same pair and land next to
                // each other after sorting.
                joined.emplace_back(std::min(e.from, e.to), std::max(e.from, e.to));
            }
            std::sort(joined.begin(), joined.end());
            EXPECT_EQ(std::adjacent_find(joined.begin(), joined.end()), joined.end()) << "a corridor joined twice";
            // Together with the two checks before it, equal counts mean the joins are exactly the
            // maze's corridors: all are in the maze, none is doubled, none is missing.
            EXPECT_EQ(static_cast<int>(joined.size()), recorded->edgeCount());

            GenerationReplay replay(recorded, recorder.events());
            // Half way: exactly the first half of the joins stand.
            replay.advance(replay.stepCount() / 2);
            // Joins happen anywhere in the grid, so there is no walker and no current cell.
            EXPECT_EQ(replay.currentCell(), -1);
            // One event opens one corridor, so steps and corridors agree; an odd count such as 143
            // rounds down to 71 on both sides.
            EXPECT_EQ(replay.graphSoFar()->edgeCount(), replay.stepCount() / 2);
            replay.toEnd();
            EXPECT_EQ(describeGraphDifference(*replay.graphSoFar(), *recorded), "");
            // Going back from the end must take away all corridors, not just reset the step
            // number.
            replay.restart();
            EXPECT_EQ(replay.graphSoFar()->edgeCount(), 0);
        }
    }
}

TEST(GenerationReplay, StepsStopAtTheEnds) {
    auto g = createGridGraph(0, 4, 4, false, 10, 1);
    GenerationRecorder recorder;
    generateDepthFirstSearchMaze(g, 3, recorder);
    GenerationReplay replay(g, recorder.events());
    EXPECT_EQ(replay.step(), 0);
    EXPECT_EQ(replay.currentCell(), -1);
    EXPECT_EQ(replay.graphSoFar()->edgeCount(), 0);
    // Far more than the steps of a 4 x 4 maze, so advance() has to stop at the last one.
    replay.advance(1'000'000);
    EXPECT_TRUE(replay.atEnd());
    EXPECT_EQ(replay.step(), replay.stepCount());
    replay.stepForward();
    EXPECT_EQ(replay.step(), replay.stepCount());
    // A replay of nothing is at its end at once.
    GenerationReplay none;
    EXPECT_TRUE(none.atEnd());
    EXPECT_EQ(none.graphSoFar(), nullptr);
}

// Generator 0 is the depth-first search and 1 is Kruskal. The biases and the square size are
// repeated as literals in OneSeedForEveryStep, so change them in both places.
MazeRecipe recipe(bool dynamic, int generator, int layout, bool jitter) {
    MazeRecipe r;
    r.layout = layout;
    r.height = 100;  // 9 nodes a side at grid size 10
    r.jitter = jitter;
    r.gridSize = 10;
    r.dynamic = dynamic;
    r.generator = generator;
    r.verticalBias = 0.4f;
    r.cycleBias = 0.2f;
    r.rulestring = "B3/S1234";
    // On layout 1 the value 3 gives a neighbourhood built on layout 2; 0 gives one equal to the
    // base grid. The expected graphs below follow the same choice.
    r.neighborhood = layout == 1 ? 3 : 0;
    r.initialSquareSize = 5;
    return r;
}

TEST(MazeRecipe, OneSeedForEveryStep) {
    for (int layout = 0; layout < 3; ++layout) {
        for (const bool jitter : {false, true}) {
            const uint32_t seed = 1234u + static_cast<uint32_t>(layout);
            SCOPED_TRACE("layout " + std::to_string(layout) + (jitter ? " jittered" : ""));
            for (int generator = 0; generator < 2; ++generator) {
                const BuiltMaze built = buildMaze(recipe(false, generator, layout, jitter), seed);
                EXPECT_EQ(built.seed, seed);
                // The one seed goes to both the grid's jitter and the generator, as buildMaze()
                // must do.
                auto expected = createGridGraph(layout, 9, 9, jitter, 10, seed);
                if (generator == 0)
                    generateDepthFirstSearchMaze(expected, seed);
                else
                    generateKruskalModifiedMaze(expected, 0.4f, 0.2f, seed);
                ASSERT_TRUE(built.mazeGraph);
                // The same pointer, not just an equal graph: a static maze is carved into its base
                // grid.
                EXPECT_EQ(built.mazeGraph, built.baseGraph);
                EXPECT_EQ(describeGraphDifference(*built.mazeGraph, *expected), "");
                EXPECT_FALSE(built.automaton);
            }
            const MazeRecipe r = recipe(true, 0, layout, jitter);
            const BuiltMaze built = buildMaze(r, seed);
            ASSERT_TRUE(built.automaton);
            auto base = createGridGraph(layout, 9, 9, jitter, 10, seed);
            auto neighborhood = layout == 1 ? createGridGraph(2, 9, 9, jitter, 10, seed) : base->clone();
            CellularAutomata expected(r.rulestring, base, neighborhood, 5, seed);
            EXPECT_EQ(describeGraphDifference(*built.neighborhoodGraph, *neighborhood), "");
            EXPECT_EQ(describeGraphDifference(*built.automaton->getGraph(), *expected.getGraph()), "");
            // The check before this covers the starting state; one step on both sides also brings
            // in the rule and the neighbourhood.
            built.automaton->evolve();
            expected.evolve();
            EXPECT_EQ(describeGraphDifference(*built.automaton->getGraph(), *expected.getGraph()), "");
        }
    }
}

// Jitter and Kruskal both draw on the seed, so a wrongly reported one would show in the positions
// or the corridors.
TEST(MazeRecipe, WithoutASeedItReportsTheOneItDrew) {
    const MazeRecipe r = recipe(false, 1, 0, true);
    const BuiltMaze first = buildMaze(r);
    const BuiltMaze again = buildMaze(r, first.seed);
    EXPECT_EQ(describeGraphDifference(*first.mazeGraph, *again.mazeGraph), "");
}

TEST(MazeRecipe, RecorderSeesTheStaticGeneratorOnly) {
    GenerationRecorder recorder;
    const BuiltMaze plain = buildMaze(recipe(false, 0, 2, true), 77u);
    const BuiltMaze recorded = buildMaze(recipe(false, 0, 2, true), 77u, &recorder);
    EXPECT_EQ(describeGraphDifference(*plain.mazeGraph, *recorded.mazeGraph), "");
    EXPECT_FALSE(recorder.events().empty());
    // Drops the static maze's events; otherwise the final check would see those instead of what
    // the dynamic build recorded.
    recorder.clear();
    buildMaze(recipe(true, 0, 0, false), 77u, &recorder);
    EXPECT_TRUE(recorder.events().empty());
}

}  // namespace
