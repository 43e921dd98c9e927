// The fast searches against the step-by-step oracles on many mazes: perfect
// ones, ones full of cycles, ones with dead cells, all three layouts, with
// and without jitter, start and end points on and off the nodes.
#include <gtest/gtest.h>

#include <string>

#include "automaton/CellularAutomata.h"
#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "reference/SearchFixtures.h"
#include "reference/SearchReference.h"
#include "solving/Search.h"

namespace {

struct Query {
    Point start;
    Point end;
    int width;
};

void expectSameAnswers(const std::shared_ptr<Graph>& g, const Query& q, const std::string& what) {
    SCOPED_TRACE(what + " start (" + std::to_string(q.start.x) + "," + std::to_string(q.start.y) + ") end (" +
                 std::to_string(q.end.x) + "," + std::to_string(q.end.y) + ") width " + std::to_string(q.width));
    EXPECT_EQ(isSolvable(g, q.start, q.end, q.width), referenceIsSolvable(g, q.start, q.end, q.width));
    EXPECT_EQ(solveBreadthFirstSearch(g, q.start, q.end, q.width),
              referenceSolveBreadthFirstSearch(g, q.start, q.end, q.width));
    EXPECT_EQ(solveDijkstra(g, q.start, q.end, q.width),
              startFirst(referenceSolveDijkstra(g, q.start, q.end, q.width)));
    for (int h = -1; h < 3; ++h)
        EXPECT_EQ(solveAStar(g, q.start, q.end, h, q.width),
                  startFirst(referenceSolveAStar(g, q.start, q.end, h, q.width)))
            << "heuristic " << h;
}

// The corner-to-corner query the program makes, queries between random
// nodes, and points that miss every node or lie beyond the look-up bound.
std::vector<Query> queriesFor(const Graph& g, uint32_t seed) {
    const int n = g.getNodeCount();
    const Point first = positionOf(g, 0), last = positionOf(g, n - 1);
    std::vector<Query> qs{{first, last, 1280}, {last, first, 1280}};
    Engine engine(seed);
    auto node = [&] { return positionOf(g, static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1)))); };
    for (int k = 0; k < 3; ++k)
        qs.push_back({node(), node(), 1280});
    const int span = last.x + 20;
    auto pixel = [&] { return static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(span))); };
    qs.push_back({Point{pixel(), pixel()}, last, 1280});     // start off the nodes
    qs.push_back({first, Point{last.x + 1, last.y}, 1280});  // end off every node
    qs.push_back({Point{span * 4, span * 4}, last, span});   // start beyond the bound
    return qs;
}

enum class Kind { Perfect, Cycles, Sparse };

std::shared_ptr<Graph> makeMaze(int layout, int side, bool nonGrid, Kind kind, double deadChance, uint32_t seed) {
    auto g = createGridGraph(layout, side, side, nonGrid, 10, seed);
    const auto full = g->clone();
    switch (kind) {
        case Kind::Perfect:
            carveRandomSpanningTree(*g, seed + 1);
            break;
        case Kind::Cycles:
            carveRandomSpanningTree(*g, seed + 1);
            addRandomEdges(*g, *full, 0.4, seed + 2);
            break;
        case Kind::Sparse:
            removeRandomEdges(*g, 0.35, seed + 3);
            break;
    }
    if (deadChance > 0) killRandomNodes(*g, deadChance, seed + 4);
    return g;
}

TEST(SearchEquality, FastFormsMatchTheOracleOnRandomMazes) {
    uint32_t seed = 100;
    for (int layout = 0; layout < 3; ++layout) {
        for (const bool nonGrid : {false, true}) {
            for (const Kind kind : {Kind::Perfect, Kind::Cycles, Kind::Sparse}) {
                for (const double dead : {0.0, 0.15, 0.4}) {
                    for (const int side : {2, 7, 16}) {
                        seed += 10;
                        auto g = makeMaze(layout, side, nonGrid, kind, dead, seed);
                        const std::string what = "layout " + std::to_string(layout) + (nonGrid ? " jittered" : "") +
                                                 " kind " + std::to_string(static_cast<int>(kind)) + " dead " +
                                                 std::to_string(dead) + " side " + std::to_string(side) + " seed " +
                                                 std::to_string(seed);
                        for (const Query& q : queriesFor(*g, seed))
                            expectSameAnswers(g, q, what);
                    }
                }
            }
        }
    }
}

TEST(SearchEquality, SecondNodeOnTheEndPoint) {
    // Two nodes on one position: the end is recognised by position, the goal
    // by the nearest-node look-up, so the two can differ. Both forms must
    // agree, including when only the later of the two is reachable.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        auto g = makeMaze(static_cast<int>(seed % 3), 8, seed % 2 == 0, Kind::Cycles, seed % 4 == 0 ? 0.2 : 0.0, seed);
        Engine engine(seed);
        const int n = g->getNodeCount();
        const int a = static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1)));
        const int b = static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1)));
        g->addNode(b, g->node(a).getX(), g->node(a).getY());
        if (seed % 3 == 0) {  // cut the earlier twin off
            const int early = std::min(a, b);
            while (!g->neighbors(early).empty())
                g->removeEdge(early, g->neighbors(early)[0]);
        }
        const Point end = positionOf(*g, a);
        for (const Point start : {positionOf(*g, 0), positionOf(*g, n - 1), positionOf(*g, n / 2)})
            expectSameAnswers(g, {start, end, 1280}, "twins " + std::to_string(a) + "," + std::to_string(b));
    }
}

