/*
 * Checks the grid builders' node positions, neighbour order and corridor counts, then the random
 * numbers behind the jitter. Nodes are numbered row by row, with x growing with the row and y with
 * the column. Jitter moves nodes but leaves the corridors alone, and the seed alone decides the
 * offsets. The engine is held to the output of std::mt19937, so a seed keeps giving the same grid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graph/GridBuilders.h"

namespace {

std::vector<int> list(const Graph& g, int i) {
    const auto& l = g.neighbors(i);
    return {l.begin(), l.end()};
}

// Positions and ordered neighbour lists must match; alive flags are not compared. The node counts
// are checked first so that every index is valid in both graphs.
bool sameGraph(const Graph& a, const Graph& b) {
    if (a.getNodeCount() != b.getNodeCount()) return false;
    for (int i = 0; i < a.getNodeCount(); ++i) {
        if (a.node(i).getX() != b.node(i).getX() || a.node(i).getY() != b.node(i).getY()) return false;
        if (!(a.neighbors(i) == b.neighbors(i))) return false;
    }
    return true;
}

// Side 13 has 2 * 13 * 12 = 312 straight corridors. The hexagonal grid has 13 * 12 = 156 within
// rows plus 25 in each of 12 row gaps, 456 together. Diagonals add 2 * 12 * 12 = 288 to the 312,
// which makes 600.
TEST(GridBuilders, EdgeCountsAtSide13) {
    EXPECT_EQ(createOrthogonalGridGraph(13, 13, false, 50)->edgeCount(), 312);
    EXPECT_EQ(createHexagonalGridGraph(13, 13, false, 50)->edgeCount(), 456);
    EXPECT_EQ(createOrthogonalDiagonalGridGraph(13, 13, false, 50)->edgeCount(), 600);
}

TEST(GridBuilders, OrthogonalPositionsAndOrder) {
    auto g = createOrthogonalGridGraph(13, 13, false, 50);
    ASSERT_EQ(g->getNodeCount(), 169);
    auto at = [&](int i) { return std::pair{g->node(i).getX(), g->node(i).getY()}; };
    EXPECT_EQ(at(0), (std::pair{50, 50}));
    EXPECT_EQ(at(12), (std::pair{50, 650}));
    EXPECT_EQ(at(13), (std::pair{100, 50}));
    EXPECT_EQ(at(168), (std::pair{650, 650}));
    EXPECT_EQ(list(*g, 14), (std::vector<int>{1, 13, 15, 27}));
    for (const auto& n : g->getNodes()) EXPECT_TRUE(n->isAlive());
}

TEST(GridBuilders, HexagonalShiftAndOrder) {
    auto g = createHexagonalGridGraph(13, 13, false, 50);
    EXPECT_EQ(g->node(13).getX(), 100);
    EXPECT_EQ(g->node(13).getY(), 75);
    EXPECT_EQ(list(*g, 13), (std::vector<int>{0, 1, 14, 26, 27}));
    EXPECT_EQ(g->node(26).getX(), 150);
    EXPECT_EQ(g->node(26).getY(), 50);
    // Interior nodes, even and odd rows (row 2 col 5 = 31, row 3 col 5 = 44).
    EXPECT_EQ(list(*g, 31), (std::vector<int>{18, 30, 17, 32, 43, 44}));
    // Odd rows are shifted, so node 44 meets columns 5 and 6 of the rows beside it, while node 31
    // in an even row meets columns 4 and 5.
    EXPECT_EQ(list(*g, 44), (std::vector<int>{31, 43, 32, 45, 57, 58}));
    // Integer halving: g = 15 shifts odd rows by 7.
    auto h = createHexagonalGridGraph(3, 3, false, 15);
    EXPECT_EQ(h->node(3).getY(), 15 + 7);
}

TEST(GridBuilders, DiagonalOrder) {
    auto g = createOrthogonalDiagonalGridGraph(13, 13, false, 50);
    EXPECT_EQ(list(*g, 0), (std::vector<int>{1, 13, 14}));
    // The list is not sorted: the straight neighbours 1 and 13 come before the diagonal ones 0 and
    // 2.
    EXPECT_EQ(list(*g, 14), (std::vector<int>{1, 13, 0, 2, 15, 26, 27, 28}));
}

TEST(GridBuilders, TinyGrids) {
    for (int type = 0; type < 3; ++type) {
        auto one = createGridGraph(type, 1, 1, false, 50);
        ASSERT_EQ(one->getNodeCount(), 1);
        EXPECT_EQ(one->node(0).getX(), 50);
        EXPECT_EQ(one->node(0).getY(), 50);
        EXPECT_EQ(one->edgeCount(), 0);
        // A side of zero or less gives an empty graph, with jitter or without.
        EXPECT_EQ(createGridGraph(type, 0, 0, true, 50)->getNodeCount(), 0);
        EXPECT_EQ(createGridGraph(type, -3, 4, false, 50)->getNodeCount(), 0);
    }
}

TEST(GridBuilders, JitterIsTruncatedNormalAndReproducible) {
    const int g = 50;
    for (int type = 0; type < 3; ++type) {
        auto a = createGridGraph(type, 13, 13, true, g, 1234u);
        auto b = createGridGraph(type, 13, 13, true, g, 1234u);
        EXPECT_TRUE(sameGraph(*a, *b));
        auto plain = createGridGraph(type, 13, 13, false, g, 1u);
        // Without jitter the seed has no effect on the grid.
        EXPECT_TRUE(sameGraph(*plain, *createGridGraph(type, 13, 13, false, g, 999u)));
        EXPECT_EQ(a->edgeCount(), plain->edgeCount());
    }
    // Recompute the expected offsets with the documented draws.
    auto a = createOrthogonalGridGraph(13, 13, true, g, 77u);
    // Replays the draws in the builder's order: one normal pair per node by ascending index, the
    // first number for x and the second for y. One draw more or less would shift the offsets of
    // all later nodes.
    Engine engine(77u);
    int moved = 0;
    for (int k = 0; k < 169; ++k) {
        auto [n1, n2] = normalPair(engine);
        // The cast cuts toward zero: n1 = 0.5 gives 3.125 and so 3 pixels, n1 = -0.1 gives -0.625
        // and so 0.
        const int dx = static_cast<int>(n1 * g * 0.125);
        const int dy = static_cast<int>(n2 * g * 0.125);
        EXPECT_EQ(a->node(k).getX(), g * (k / 13 + 1) + dx);
        EXPECT_EQ(a->node(k).getY(), g * (k % 13 + 1) + dy);
        // Truncation toward zero: |offset| <= |N| * g / 8, and 0 when that is below 1.
        EXPECT_LE(std::abs(dx), std::abs(n1) * g * 0.125);
        if (std::abs(n1) * g * 0.125 < 1.0) {
            EXPECT_EQ(dx, 0);
        }
        moved += (dx != 0) + (dy != 0);
    }
    // Of 338 offsets only those with |N| below 0.16 become 0, roughly one in eight, so 200 leaves
    // a wide margin.
    EXPECT_GT(moved, 200);
}

TEST(Random, EngineIsTheStandardMersenneTwister) {
    for (uint32_t seed : {0u, 1u, 5489u, 123456789u, 0xffffffffu}) {
        Engine ours(seed);
        std::mt19937 standard(seed);
        // Runs past three full state blocks, so the numbers after each refill of the state are
        // compared as well.
        for (int i = 0; i < 3 * Mt19937::kStateSize + 7; ++i) ASSERT_EQ(ours(), standard()) << seed << " #" << i;
    }
    // The 10000th output of a default-seeded engine, fixed by the C++ standard.
    Engine engine;
    // Throws away 9999 numbers, so the next call yields the 10000th.
    for (int i = 1; i < 10000; ++i) engine();
    EXPECT_EQ(engine(), 4123659995u);
}

TEST(Random, UniformDrawsStayInRange) {
    Engine e(5u);
    std::vector<int> hits(7, 0);
    for (int i = 0; i < 7000; ++i) {
        // The bound is inclusive, so 6 gives seven values. 7000 draws put about 1000 in each, with
        // a spread near 29, far above the limit of 800.
        auto v = uniformUpTo(e, 6);
        ASSERT_LE(v, 6u);
        ++hits[v];
    }
    for (int h : hits) EXPECT_GT(h, 800);
    for (int i = 0; i < 1000; ++i) {
        const double u = uniformReal(e);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

}  // namespace
