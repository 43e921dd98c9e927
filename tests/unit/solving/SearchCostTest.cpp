// The searches under a chosen cost against a Dijkstra written out by hand:
// random small mazes with random positions (Length) and random weights
// (Terrain), every search, with the claims each makes: the optimal ones cost
// exactly the least, weighted A* at most the weight times it, the others a
// real path. Then the cases that break careless bidirectional searches, the
// wall follower on perfect mazes and round an island, and the terrain field.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <string>

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "maze/Catalogue.h"
#include "maze/SearchComparison.h"
#include "reference/CostReference.h"
#include "reference/SearchFixtures.h"
#include "solving/Search.h"
#include "solving/SearchRecorder.h"

namespace {

constexpr int kWidth = 1280;

// A path of the graph from s to t, in that order: consecutive points
// neighbours, every node entered alive (or the start again, where the wall
// follower turns back). Returns its node indices from s.
std::vector<int> walkOf(const Graph& g, const std::vector<Point>& path, int s, int t) {
    std::vector<int> nodes;
    if (path.empty() || !(path.front() == positionOf(g, s))) return nodes;
    int c = s;
    nodes.push_back(c);
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Point p = path[k];
        int next = -1;
        for (const int r : g.neighbors(c))
            if (positionOf(g, r) == p && (g.node(r).isAlive() || r == s)) next = r;
        if (next < 0) return {};
        nodes.push_back(c = next);
    }
    if (c != t) return {};
    return nodes;
}

struct Case {
    int solver;
    int heuristic;
    double weight;
};

std::string nameOf(const Case& c, int cost) {
    return "solver " + std::to_string(c.solver) + " heuristic " + std::to_string(c.heuristic) + " weight " +
           std::to_string(c.weight) + " cost " + std::to_string(cost);
}

// What a search promises: 0 a real path, 1 the cheapest, 2 at most weight
// times the cheapest.
int promiseOf(const Case& c, int cost) {
    switch (c.solver) {
        case 0:
        case 4:
            return cost == Steps ? 1 : 0;  // breadth-first counts steps
        case 1:
        case 5:
            return 1;
        case 2:
            if (!heuristicIsAdmissible(c.heuristic, cost)) return 0;
            return c.weight > 1.0 ? 2 : 1;
        case 6:
            // Pixels scaled to never overestimate: unit steps too.
            return c.heuristic == 1 || c.heuristic == 4 ? 1 : 0;
        default:
            return 0;
    }
}