TEST(SearchEquality, CosineSimilarityMatchesTheQuotientAsWritten) {
    // The quick rejection of pairs far from one ray must never change a value:
    // random positions, pairs on one ray and pairs one or two pixels off it,
    // and the extremes of int.
    Engine engine(5);
    auto coordinate = [&](uint32_t bound) { return static_cast<int>(uniformUpTo(engine, bound)); };
    int checked = 0;
    int ones = 0;
    auto check = [&](int x1, int y1, int x2, int y2) {
        const int fast = cosineSimilarity(x1, y1, x2, y2);
        ASSERT_EQ(fast, referenceCosineSimilarity(x1, y1, x2, y2)) << x1 << "," << y1 << " " << x2 << "," << y2;
        ++checked;
        ones += fast == 1;
    };
    for (int k = 0; k < 20000; ++k)
        check(coordinate(4000), coordinate(4000), coordinate(4000), coordinate(4000));
    for (int k = 0; k < 20000; ++k) {
        const int dx = coordinate(60) + 1, dy = coordinate(60);
        const int m1 = coordinate(60) + 1, m2 = coordinate(60) + 1;
        const int jx = coordinate(4) - 2, jy = coordinate(4) - 2;
        check(dx * m1, dy * m1, dx * m2, dy * m2);
        check(dx * m1 + jx, dy * m1 + jy, dx * m2, dy * m2);
        check(-dx * m1, -dy * m1, dx * m2, dy * m2);
    }
    const int big = 2147483647, small = -2147483647 - 1;
    for (const int a : {big, small, 0, 1, -1})
        for (const int b : {big, small, 0, 1, -1}) {
            check(a, b, a, b);
            check(a, b, b, a);
            check(a, a, b, b);
        }
    EXPECT_GT(ones, 1000);  // the near-ray cases did reach the exact path
}

TEST(SearchEquality, TightlyPackedGraphsFullOfTies) {
    // Nodes a few pixels apart, some on one position, joined at random: the
    // heuristics then differ by a few units only, f values tie all the time,
    // costs drop while nodes wait in the open list and nodes are reopened.
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        Engine engine(seed);
        const int n = 6 + static_cast<int>(uniformUpTo(engine, 40));
        auto g = std::make_shared<Graph>(1, n);
        for (int i = 0; i < n; ++i)
            g->addNode(i, 100 + static_cast<int>(uniformUpTo(engine, 6)),
                       100 + static_cast<int>(uniformUpTo(engine, 6)));
        for (int k = 0; k < 3 * n; ++k) {
            const int a = static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1)));
            const int b = static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1)));
            if (a != b && g->neighbors(a).size() < NeighborList::kCapacity &&
                g->neighbors(b).size() < NeighborList::kCapacity)
                g->addEdge(a, b);
        }
        if (seed % 3 == 0) killRandomNodes(*g, 0.2, seed);
        for (int q = 0; q < 6; ++q) {
            const Point start = positionOf(*g, static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1))));
            const Point end = positionOf(*g, static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1))));
            expectSameAnswers(g, {start, end, 1280}, "packed seed " + std::to_string(seed));
        }
    }
}

TEST(SearchEquality, GeneratedMazesAndAutomatonGenerations) {
    // The mazes the program itself makes: depth-first (perfect), Kruskal at
    // cycle bias 0.5 and 1, and successive generations of the automaton,
    // whose dead cells cut corridors and change from one step to the next.
    uint32_t seed = 900;
    for (int layout = 0; layout < 3; ++layout) {
        for (const bool nonGrid : {false, true}) {
            const std::string where = "layout " + std::to_string(layout) + (nonGrid ? " jittered" : "");
            for (int kind = 0; kind < 3; ++kind) {
                ++seed;
                auto g = createGridGraph(layout, 14, 14, nonGrid, 10, seed);
                if (kind == 0)
                    generateDepthFirstSearchMaze(g, seed);
                else
                    generateKruskalModifiedMaze(g, 0.5f, kind == 1 ? 0.5f : 1.0f, seed);
                for (const Query& q : queriesFor(*g, seed))
                    expectSameAnswers(g, q,
                                      where + " generator " + std::to_string(kind) + " seed " + std::to_string(seed));
            }
            ++seed;
            auto base = createGridGraph(layout, 14, 14, nonGrid, 10, seed);
            CellularAutomata automaton("B3/S1234", base, nullptr, -1, seed);
            for (int generation = 0; generation < 6; ++generation) {
                const auto g = automaton.getGraph();
                for (const Query& q : queriesFor(*g, seed + static_cast<uint32_t>(generation)))
                    expectSameAnswers(
                        g, q, where + " generation " + std::to_string(generation) + " seed " + std::to_string(seed));
                automaton.evolve();
            }
        }
    }
}

}  // namespace
