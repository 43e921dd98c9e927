// The braid joins the share of dead ends it is asked for and does nothing
// else: every corridor the maze had stays where it was in its lists, each new
// one is a corridor of the grid, and each closes exactly one loop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "GeneratorTable.h"
#include "MazeChecks.h"
#include "generators/Braid.h"
#include "generators/DepthFirstSearch.h"
#include "generators/GenerationReplay.h"
#include "graph/GraphStatistics.h"
#include "graph/GridBuilders.h"
#include "reference/GraphCompare.h"

namespace {

// Each list of `braided` starts with the same list of `maze`.
std::string keptAsPrefix(const Graph& braided, const Graph& maze) {
    for (int i = 0; i < maze.getNodeCount(); ++i) {
        const NeighborList& before = maze.neighbors(i);
        const NeighborList& after = braided.neighbors(i);
        if (after.size() < before.size()) return "node " + std::to_string(i) + " lost a corridor";
        for (int j = 0; j < before.size(); ++j)
            if (after[j] != before[j]) return "node " + std::to_string(i) + " changed its list";
    }
    return {};
}

TEST(Braid, LeavesTheShareOfDeadEndsAskedFor) {
    for (const GeneratorEntry& gen : generatorTable()) {
        for (const int layout : gen.layouts) {
            for (const bool jitter : {false, true}) {
                for (const int side : {2, 3, 8, 21}) {
                    for (const float share : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                        const uint32_t seed = static_cast<uint32_t>(side * 100 + layout * 10) + (jitter ? 7u : 3u);
                        SCOPED_TRACE(testing::Message() << gen.name << " layout " << layout << " side " << side
                                                        << (jitter ? " jittered" : "") << " share " << share);
                        const auto grid = createGridGraph(layout, side, side, jitter, 10, seed);
                        auto maze = createGridGraph(layout, side, side, jitter, 10, seed);
                        gen.plain(maze, seed);
                        const Graph carved = *maze;
                        const GraphStatistics before = computeGraphStatistics(carved);

                        const int joins = braidMaze(*maze, *grid, share, seed);
                        const GraphStatistics after = computeGraphStatistics(*maze);
                        // share x dead ends (rounded) are joined; a join of
                        // two dead ends may take one more than asked.
                        const int wanted = before.deadEnds -
                                           static_cast<int>(std::lround(share * static_cast<double>(before.deadEnds)));
                        // A corner triangle has one grid neighbour: no braid can
                        // join it, so it stays a dead end whatever is asked.
                        int forced = 0;
                        for (int i = 0; i < grid->getNodeCount(); ++i)
                            forced += grid->neighbors(i).size() == 1 ? 1 : 0;
                        EXPECT_LE(after.deadEnds, wanted + forced);
                        EXPECT_GE(after.deadEnds, wanted - 1);
                        EXPECT_EQ(after.loops, joins);
                        EXPECT_EQ(after.corridors, before.corridors + joins);
                        EXPECT_EQ(after.components, 1);
                        EXPECT_EQ(keptAsPrefix(*maze, carved), "");
                        EXPECT_EQ(mazecheck::carvedFrom(*maze, *grid), "");
                        for (int i = 0; i < maze->getNodeCount(); ++i) {
                            EXPECT_EQ(maze->node(i).getX(), carved.node(i).getX());
                            EXPECT_EQ(maze->node(i).getY(), carved.node(i).getY());
                        }
                    }
                }
            }
        }
    }
}

TEST(Braid, ZeroAndNonsenseShares) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto grid = createGridGraph(0, 9, 9, false, 10, 4);
    for (const float share : {0.0f, -1.0f, nan, -inf}) {
        auto maze = createGridGraph(0, 9, 9, false, 10, 4);
        generateDepthFirstSearchMaze(maze, 4);
        const Graph carved = *maze;
        EXPECT_EQ(braidMaze(*maze, *grid, share, 4), 0) << share;
        EXPECT_EQ(describeGraphDifference(*maze, carved), "") << share;
    }
    for (const float share : {1.0f, 7.0f, inf}) {
        auto maze = createGridGraph(0, 9, 9, false, 10, 4);
        generateDepthFirstSearchMaze(maze, 4);
        braidMaze(*maze, *grid, share, 4);
        EXPECT_EQ(computeGraphStatistics(*maze).deadEnds, 0) << share;
    }
    // A lone cell, a grid of another size: nothing to do.
    auto one = createGridGraph(0, 1, 1, false, 10, 4);
    EXPECT_EQ(braidMaze(*one, *createGridGraph(0, 1, 1, false, 10, 4), 1.0f, 4), 0);
    auto small = createGridGraph(0, 3, 3, false, 10, 4);
    generateDepthFirstSearchMaze(small, 4);
    EXPECT_EQ(braidMaze(*small, *grid, 1.0f, 4), 0);
}

TEST(Braid, RecordedJoinsReplayToTheBraidedMaze) {
    const auto grid = createGridGraph(2, 12, 12, true, 10, 8);
    auto plain = createGridGraph(2, 12, 12, true, 10, 8);
    generatePrimMaze(plain, 8);
    braidMaze(*plain, *grid, 0.6f, 8);

    auto recorded = createGridGraph(2, 12, 12, true, 10, 8);
    GenerationRecorder recorder;
    generatePrimMaze(recorded, 8, recorder);
    const std::size_t carvedSteps = recorder.events().size();
    const int joins = braidMaze(*recorded, *grid, 0.6f, 8, recorder);
    ASSERT_EQ(describeGraphDifference(*recorded, *plain), "");
    EXPECT_EQ(recorder.events().size(), carvedSteps + static_cast<std::size_t>(joins));
    GenerationReplay replay(recorded, recorder.events());
    replay.advance(static_cast<int>(carvedSteps));
    EXPECT_EQ(computeGraphStatistics(*replay.graphSoFar()).loops, 0);
    replay.toEnd();
    EXPECT_EQ(describeGraphDifference(*replay.graphSoFar(), *recorded), "");
}

}  // namespace