TEST(SearchCost, EverySearchKeepsItsPromiseAgainstTheScanningDijkstra) {
    const std::vector<Case> cases = {{0, -1, 1},  {1, -1, 1}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1},  {2, 3, 1}, {2, 4, 1},
                                     {2, 1, 1.5}, {2, 4, 2},  {2, 1, 3}, {2, 4, 5}, {3, 1, 1},  {3, 3, 1}, {4, -1, 1},
                                     {5, -1, 1},  {6, 1, 1},  {6, 4, 1}, {6, 0, 1}, {7, -1, 1}, {8, -1, 1}};
    int optimalChecks = 0;
    int boundedChecks = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        const int layout = static_cast<int>(seed % 3);
        const int side = 3 + static_cast<int>(seed % 7);
        auto g = createGridGraph(layout, side, side, seed % 2 == 0, 10, seed);
        const auto full = g->clone();
        carveRandomSpanningTree(*g, seed + 1);
        addRandomEdges(*g, *full, seed % 4 == 0 ? 0.0 : 0.5, seed + 2);
        if (seed % 5 == 0) killRandomNodes(*g, 0.15, seed + 3);
        Engine engine(seed + 4);
        std::vector<uint8_t> terrain(static_cast<std::size_t>(g->getNodeCount()));
        for (uint8_t& w : terrain)
            w = static_cast<uint8_t>(1 + uniformUpTo(engine, 8));
        const int n = g->getNodeCount();
        std::vector<std::pair<int, int>> queries = {{0, n - 1}, {n - 1, 0}};
        for (int k = 0; k < 3; ++k)
            queries.emplace_back(static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1))),
                                 static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1))));
        for (const auto& [s, t] : queries) {
            for (const int cost : {Steps, Length, Terrain}) {
                const double best = referenceCheapestCost(*g, s, t, cost, &terrain);
                for (const Case& c : cases) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + " " + std::to_string(s) + "->" + std::to_string(t) +
                                 " " + nameOf(c, cost));
                    SearchOptions choice{c.solver, c.heuristic, cost, c.weight, &terrain};
                    SearchRecorder recorder(false);
                    const auto path = solveWith(choice, g, positionOf(*g, s), positionOf(*g, t), kWidth, &recorder);
                    // The recorder never changes the answer, and counting alone
                    // gives the figures of the events kept.
                    EXPECT_EQ(path, solveWith(choice, g, positionOf(*g, s), positionOf(*g, t), kWidth));
                    SearchRecorder events;
                    EXPECT_EQ(path, solveWith(choice, g, positionOf(*g, s), positionOf(*g, t), kWidth, &events));
                    EXPECT_EQ(recorder.expandedCount(), events.expandedCount());
                    EXPECT_EQ(recorder.largestFrontier(), events.largestFrontier());
                    EXPECT_EQ(recorder.stoppedInALoop(), events.stoppedInALoop());
                    EXPECT_EQ(events.expandedCount(),
                              std::count_if(events.events().begin(), events.events().end(),
                                            [](const SearchEvent& e) { return e.kind == SearchEvent::Expand; }));
                    if (best < 0) {
                        EXPECT_TRUE(path.empty());
                        continue;
                    }
                    if (c.solver == 8 && path.empty()) {
                        EXPECT_TRUE(recorder.stoppedInALoop());  // the only way it gives up
                        continue;
                    }
                    ASSERT_FALSE(path.empty());
                    ASSERT_FALSE(walkOf(*g, path, s, t).empty()) << "not a path of the maze";
                    const double got = pathCost(*g, path, positionOf(*g, s), cost, &terrain, kWidth);
                    const double eps = 1e-9 * (1.0 + best);
                    EXPECT_GE(got, best - eps);
                    const int promise = promiseOf(c, cost);
                    if (promise == 1) {
                        EXPECT_NEAR(got, best, eps);
                        ++optimalChecks;
                    } else if (promise == 2) {
                        EXPECT_LE(got, c.weight * best + eps);
                        ++boundedChecks;
                    }
                }
            }
        }
    }
    EXPECT_GT(optimalChecks, 1000);
    EXPECT_GT(boundedChecks, 100);
}

// Every search of the catalogue, with every heuristic it takes, under every
// cost, returns its path from the start node to the node on the end point,
// with or without a recorder: on mazes with loops, dead cells and jitter, the
// start point off its node, both ways round.
TEST(SearchCost, EveryCatalogueSearchReturnsItsPathFromTheStart) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const int layout = static_cast<int>(seed % 3);
        auto g = createGridGraph(layout, 9, 9, seed % 2 == 0, 20, seed);
        generateKruskalModifiedMaze(g, 0.5f, 0.4f, seed);
        if (seed % 3 == 0) killRandomNodes(*g, 0.1, seed);
        const std::vector<uint8_t> terrain = terrainWeights(*g, 20, seed);
        const int n = g->getNodeCount();
        for (const auto& [s, t] : {std::pair{0, n - 1}, std::pair{n - 1, 0}, std::pair{n / 3, 2 * n / 3}}) {
            // A few pixels off the start node, nearer it than any other.
            const Point from{positionOf(*g, s).x + 3, positionOf(*g, s).y - 2};
            const Point to = positionOf(*g, t);
            for (const CatalogueEntry& solver : solverChoices().entries) {
                std::vector<int> heuristics = {-1};
                if (solver.takesHeuristic) {
                    heuristics.clear();
                    for (const CatalogueEntry& h : heuristicChoices().entries)
                        heuristics.push_back(h.value);
                }
                for (const int h : heuristics)
                    for (const CatalogueEntry& cost : costChoices().entries)
                        for (const double weight : {1.0, solver.value == AStar ? 2.0 : 1.0}) {
                            SCOPED_TRACE(std::string(solver.word) + " heuristic " + std::to_string(h) + " cost " +
                                         cost.word + " weight " + std::to_string(weight) + " seed " +
                                         std::to_string(seed) + " " + std::to_string(s) + "->" + std::to_string(t));
                            const SearchOptions choice{solver.value, h, cost.value, weight, &terrain};
                            SearchRecorder recorder;
                            const auto path = solveWith(choice, g, from, to, kWidth, &recorder);
                            EXPECT_EQ(path, solveWith(choice, g, from, to, kWidth));
                            if (path.empty()) {
                                EXPECT_TRUE(!g->node(s).isAlive() || !g->node(t).isAlive() ||
                                            referenceCheapestCost(*g, s, t, Steps, nullptr) < 0 ||
                                            recorder.stoppedInALoop());
                                continue;
                            }
                            EXPECT_FALSE(walkOf(*g, path, s, t).empty()) << "not a path from the start to the end";
                        }
            }
        }
    }
}

