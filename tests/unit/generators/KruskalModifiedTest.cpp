#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "MazeChecks.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(DisjointSet, UnionByRankWithPathCompression) {
    DisjointSet sets(6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sets.find(i), i);
    sets.unite(0, 1);  // equal ranks: 0 becomes the root
    sets.unite(2, 1);  // lower rank joins the higher
    sets.unite(3, 4);
    sets.unite(4, 2);  // equal ranks again: 3 wins, its rank grows
    for (int i : {0, 1, 2, 3, 4})
        EXPECT_EQ(sets.find(i), 3) << i;
    EXPECT_EQ(sets.find(5), 5);
    sets.unite(5, 5);
    sets.unite(1, 4);  // already joined: nothing changes
    EXPECT_EQ(sets.find(5), 5);
    sets.unite(5, 0);  // rank 0 under rank 2
    EXPECT_EQ(sets.find(5), 3);
}

TEST(KruskalBudgets, FloatProductsTruncatedTowardZero) {
    struct Case {
        float verticalBias, cycleBias;
        int64_t extra, horizontal, vertical;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0, 84, 84},
        {0.5f, 1.0f, 144, 156, 156},
        {0.5f, 0.5f, 72, 120, 120},
        {1.0f, 0.0f, 0, 12, 156},
        {0.0f, 0.0f, 0, 156, 12},
        {0.5f, 0.3f, 43, 106, 105},  // 144 * 0.3f is 43.2000017
        {5.0f, 0.0f, 0, 156 - 720, 156 + 576},
        {-4.0f, 0.0f, 0, 156 + 576, 156 - 720},
        {0.5f, 3.0f, 432, 300, 300},
        {kNaN, kNaN, 0, 156, 12},
        {kInf, 0.0f, 0, 156 - int64_t{kIntMax}, 156 - 144 + int64_t{kIntMax}},
        {-1e30f, 0.0f, 0, 156 - int64_t{kIntMin}, 156 - 144 + int64_t{kIntMin}},
    };
    for (const Case& c : cases) {
        const KruskalBudgets b = computeKruskalBudgets(169, 13, 13, c.verticalBias, c.cycleBias);
        EXPECT_EQ(b.extraCorridors, c.extra) << c.verticalBias << " " << c.cycleBias;
        EXPECT_EQ(b.horizontalBudget, c.horizontal) << c.verticalBias << " " << c.cycleBias;
        EXPECT_EQ(b.verticalBudget, c.vertical) << c.verticalBias << " " << c.cycleBias;
    }
    EXPECT_EQ(computeKruskalBudgets(1, 1, 1, 0.5f, 1.0f).horizontalBudget, 0);
    EXPECT_EQ(computeKruskalBudgets(1, 1, 1, 0.5f, 1.0f).verticalBudget, 0);
}

TEST(KruskalBudgets, TruncToIntIsDefinedEverywhere) {
    EXPECT_EQ(truncToInt(43.99f), 43);
    EXPECT_EQ(truncToInt(-0.9f), 0);
    EXPECT_EQ(truncToInt(-1.9f), -1);
    EXPECT_EQ(truncToInt(2147483520.0f), 2147483520);  // the largest float below 2^31
    EXPECT_EQ(truncToInt(2147483648.0f), kIntMax);
    EXPECT_EQ(truncToInt(-2147483648.0f), kIntMin);
    EXPECT_EQ(truncToInt(-kInf), kIntMin);
    EXPECT_EQ(truncToInt(kNaN), 0);
}

// Orthogonal 13 x 13 without jitter: an edge between neighbouring rows is a
// horizontal corridor, one inside a row (between neighbouring columns) a
// vertical one.
struct ClassCounts {
    int betweenRows = 0;
    int betweenColumns = 0;
};

ClassCounts countClasses(const Graph& g) {
    ClassCounts counts;
    const int cols = g.getCols();
    for (int i = 0; i < g.getNodeCount(); ++i)
        for (const int k : g.neighbors(i))
            if (k > i) ++(k / cols == i / cols ? counts.betweenColumns : counts.betweenRows);
    return counts;
}

