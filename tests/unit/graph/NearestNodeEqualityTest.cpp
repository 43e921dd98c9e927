// The block-wise nearest-node scans against a plain scan of every node: ties
// inside and across blocks, empty slots, dead nodes, points beyond the bound,
// and coordinates far enough apart that the squared distances no longer fit
// a double exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "graph/Graph.h"
#include "graph/Random.h"
#include "reference/SearchReference.h"

namespace {

struct Probe {
    int x;
    int y;
    int width;
};

void expectSameNearest(const Graph& g, const Probe& a, const Probe& b, const std::string& what) {
    SCOPED_TRACE(what + " probe (" + std::to_string(a.x) + "," + std::to_string(a.y) + ") width " +
                 std::to_string(a.width));
    EXPECT_EQ(g.findNearestNode(a.x, a.y, a.width), referenceFindNearestNode(g, a.x, a.y, a.width));
    EXPECT_EQ(g.findNearestAliveNode(a.x, a.y, a.width), referenceFindNearestNode(g, a.x, a.y, a.width, true));
    // The pair look-up shares one width; give both points a's.
    const auto [first, second] = g.findNearestNodePair(a.x, a.y, b.x, b.y, a.width);
    EXPECT_EQ(first, referenceFindNearestNode(g, a.x, a.y, a.width));
    EXPECT_EQ(second, referenceFindNearestNode(g, b.x, b.y, a.width));
}

// Nodes placed on a coarse lattice (so distances tie often), some slots left
// empty, some nodes dead; `spread` scales the coordinates.
Graph latticeGraph(int count, int64_t spread, double emptyChance, double deadChance, uint32_t seed) {
    Graph g(1, count);
    Engine engine(seed);
    auto chance = [&](double p) { return uniformUpTo(engine, 999) < static_cast<uint32_t>(p * 1000); };
    auto coordinate = [&] {
        const auto step = static_cast<int64_t>(uniformUpTo(engine, 12)) - 6;
        const int64_t v = step * spread;
        return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
    };
    for (int i = 0; i < count; ++i) {
        if (chance(emptyChance)) continue;
        g.addNode(i, coordinate(), coordinate());
        if (chance(deadChance)) g.node(i).setAlive(false);
    }
    return g;
}

TEST(NearestNodeEquality, BlockScanMatchesAPlainScan) {
    uint32_t seed = 7;
    // 1000 nodes span several scan blocks; 3 and 0 are the small cases.
    for (const int count : {0, 3, 300, 1000}) {
        for (const int64_t spread : {int64_t{1}, int64_t{10}, int64_t{1} << 27, int64_t{1} << 30}) {
            for (const double empty : {0.0, 0.3}) {
                for (const double dead : {0.0, 0.5, 1.0}) {
                    ++seed;
                    const Graph g = latticeGraph(count, spread, empty, dead, seed);
                    const std::string what = "count " + std::to_string(count) + " spread " +
                                             std::to_string(spread) + " empty " + std::to_string(empty) +
                                             " dead " + std::to_string(dead);
                    Engine engine(seed);
                    auto pick = [&](int64_t range) {
                        return static_cast<int>(std::clamp<int64_t>(
                            static_cast<int64_t>(uniformUpTo(engine, 20)) * range / 2 - 5 * range, INT_MIN,
                            INT_MAX));
                    };
                    for (int k = 0; k < 12; ++k) {
                        const Probe a{pick(spread), pick(spread), 1280};
                        const Probe b{pick(spread), pick(spread), 1280};
                        expectSameNearest(g, a, b, what);
                        // A bound that nothing or everything fits under.
                        expectSameNearest(g, {a.x, a.y, 1}, b, what);
                        expectSameNearest(g, {a.x, a.y, INT_MAX}, b, what);
                    }
                    expectSameNearest(g, {INT_MIN, INT_MIN, INT_MAX}, {INT_MAX, INT_MAX, 0}, what);
                    expectSameNearest(g, {INT_MAX, INT_MIN, INT_MIN}, {0, 0, 0}, what);
                }
            }
        }
    }
}

TEST(NearestNodeEquality, EqualDistancesInDifferentBlocksGoToTheEarlierNode) {
    // Node 10 and node 900 (in a later block) lie at the same distance from
    // the probe, node 600 at the same spot as node 900.
    Graph g(1, 1000);
    for (int i = 0; i < 1000; ++i)
        g.addNode(i, 5000 + i, 5000);
    g.addNode(10, 100, 0);
    g.addNode(600, 0, 100);
    g.addNode(900, 0, 100);
    EXPECT_EQ(g.findNearestNode(0, 0, 1280), 10);
    EXPECT_EQ(g.findNearestNodePair(0, 0, 0, 100, 1280), std::make_pair(10, 600));
    g.node(10).setAlive(false);
    EXPECT_EQ(g.findNearestAliveNode(0, 0, 1280), 600);
}

}  // namespace