// Five nodes: the start s, the end t, a short-looking corridor s - m - t and a
// cheaper one of more nodes s - a - b - t.
struct Detour {
    std::shared_ptr<Graph> graph = std::make_shared<Graph>(1, 5);
    std::vector<uint8_t> terrain;
    Detour(const std::vector<uint8_t>& weights) : terrain(weights) {
        const int xy[5][2] = {{10, 30}, {30, 10}, {50, 10}, {70, 30}, {40, 50}};  // s a b t m
        for (int i = 0; i < 5; ++i)
            graph->addNode(i, xy[i][0], xy[i][1]);
        graph->addEdge(0, 1);
        graph->addEdge(1, 2);
        graph->addEdge(2, 3);
        graph->addEdge(0, 4);
        graph->addEdge(4, 3);
    }
};

TEST(SearchCost, BidirectionalSearchesCostExactlyTheLeast) {
    struct Row {
        const char* what;
        std::vector<uint8_t> weights;  // s a b t m
        std::vector<int> path;         // expected, from s
    };
    const std::vector<Row> rows = {
        // Both sides reach m first (forward at 5, backward at 1), but m's
        // way costs 6 and a - b's 5: the first meeting point is not on the
        // best path.
        {"first meeting off the best path", {1, 2, 2, 1, 5}, {0, 1, 2, 3}},
        // The forward side holds a, the backward side b, and the best path
        // joins them through the corridor between: they meet mid-corridor.
        {"meeting in the middle of a corridor", {1, 1, 1, 1, 9}, {0, 1, 2, 3}},
        {"the short way", {1, 5, 5, 1, 2}, {0, 4, 3}},
    };
    for (const Row& row : rows) {
        const Detour d(row.weights);
        const Point s = positionOf(*d.graph, 0), t = positionOf(*d.graph, 3);
        const double best = referenceCheapestCost(*d.graph, 0, 3, Terrain, &d.terrain);
        for (const auto& [solver, heuristic] : {std::pair{1, -1}, {5, -1}, {6, 1}, {6, 4}}) {
            SCOPED_TRACE(std::string(row.what) + " solver " + std::to_string(solver));
            const SearchOptions choice{solver, heuristic, Terrain, 1.0, &d.terrain};
            const auto path = solveWith(choice, d.graph, s, t, kWidth);
            EXPECT_EQ(walkOf(*d.graph, path, 0, 3), row.path);
            EXPECT_DOUBLE_EQ(pathCost(*d.graph, path, s, Terrain, &d.terrain, kWidth), best);
        }
    }
    // Unit steps: the two sides' first layers meet on the corridor a - b.
    const Detour d({1, 1, 1, 1, 1});
    d.graph->removeEdge(0, 4);
    const auto path = solveWith(SearchOptions{4, -1, Steps, 1.0, nullptr}, d.graph, positionOf(*d.graph, 0),
                                positionOf(*d.graph, 3), kWidth);
    EXPECT_EQ(walkOf(*d.graph, path, 0, 3), (std::vector<int>{0, 1, 2, 3}));
}