TEST(KruskalModified, BudgetsShapeTheOrthogonalMaze) {
    struct Case {
        float verticalBias, cycleBias;
        int edges, betweenRows, betweenColumns;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 168, 84, 84},   {0.5f, 1.0f, 312, 156, 156}, {0.5f, 0.5f, 240, 120, 120},
        {0.5f, 0.3f, 211, 106, 105}, {1.0f, 0.0f, 168, 12, 156},  {0.0f, 0.0f, 168, 156, 12},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 9u, 4242u, 0xfeedu}) {
            SCOPED_TRACE(testing::Message() << "vb " << c.verticalBias << " cb " << c.cycleBias << " seed " << seed);
            auto graph = createOrthogonalGridGraph(13, 13, false, 50);
            generateKruskalModifiedMaze(graph, c.verticalBias, c.cycleBias, seed);
            EXPECT_EQ(graph->edgeCount(), c.edges);
            const ClassCounts counts = countClasses(*graph);
            EXPECT_EQ(counts.betweenRows, c.betweenRows);
            EXPECT_EQ(counts.betweenColumns, c.betweenColumns);
            // Connected with E - N + 1 independent cycles: a tree when there are no extras.
            EXPECT_TRUE(mazecheck::isConnected(*graph));
        }
    }
}

// All budget on one class: straight corridors along it, one crossing per gap.
TEST(KruskalModified, FullBiasGivesStraightCorridors) {
    const int n = 13;
    auto at = [n](int r, int c) { return r * n + c; };
    for (uint32_t seed : {3u, 31u, 313u}) {
        auto rowsMaze = createOrthogonalGridGraph(n, n, false, 50);
        generateKruskalModifiedMaze(rowsMaze, 1.0f, 0.0f, seed);
        auto columnsMaze = createOrthogonalGridGraph(n, n, false, 50);
        generateKruskalModifiedMaze(columnsMaze, 0.0f, 0.0f, seed);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b + 1 < n; ++b) {
                EXPECT_TRUE(rowsMaze->hasEdge(at(a, b), at(a, b + 1))) << "row " << a;
                EXPECT_TRUE(columnsMaze->hasEdge(at(b, a), at(b + 1, a))) << "column " << a;
            }
        for (int gap = 0; gap + 1 < n; ++gap) {
            int acrossRows = 0;
            int acrossColumns = 0;
            for (int k = 0; k < n; ++k) {
                acrossRows += rowsMaze->hasEdge(at(gap, k), at(gap + 1, k));
                acrossColumns += columnsMaze->hasEdge(at(k, gap), at(k, gap + 1));
            }
            EXPECT_EQ(acrossRows, 1) << "row gap " << gap;
            EXPECT_EQ(acrossColumns, 1) << "column gap " << gap;
        }
    }
}

// A 45-degree diagonal counts against the vertical budget. With vertical
// bias 1 the horizontal budget (12) is spent by the forced row crossings, so
// only vertical edges join the tree afterwards: many diagonals get in, and
// no straight edge between rows beyond the forced twelve.
TEST(KruskalModified, DiagonalsAreVertical) {
    const int n = 13;
    for (uint32_t seed : {2u, 20u, 200u}) {
        auto graph = createOrthogonalDiagonalGridGraph(n, n, false, 50);
        generateKruskalModifiedMaze(graph, 1.0f, 0.0f, seed);
        int straightAcrossRows = 0;
        int diagonals = 0;
        for (int i = 0; i < graph->getNodeCount(); ++i)
            for (const int k : graph->neighbors(i)) {
                if (k < i || k / n == i / n) continue;
                ++(k % n == i % n ? straightAcrossRows : diagonals);
            }
        EXPECT_LE(straightAcrossRows, 12);
        EXPECT_GT(diagonals, 12);
        EXPECT_TRUE(mazecheck::isSpanningTree(*graph));
    }
}

