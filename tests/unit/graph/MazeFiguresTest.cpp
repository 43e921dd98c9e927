// The figures "Compare generators" shows, on mazes counted by hand, and
// their means over several mazes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graph/GridBuilders.h"
#include "graph/MazeFigures.h"

namespace {

// The grid of `layout` with only the corridors listed.
std::shared_ptr<Graph> carvedGrid(int layout, int side, bool jitter, const std::vector<std::pair<int, int>>& keep) {
    auto g = createGridGraph(layout, side, side, jitter, 10, 3);
    for (int i = 0; i < g->getNodeCount(); ++i)
        g->neighbors(i).clear();
    for (const auto& [a, b] : keep)
        g->addEdge(a, b);
    return g;
}

struct Fixture {
    const char* name;
    int layout;
    std::vector<std::pair<int, int>> corridors;
    MazeFigures expected;  // nodes, dead ends, junctions, solvable, steps, passages, straight
};

TEST(MazeFigures, HandCountedMazes) {
    // Node (r, c) is 3r + c.  Snake: 0-1-2 / 5-4-3 / 6-7-8, turning at 2, 5, 3 and 6.
    const std::vector<std::pair<int, int>> snake = {{0, 1}, {1, 2}, {2, 5}, {5, 4}, {4, 3}, {3, 6}, {6, 7}, {7, 8}};
    // Comb: three columns joined along row 1.
    const std::vector<std::pair<int, int>> comb = {{0, 3}, {3, 6}, {1, 4}, {4, 7}, {2, 5}, {5, 8}, {3, 4}, {4, 5}};
    const std::vector<Fixture> table = {
        {"snake", 0, snake, {9, 2, 0, true, 8, 7, 3}},
        {"comb", 0, comb, {9, 6, 3, true, 4, 0, 0}},
        // Hexagonal: (0,2)-(1,1)-(2,1) is one line, (0,1)-(1,1)-(2,1) bends.
        {"hexagonal straight", 1, {{2, 4}, {4, 7}}, {9, 2, 0, false, 0, 1, 1}},
        {"hexagonal bend", 1, {{1, 4}, {4, 7}}, {9, 2, 0, false, 0, 1, 0}},
        // Diagonal: (0,0)-(1,1)-(2,2) is straight, (0,0)-(1,1)-(2,1) is not.
        {"diagonal straight", 2, {{0, 4}, {4, 8}}, {9, 2, 0, true, 2, 1, 1}},
        {"diagonal bend", 2, {{0, 4}, {4, 7}}, {9, 2, 0, false, 0, 1, 0}},
    };
    for (const Fixture& f : table) {
        for (const bool jitter : {false, true}) {
            EXPECT_EQ(computeMazeFigures(*carvedGrid(f.layout, 3, jitter, f.corridors), f.layout), f.expected)
                << f.name << (jitter ? " jittered" : "");
        }
    }
    const MazeFigures lone = computeMazeFigures(*createGridGraph(0, 1, 1, false, 10, 1), 0);
    EXPECT_EQ(lone, (MazeFigures{1, 0, 0, true, 0, 0, 0}));
    EXPECT_EQ(computeMazeFigures(Graph(0, 0), 0), MazeFigures{});
}

TEST(MazeFigures, MeansOverMazes) {
    GeneratorFiguresSum sum;
    EXPECT_EQ(sum.mean().mazes, 0);
    EXPECT_EQ(sum.mean().deadEndPercent, 0.0);
    sum.add({9, 2, 0, true, 8, 7, 3}, 1.0);   // snake
    sum.add({9, 6, 3, true, 4, 0, 0}, 3.0);   // comb
    sum.add({9, 2, 0, false, 0, 1, 1}, 2.0);  // unsolvable: out of the solution's means
    const GeneratorFigures m = sum.mean();
    EXPECT_EQ(m.mazes, 3);
    EXPECT_DOUBLE_EQ(m.deadEndPercent, 100.0 * 10 / 27);
    EXPECT_DOUBLE_EQ(m.junctionPercent, 100.0 * 3 / 27);
    EXPECT_DOUBLE_EQ(m.solutionSteps, 6.0);
    EXPECT_DOUBLE_EQ(m.solutionSharePercent, 100.0 * (9.0 / 9 + 5.0 / 9) / 2);
    EXPECT_DOUBLE_EQ(m.straightPercent, 100.0 * 4 / 8);
    EXPECT_DOUBLE_EQ(m.milliseconds, 2.0);
}

}  // namespace