// Dijkstra under Length waits in buckets a pixel wide, which only holds while
// no corridor is shorter than a pixel: two nodes on one spot make it give way
// to the heap, and so does a corridor longer than the largest ring of buckets.
// In the first row the end t (node 1) shares its spot with q (node 3, so the
// end point names t); by way of y, t looks as cheap as q (both in the bucket
// of 100 pixels) and, pushed last, would come off first.
TEST(SearchCost, LengthBucketsGiveWayToTheHeapWhereTheyCannotHold) {
    struct Row {
        const char* what;
        std::vector<std::array<int, 2>> xy;  // s is node 0, t node 1
        std::vector<std::pair<int, int>> corridors;
    };
    const std::vector<Row> rows = {
        {"two nodes on one spot", {{0, 0}, {100, 0}, {50, 1}, {100, 0}}, {{0, 3}, {0, 2}, {2, 1}, {3, 1}}},
        {"a corridor dearer than the first ring", {{0, 0}, {5000, 20}, {10, 0}, {5000, 0}}, {{0, 2}, {2, 3}, {3, 1}}},
        {"a corridor dearer than any ring", {{0, 0}, {0, 30}, {10, 0}, {2000000, 0}}, {{0, 2}, {2, 3}, {3, 1}}},
    };
    constexpr int kFar = 1 << 22;
    for (const Row& row : rows) {
        const int n = static_cast<int>(row.xy.size());
        auto g = std::make_shared<Graph>(1, n);
        for (int i = 0; i < n; ++i)
            g->addNode(i, row.xy[static_cast<std::size_t>(i)][0], row.xy[static_cast<std::size_t>(i)][1]);
        for (const auto& [a, b] : row.corridors)
            g->addEdge(a, b);
        const double best = referenceCheapestCost(*g, 0, 1, Length, nullptr);
        for (const int solver : {1, 5}) {
            SCOPED_TRACE(std::string(row.what) + " solver " + std::to_string(solver));
            const SearchOptions choice{solver, -1, Length, 1.0, nullptr};
            SearchRecorder recorder;
            const Point s = positionOf(*g, 0), t = positionOf(*g, 1);
            const auto path = solveWith(choice, g, s, t, kFar, &recorder);
            ASSERT_FALSE(walkOf(*g, path, 0, 1).empty());
            EXPECT_DOUBLE_EQ(pathCost(*g, path, s, Length, nullptr, kFar), best);
            EXPECT_EQ(path, solveWith(choice, g, s, t, kFar));
            // What the buckets did before giving way is not in the record.
            std::vector<int> expansions(static_cast<std::size_t>(n), 0);
            for (const SearchEvent& e : recorder.events()) {
                if (e.kind == SearchEvent::Expand) {
                    EXPECT_EQ(++expansions[static_cast<std::size_t>(e.node)], 1);
                }
            }
        }
    }
}

// Nodes far apart, as a text maze may place them: the heuristics in whole
// units of Terrain and Steps (A* and bidirectional A* on levels) do not
// overflow, and every optimal search still costs the least.
TEST(SearchCost, FarApartNodesKeepTheOptimalSearchesRight) {
    constexpr int kFar = 2000000000;
    auto g = std::make_shared<Graph>(1, 4);
    const int xy[4][2] = {{0, 0}, {kFar, kFar}, {kFar, 0}, {0, kFar}};  // s t a b
    for (int i = 0; i < 4; ++i)
        g->addNode(i, xy[i][0], xy[i][1]);
    g->addEdge(0, 2);
    g->addEdge(2, 1);
    g->addEdge(0, 3);
    g->addEdge(3, 1);
    const std::vector<uint8_t> terrain = {1, 1, 9, 2};
    for (const int cost : {Steps, Length, Terrain}) {
        const double best = referenceCheapestCost(*g, 0, 1, cost, &terrain);
        for (const auto& [solver, heuristic] : {std::pair{1, -1}, {2, 1}, {2, 4}, {5, -1}, {6, 1}, {6, 4}}) {
            SCOPED_TRACE("cost " + std::to_string(cost) + " solver " + std::to_string(solver));
            const SearchOptions choice{solver, heuristic, cost, 1.0, &terrain};
            const auto path = solveWith(choice, g, positionOf(*g, 0), positionOf(*g, 1), 1 << 30);
            ASSERT_FALSE(walkOf(*g, path, 0, 1).empty());
            if (solver == 2 && !heuristicIsAdmissible(heuristic, cost)) continue;
            EXPECT_DOUBLE_EQ(pathCost(*g, path, positionOf(*g, 0), cost, &terrain, 1 << 30), best);
        }
    }
}

TEST(SearchCost, BidirectionalBreadthFirstExpandsBothEndsAndFindsFewestSteps) {
    // An open grid, two points on its middle row: breadth-first search
    // spreads a diamond out to the far point, the two sides one half as
    // wide each, about half the nodes between them.
    auto g = createGridGraph(0, 41, 41, false, 10, 1);
    const Point s = positionOf(*g, 20 * 41 + 10), t = positionOf(*g, 20 * 41 + 30);
    SearchRecorder one(false), both(false);
    const auto bfs = solveWith(SearchOptions{0, -1, Steps, 1.0, nullptr}, g, s, t, kWidth, &one);
    const auto bi = solveWith(SearchOptions{4, -1, Steps, 1.0, nullptr}, g, s, t, kWidth, &both);
    EXPECT_EQ(bi.size(), bfs.size());
    EXPECT_LT(both.expandedCount() * 10, one.expandedCount() * 8);
}

