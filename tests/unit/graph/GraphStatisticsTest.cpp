// Maze figures on small graphs whose answers can be counted by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GraphStatistics.h"
#include "graph/GridBuilders.h"

namespace {

// Numbers the cells row by row: in a 2 x 3 graph node 5 is row 1, column 2, at (30, 20). Only the
// corridors listed are added.
std::shared_ptr<Graph> handMade(int rows, int cols, const std::vector<std::pair<int, int>>& edges,
                                const std::vector<int>& dead = {}) {
    auto g = std::make_shared<Graph>(rows, cols);
    for (int i = 0; i < rows * cols; ++i)
        g->addNode(i, 10 * (i % cols + 1), 10 * (i / cols + 1));
    for (const auto& [a, b] : edges)
        g->addEdge(a, b);
    // Killing a node leaves its corridors in the lists, so the fixtures also check that the
    // statistics pass over corridors to dead cells.
    for (const int d : dead)
        g->node(d).setAlive(false);
    return g;
}

struct Fixture {
    const char* name;
    std::shared_ptr<Graph> graph;
    GraphStatistics expected;  // nodes, corridors, dead ends, junctions, components, loops
};

// Loops follow from corridors - nodes + components: the ring gives 6 - 6 + 1 = 1 and the full 3 x
// 3 grid 12 - 9 + 1 = 4. A dead end has exactly one corridor, so the lone cell counts as a
// component but not as a dead end. In the full grid the four side cells and the centre are the
// five junctions.
TEST(GraphStatistics, HandCountedFixtures) {
    // 0 - 1 - 2
    // |       |
    // 3 - 4 - 5
    const std::vector<std::pair<int, int>> ring = {{0, 1}, {1, 2}, {2, 5}, {0, 3}, {3, 4}, {4, 5}};
    const std::vector<Fixture> table = {
        {"ring", handMade(2, 3, ring), {6, 6, 0, 0, 1, 1}},
        {"ring with a dead cell: a path of five", handMade(2, 3, ring, {1}), {5, 4, 2, 0, 1, 0}},
        {"plus: one junction, four dead ends",
         handMade(3, 3, {{1, 4}, {3, 4}, {4, 5}, {4, 7}}, {0, 2, 6, 8}),
         {5, 4, 4, 1, 1, 0}},
        {"two paths and a lone cell", handMade(2, 3, {{0, 1}, {2, 5}, {5, 4}}), {6, 3, 4, 0, 3, 0}},
        {"full 3x3 grid: four loops", createGridGraph(0, 3, 3, false, 10, 1), {9, 12, 0, 5, 1, 4}},
        {"no corridors", handMade(1, 3, {}), {3, 0, 0, 0, 3, 0}},
        {"every cell dead", handMade(1, 2, {{0, 1}}, {0, 1}), {0, 0, 0, 0, 0, 0}},
        {"empty graph", std::make_shared<Graph>(0, 0), {0, 0, 0, 0, 0, 0}},
    };
    for (const Fixture& f : table)
        EXPECT_EQ(computeGraphStatistics(*f.graph), f.expected) << f.name;
}

TEST(GraphStatistics, PerfectAndLoopedMazes) {
    for (int layout = 0; layout < 3; ++layout) {
        // 15 x 15 cells make 225 nodes, and a maze that joins them all without a loop has 224
        // corridors in every layout.
        auto dfs = createGridGraph(layout, 15, 15, true, 10, 4);
        generateDepthFirstSearchMaze(dfs, 4);
        const GraphStatistics perfect = computeGraphStatistics(*dfs);
        EXPECT_EQ(perfect.nodes, 225);
        EXPECT_EQ(perfect.corridors, 224);
        EXPECT_EQ(perfect.components, 1);
        EXPECT_EQ(perfect.loops, 0);
        EXPECT_GT(perfect.deadEnds, 0);

        auto kruskal = createGridGraph(layout, 15, 15, false, 10, 5);
        generateKruskalModifiedMaze(kruskal, 0.5f, 1.0f, 5);
        const GraphStatistics looped = computeGraphStatistics(*kruskal);
        EXPECT_EQ(looped.corridors, kruskal->edgeCount());
        // Holds for any graph, so it checks the figures against each other without fixing how many
        // corridors this seed leaves.
        EXPECT_EQ(looped.loops, looped.corridors - looped.nodes + looped.components);
        EXPECT_GT(looped.loops, 0);
    }
}

}  // namespace