TEST(KruskalModified, TinyGrids) {
    for (int type = 0; type < 3; ++type) {
        for (const float cycleBias : {0.0f, 1.0f}) {
            auto one = createGridGraph(type, 1, 1, false, 50);
            generateKruskalModifiedMaze(one, 0.5f, cycleBias, 5);
            EXPECT_EQ(one->edgeCount(), 0);
            for (const auto& [rows, cols] : {std::pair{2, 1}, std::pair{1, 2}}) {
                auto two = createGridGraph(type, rows, cols, false, 50);
                generateKruskalModifiedMaze(two, 0.5f, cycleBias, 5);
                EXPECT_TRUE(two->hasEdge(0, 1)) << rows << "x" << cols;
            }
            auto none = createGridGraph(type, 0, 0, false, 50);
            EXPECT_EQ(generateKruskalModifiedMaze(none, 0.5f, cycleBias, 5).get(), none.get());
        }
    }
}

// Budgets a class cannot reach: jitter moves edges between classes, and the
// panel passes biases outside 0..1 unclamped. Generation must still end with
// a connected maze carved from the input, on every layout.
TEST(KruskalModified, UnreachableBudgetsStillEndConnected) {
    struct Case {
        float verticalBias, cycleBias;
        bool jitterOnly;
    };
    const Case cases[] = {{0.5f, 1.0f, true},  {0.0f, 0.0f, true},   {1.0f, 0.0f, true},
                          {5.0f, 0.0f, false}, {-4.0f, 0.0f, false}, {0.5f, 3.0f, false}};
    for (const Case& c : cases) {
        for (int type = 0; type < 3; ++type) {
            for (const bool nonGrid : {true, false}) {
                if (c.jitterOnly && !nonGrid) continue;
                for (uint32_t seed = 0; seed < 8; ++seed) {
                    SCOPED_TRACE(testing::Message() << "vb " << c.verticalBias << " cb " << c.cycleBias << " type "
                                                    << type << " nonGrid " << nonGrid << " seed " << seed);
                    auto input = createGridGraph(type, 13, 13, nonGrid, 50, seed + 100);
                    auto graph = createGridGraph(type, 13, 13, nonGrid, 50, seed + 100);
                    for (int i : {0, 84, 168})
                        graph->node(i).setAlive(false);
                    auto result = generateKruskalModifiedMaze(graph, c.verticalBias, c.cycleBias, seed);
                    EXPECT_EQ(result.get(), graph.get());
                    EXPECT_EQ(mazecheck::carvedFrom(*graph, *input), "");
                    EXPECT_TRUE(mazecheck::isConnected(*graph));
                    for (int i = 0; i < graph->getNodeCount(); ++i)
                        EXPECT_EQ(graph->node(i).isAlive(), i != 0 && i != 84 && i != 168) << i;
                }
            }
        }
    }
}

// Nonsense biases only have to end in a valid graph. A cycle bias of 3 asks
// for more corridors than the orthogonal grid has: every edge is carved.
TEST(KruskalModified, NonsenseBiasesEnd) {
    const float values[] = {kNaN, kInf, -kInf, 1e30f, -1e30f};
    for (int type = 0; type < 3; ++type) {
        auto input = createGridGraph(type, 9, 9, true, 50, 7);
        for (const float verticalBias : values)
            for (const float cycleBias : values) {
                auto graph = createGridGraph(type, 9, 9, true, 50, 7);
                generateKruskalModifiedMaze(graph, verticalBias, cycleBias, 11);
                EXPECT_EQ(mazecheck::carvedFrom(*graph, *input), "") << verticalBias << " " << cycleBias;
            }
    }
    auto all = createOrthogonalGridGraph(9, 9, false, 50);
    generateKruskalModifiedMaze(all, 0.5f, 3.0f, 11);
    EXPECT_EQ(all->edgeCount(), 144);
}

}  // namespace