TEST(SearchCost, WallFollowerReachesTheEndOfEveryPerfectMazeWithinTwiceTheCorridors) {
    for (int layout = 0; layout < 3; ++layout)
        for (const bool nonGrid : {false, true})
            for (uint32_t seed = 1; seed <= 8; ++seed) {
                SCOPED_TRACE("layout " + std::to_string(layout) + " seed " + std::to_string(seed));
                auto g = createGridGraph(layout, 12, 12, nonGrid, 10, seed);
                generateDepthFirstSearchMaze(g, seed);
                const int n = g->getNodeCount();
                SearchRecorder recorder(false);
                const auto path = solveWith(SearchOptions{8, -1, Steps, 1.0, nullptr}, g, positionOf(*g, 0),
                                            positionOf(*g, n - 1), kWidth, &recorder);
                ASSERT_FALSE(walkOf(*g, path, 0, n - 1).empty());
                EXPECT_LE(static_cast<int>(path.size()) - 1, 2 * g->edgeCount());
                EXPECT_FALSE(recorder.stoppedInALoop());
            }
}

TEST(SearchCost, WallFollowerRoundAnIslandStopsWithNoPath) {
    // A ring of four corridors with the start at its bottom-right corner and
    // the end one corridor away outside it. The left hand starts on the
    // inside of the ring and never leaves it; breadth-first search walks one
    // corridor.
    auto g = std::make_shared<Graph>(1, 5);
    const int xy[5][2] = {{20, 20}, {20, 10}, {10, 10}, {10, 20}, {30, 30}};  // s b a c t
    for (int i = 0; i < 5; ++i)
        g->addNode(i, xy[i][0], xy[i][1]);
    g->addEdge(0, 1);
    g->addEdge(1, 2);
    g->addEdge(2, 3);
    g->addEdge(3, 0);
    g->addEdge(0, 4);
    const Point s = positionOf(*g, 0), t = positionOf(*g, 4);
    SearchRecorder recorder;
    EXPECT_TRUE(solveWith(SearchOptions{8, -1, Steps, 1.0, nullptr}, g, s, t, kWidth, &recorder).empty());
    EXPECT_TRUE(recorder.stoppedInALoop());
    // Once round the ring: four steps, each corridor walked once.
    EXPECT_EQ(recorder.expandedCount(), 1 + 4);
    EXPECT_EQ(solveBreadthFirstSearch(g, s, t, kWidth).size(), 2u);
    const SearchStatistics st = measureSearch(g, SearchOptions{8, -1, Steps, 1.0, nullptr}, s, t, kWidth);
    EXPECT_FALSE(st.solvable);
    EXPECT_TRUE(st.stoppedInLoop);
}

TEST(SearchCost, GivenNoRecorderTodaysSearchesRunAsBefore) {
    // With cost Steps and weight 1 the three searches of unit steps are the
    // ones they always were, path for path.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        auto g = createGridGraph(static_cast<int>(seed % 3), 15, 15, seed % 2 == 1, 10, seed);
        const auto full = g->clone();
        carveRandomSpanningTree(*g, seed);
        addRandomEdges(*g, *full, 0.3, seed);
        const Point s = positionOf(*g, 0), t = positionOf(*g, g->getNodeCount() - 1);
        EXPECT_EQ(solveWith(SearchOptions{0, -1, Length, 3.0, nullptr}, g, s, t, kWidth),
                  solveBreadthFirstSearch(g, s, t, kWidth));
        EXPECT_EQ(solveWith(SearchOptions{1, -1, Steps, 1.0, nullptr}, g, s, t, kWidth),
                  solveDijkstra(g, s, t, kWidth));
        for (int h = 0; h < 3; ++h)
            EXPECT_EQ(solveWith(SearchOptions{2, h, Steps, 1.0, nullptr}, g, s, t, kWidth),
                      solveAStar(g, s, t, h, kWidth));
    }
}

