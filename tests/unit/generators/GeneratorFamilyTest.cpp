// The generators after the first two, each on every layout it takes: a
// perfect maze cut from the grid, the same maze for the same seed with or
// without a recorder, and a replay that ends on exactly that maze. Also the
// random walks on a graph in several parts, where they must still end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GeneratorTable.h"
#include "MazeChecks.h"
#include "generators/GenerationReplay.h"
#include "graph/GridBuilders.h"
#include "maze/Catalogue.h"
#include "reference/GraphCompare.h"

namespace {

struct Shape {
    int rows, cols;
};

TEST(GeneratorFamily, PerfectMazesOnEveryLayoutTheyTake) {
    const Shape shapes[] = {{1, 1}, {2, 2}, {3, 3}, {1, 6}, {6, 1}, {4, 9}, {9, 4}, {13, 13}, {20, 20}};
    for (const GeneratorEntry& gen : generatorTable()) {
        for (const int layout : gen.layouts) {
            for (const bool jitter : {false, true}) {
                for (const Shape s : shapes) {
                    // The triangular and circular grids are only ever built square.
                    if (layout >= Triangular && s.rows != s.cols) continue;
                    for (uint32_t seed = 1; seed <= 6; ++seed) {
                        const uint32_t mixed = seed * 2654435761u + static_cast<uint32_t>(s.rows * 31 + s.cols);
                        SCOPED_TRACE(testing::Message()
                                     << gen.name << " layout " << layout << (jitter ? " jittered" : "") << " " << s.rows
                                     << "x" << s.cols << " seed " << mixed);
                        const auto input = createGridGraph(layout, s.rows, s.cols, jitter, 10, mixed);
                        auto maze = createGridGraph(layout, s.rows, s.cols, jitter, 10, mixed);
                        EXPECT_EQ(gen.plain(maze, mixed).get(), maze.get());
                        ASSERT_TRUE(mazecheck::isSpanningTree(*maze));
                        ASSERT_EQ(mazecheck::carvedFrom(*maze, *input), "");
                        ASSERT_TRUE(mazecheck::keepsInputOrder(*maze, *input));

                        auto again = createGridGraph(layout, s.rows, s.cols, jitter, 10, mixed);
                        gen.plain(again, mixed);
                        ASSERT_EQ(describeGraphDifference(*again, *maze), "") << "same seed, another maze";

                        auto recorded = createGridGraph(layout, s.rows, s.cols, jitter, 10, mixed);
                        GenerationRecorder recorder;
                        gen.recorded(recorded, mixed, recorder);
                        ASSERT_EQ(describeGraphDifference(*recorded, *maze), "") << "the recorder changed the maze";
                        GenerationReplay replay(recorded, recorder.events());
                        replay.toEnd();
                        ASSERT_EQ(describeGraphDifference(*replay.graphSoFar(), *maze), "");
                    }
                }
            }
        }
    }
}

TEST(GeneratorFamily, SeedsMakeDifferentMazes) {
    for (const GeneratorEntry& gen : generatorTable()) {
        auto a = createGridGraph(0, 12, 12, false, 10, 1);
        auto b = createGridGraph(0, 12, 12, false, 10, 1);
        gen.plain(a, 1);
        gen.plain(b, 2);
        EXPECT_NE(describeGraphDifference(*a, *b), "") << gen.name;
    }
}

// The events describe the carving: the generators that join record each
// corridor once; the walkers stand where they carved; recursive division
// starts from the open grid and closes exactly the corridors the maze lacks.
TEST(GeneratorFamily, EventsDescribeTheCarving) {
    for (const GeneratorEntry& gen : generatorTable()) {
        SCOPED_TRACE(gen.name);
        const auto input = createGridGraph(0, 11, 11, false, 10, 5);
        auto maze = createGridGraph(0, 11, 11, false, 10, 5);
        GenerationRecorder recorder;
        gen.recorded(maze, 99, recorder);
        GenerationReplay replay(maze, recorder.events());
        int walls = 0;
        for (const GenerationEvent& e : recorder.events()) {
            if (e.kind == GenerationEvent::Wall) {
                ++walls;
                EXPECT_TRUE(input->hasEdge(e.from, e.to));
                EXPECT_FALSE(maze->hasEdge(e.from, e.to));
            } else {
                EXPECT_TRUE(e.kind == GenerationEvent::Join || e.kind == GenerationEvent::Walk);
                EXPECT_TRUE(maze->hasEdge(e.from, e.to));
            }
        }
        if (walls > 0) {
            EXPECT_EQ(walls, input->edgeCount() - maze->edgeCount());
            // Step 0 shows the open grid: its corridors and no other.
            EXPECT_EQ(replay.graphSoFar()->edgeCount(), input->edgeCount());
            EXPECT_EQ(mazecheck::carvedFrom(*replay.graphSoFar(), *input), "");
            EXPECT_EQ(replay.layoutGraph()->edgeCount(), input->edgeCount());
            EXPECT_EQ(std::count(replay.visited().begin(), replay.visited().end(), 1), input->getNodeCount());
        } else {
            EXPECT_EQ(static_cast<int>(recorder.events().size()), maze->edgeCount());
            EXPECT_EQ(replay.graphSoFar()->edgeCount(), 0);
            EXPECT_EQ(replay.layoutGraph().get(), maze.get());
        }
        // Half way the replay shows a part of the maze: no corridor beyond it.
        replay.advance(replay.stepCount() / 2);
        const auto half = replay.graphSoFar();
        EXPECT_EQ(mazecheck::carvedFrom(*half, *input), "");
        const bool walks = std::any_of(recorder.events().begin(), recorder.events().end(),
                                       [](const GenerationEvent& e) { return e.kind == GenerationEvent::Walk; });
        EXPECT_EQ(replay.currentCell() >= 0, walks);
        replay.toEnd();
        EXPECT_EQ(describeGraphDifference(*replay.graphSoFar(), *maze), "");
    }
}

// Two grids side by side with no corridor between them, and a lone cell:
// a walk never reaches the other part, so each part gets its own tree.
TEST(GeneratorFamily, GraphsInSeveralPartsGetATreeEach) {
    auto parts = [] {
        auto g = std::make_shared<Graph>(1, 9);
        for (int i = 0; i < 9; ++i)
            g->addNode(i, 10 * (i + 1), 10);
        for (const auto& [a, b] :
             std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}})
            g->addEdge(a, b);
        return g;
    };
    for (const GeneratorEntry& gen : generatorTable()) {
        if (!gen.anyGraph) continue;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            auto g = parts();
            const auto input = parts();
            gen.plain(g, seed);
            EXPECT_EQ(g->edgeCount(), 2 + 3) << gen.name << " seed " << seed;  // n - parts: 9 - 4
            EXPECT_EQ(mazecheck::carvedFrom(*g, *input), "") << gen.name;
        }
    }
}

}  // namespace