TEST(SearchCost, TerrainIsASmoothFieldOfOneToNineFixedByTheSeed) {
    for (const int layout : {0, 1, 2})
        for (const bool jitter : {false, true}) {
            SCOPED_TRACE("layout " + std::to_string(layout) + (jitter ? " jittered" : ""));
            const auto g = createGridGraph(layout, 60, 70, jitter, 10, 5);
            const auto a = terrainWeights(*g, 10, 42);
            EXPECT_EQ(a, terrainWeights(*g, 10, 42));
            EXPECT_NE(a, terrainWeights(*g, 10, 43));
            ASSERT_EQ(a.size(), 60u * 70u);
            int low = 0, high = 0;
            for (int k = 0; k < g->getNodeCount(); ++k) {
                const int w = a[static_cast<std::size_t>(k)];
                ASSERT_GE(w, 1);
                ASSERT_LE(w, 9);
                low += w == 1;
                high += w == 9;
                // Smooth: along each axis the field climbs at most 1.5 / 8 of
                // its range per grid unit (smoothstep's steepest slope over the
                // lattice spacing), 9 / 0.6 weights per range once stretched.
                // So a one-unit step changes the weight by 3 at most.
                for (const int n : g->neighbors(k)) {
                    const double units = (std::abs(g->node(k).getX() - g->node(n).getX()) +
                                          std::abs(g->node(k).getY() - g->node(n).getY())) /
                                         10.0;
                    EXPECT_LE(std::abs(w - a[static_cast<std::size_t>(n)]), std::ceil(units * 1.5 / 8 * 15.0 - 1e-9));
                }
            }
            EXPECT_GT(low, 0);
            EXPECT_GT(high, 0);
        }
    EXPECT_TRUE(terrainWeights(Graph(0, 5), 10, 1).empty());
}

// The field is sampled at positions, not slots: a smaller grid, a grid drawn
// at another grid size, and the same nodes numbered the other way round all
// give each position the weight it has in the large grid.
TEST(SearchCost, TerrainFollowsPositionsNotSlots) {
    const auto large = createGridGraph(0, 40, 40, false, 10, 1);
    const auto weights = terrainWeights(*large, 10, 7);
    const auto small = createGridGraph(0, 12, 17, false, 10, 1);
    const auto smallWeights = terrainWeights(*small, 10, 7);
    const auto coarse = createGridGraph(0, 12, 17, false, 25, 1);
    EXPECT_EQ(terrainWeights(*coarse, 25, 7), smallWeights);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(smallWeights[static_cast<std::size_t>(r * 17 + c)],
                      weights[static_cast<std::size_t>(r * 40 + c)]);

    const int n = large->getNodeCount();
    Graph reversed(1, n);
    for (int k = 0; k < n; ++k)
        reversed.addNode(k, large->node(n - 1 - k).getX(), large->node(n - 1 - k).getY());
    const auto back = terrainWeights(reversed, 10, 7);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(back[static_cast<std::size_t>(k)], weights[static_cast<std::size_t>(n - 1 - k)]);

    // An empty slot gets weight 1 and takes no part.
    Graph sparse(1, 3);
    sparse.addNode(2, 80, 80);
    const auto few = terrainWeights(sparse, 10, 7);
    ASSERT_EQ(few.size(), 3u);
    EXPECT_EQ(few[0], 1);
    EXPECT_EQ(few[2], weights[static_cast<std::size_t>(7 * 40 + 7)]);
}

TEST(SearchCost, CompareMarksTheCheapestRows) {
    auto g = createGridGraph(2, 16, 16, true, 10, 7);
    const auto full = g->clone();
    carveRandomSpanningTree(*g, 7);
    addRandomEdges(*g, *full, 0.6, 7);
    const Point s = positionOf(*g, 0), t = positionOf(*g, g->getNodeCount() - 1);
    const auto rows = compareAllSearches(g, s, t, kWidth, Length, nullptr, 2.0);
    ASSERT_EQ(rows.size(), 14u);
    const std::vector<bool> marks = cheapestRows(rows);
    const double best = referenceCheapestCost(*g, 0, g->getNodeCount() - 1, Length, nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(marks[i], std::abs(rows[i].stats.cost - best) < 1e-9) << "row " << i;
        if (rows[i].search.solver == Dijkstra || rows[i].search.solver == BidirectionalDijkstra) {
            EXPECT_TRUE(marks[i]);
        }
    }
    EXPECT_DOUBLE_EQ(rows.back().weight, 2.0);
    // With cost Steps the first five rows are today's Compare, figure for figure.
    const auto steps = compareAllSearches(g, s, t, kWidth, Steps, nullptr);
    const auto today = compareSearches(g, s, t, kWidth);
    for (std::size_t i = 0; i < today.size(); ++i) {
        EXPECT_EQ(steps[i].search.solver, today[i].search.solver);
        EXPECT_EQ(steps[i].search.heuristic, today[i].search.heuristic);
        EXPECT_EQ(steps[i].stats.steps, today[i].stats.steps);
        EXPECT_EQ(steps[i].stats.expanded, today[i].stats.expanded);
        EXPECT_EQ(steps[i].stats.cost, today[i].stats.steps);
    }
}

}  // namespace
