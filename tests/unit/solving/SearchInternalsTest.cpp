// The pieces the searches under a cost are built from, each against the
// plain computation it replaces: the four-ary keyed heap and the sorted
// buckets that stand in for it against a sort, the
// longest corridor and the weight ranges against a loop over every corridor
// with a square root, the longest corridor kept for Compare's rows against
// one worked out per search, and the neighbour walks on lists that name a node twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "graph/GridBuilders.h"
#include "maze/SearchComparison.h"
#include "reference/CostReference.h"
#include "reference/SearchFixtures.h"
#include "solving/CostSearches.h"
#include "solving/OpenLists.h"
#include "solving/Search.h"
#include "solving/StepCosts.h"

using namespace search_internal;

namespace {

constexpr int kWidth = 1280;

TEST(SearchInternals, KeyedHeapTakesEntriesInKeyThenInsertionOrder) {
    using Heap = KeyedHeap<double>;
    Heap heap;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine engine(seed);
        heap.clear();  // reused across rounds, as the searches reuse theirs
        std::vector<Heap::Entry> waiting;
        std::vector<int> taken, expected;
        uint64_t seq = 1;
        const int rounds = 50 + static_cast<int>(uniformUpTo(engine, 400));
        for (int k = 0; k < rounds; ++k) {
            // Few distinct keys, so that ties on the key are common.
            const int pushes = static_cast<int>(uniformUpTo(engine, 4));
            for (int p = 0; p < pushes; ++p) {
                const Heap::Entry e{static_cast<double>(uniformUpTo(engine, 12)) * 0.5, seq, static_cast<int32_t>(seq)};
                ++seq;
                heap.push(e);
                waiting.push_back(e);
            }
            if (uniformUpTo(engine, 3) != 0 && !heap.empty()) {
                ASSERT_EQ(heap.size(), waiting.size());
                const auto least = std::min_element(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
                    return std::tie(a.key, a.seq) < std::tie(b.key, b.seq);
                });
                expected.push_back(least->node);
                waiting.erase(least);
                EXPECT_EQ(heap.top().node, expected.back());
                taken.push_back(heap.pop().node);
            }
        }
        EXPECT_EQ(taken, expected);
    }
}

// The best-first searches' open list on its sorted buckets, against a sort,
// under the traffic a search makes: keys mostly at or above the last taken,
// some below it (a weight or an inconsistent heuristic), ties, an entry
// pushed again with a lower key and its old insertion number (a cost that
// drops while open), keys far past the ring (it grows, or hands everything
// to the heap) and keys that are no finite number. Widths from none (the
// heap from the start) to a hundredth.
TEST(SearchInternals, KeyedOpenListTakesEntriesInKeyThenInsertionOrderOnBucketsAndHeap) {
    using Entry = SortedBuckets::Entry;
    KeyedOpen open;
    int handedOver = 0;
    for (const bool whole : {false, true})
        for (const double width : {0.0, 0.01, 0.3, 4.0})
            for (uint32_t seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE("width " + std::to_string(width) + " seed " + std::to_string(seed) +
                             (whole ? " whole keys first" : ""));
                Engine engine(seed);
                open.reset(1.0, width, whole);  // reused across rounds, as the searches reuse theirs
                std::vector<Entry> waiting;
                std::vector<int> taken, expected;
                uint64_t seq = 1;
                int32_t node = 0;
                double last = 1.0;
                auto push = [&](const Entry& e) {
                    open.push(e);
                    waiting.push_back(e);
                };
                push({1.0, seq++, node++});
                const int rounds = 50 + static_cast<int>(uniformUpTo(engine, 600));
                for (int k = 0; k < rounds; ++k) {
                    const int pushes = static_cast<int>(uniformUpTo(engine, 4));
                    for (int p = 0; p < pushes; ++p) {
                        const uint32_t kind = uniformUpTo(engine, 40);
                        // Ties are common; whole keys (unit steps) mostly a step or two on.
                        double key = last + static_cast<double>(uniformUpTo(engine, 12)) * 0.25;
                        if (whole && seed % 4 != 0)
                            key = std::floor(last) + static_cast<double>(uniformUpTo(engine, 3));
                        if (kind == 0) key = last - static_cast<double>(uniformUpTo(engine, 5));
                        if (kind == 1 && seed % 3 == 0) key = last + 1e7;
                        if (kind == 5) key = last + 30.0;  // past the first ring at a width of 0.01
                        if (kind == 2 && seed % 5 == 0) key = std::numeric_limits<double>::infinity();
                        if (kind == 3 && seed % 7 == 0) key = -std::numeric_limits<double>::infinity();
                        if (kind == 4 && !waiting.empty()) {
                            // A waiting entry's cost drops: again, lower, same number.
                            const Entry& old = waiting[uniformUpTo(engine, static_cast<uint32_t>(waiting.size() - 1))];
                            if (std::isfinite(old.key)) {
                                // A key of its own: no two entries share key and number.
                                double lower = old.key - 0.125 - node * 1e-6;
                                if (whole && seed % 4 != 0) {
                                    lower = std::floor(old.key) - 1.0 - static_cast<double>(uniformUpTo(engine, 1));
                                    const bool used = std::any_of(waiting.begin(), waiting.end(), [&](const Entry& w) {
                                        return w.key == lower && w.seq == old.seq;
                                    });
                                    if (used) continue;
                                }
                                push({lower, old.seq, node});
                                ++node;
                                continue;
                            }
                        }
                        push({key, seq++, node++});
                    }
                    if (uniformUpTo(engine, 3) != 0 && !open.empty()) {
                        const auto least =
                            std::min_element(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
                                return std::tie(a.key, a.seq) < std::tie(b.key, b.seq);
                            });
                        expected.push_back(least->node);
                        if (std::isfinite(least->key)) last = least->key;
                        waiting.erase(least);
                        ASSERT_EQ(open.top().node, expected.back());
                        taken.push_back(open.pop().node);
                    }
                }
                // Every other round leaves entries waiting, as a search that
                // reaches its goal does; the next round must not see them.
                while (seed % 2 == 1 && !waiting.empty()) {
                    const auto least = std::min_element(
                        waiting.begin(), waiting.end(),
                        [](const auto& a, const auto& b) { return std::tie(a.key, a.seq) < std::tie(b.key, b.seq); });
                    expected.push_back(least->node);
                    waiting.erase(least);
                    ASSERT_FALSE(open.empty());
                    taken.push_back(open.pop().node);
                }
                EXPECT_EQ(open.empty(), waiting.empty());
                EXPECT_EQ(taken, expected);
                handedOver += width > 0.0 && open.usesHeap();
            }
    EXPECT_GT(handedOver, 0);  // the hand-over to the heap was taken too

    // Keys that keep dropping below all the others (a heuristic in pixels over
    // unit steps) would make the lowest bucket an insertion sort: the heap
    // takes over, in the same order.
    open.reset(1000.0, 1.0);
    for (int k = 0; k < 300; ++k)
        open.push({1000.0 - k * 0.5, static_cast<uint64_t>(k + 1), k});
    EXPECT_TRUE(open.usesHeap());
    for (int k = 299; k >= 0; --k)
        EXPECT_EQ(open.pop().node, k);
    EXPECT_TRUE(open.empty());
}

// Every corridor's length with a square root, the longest kept.
double literalLongestCorridor(const Graph& g) {
    double most = 0.0;
    for (int i = 0; i < g.getNodeCount(); ++i) {
        if (!g.hasNode(i)) continue;
        for (const int j : g.neighbors(i)) {
            if (j < i) continue;
            const double dx = static_cast<double>(g.node(i).getX()) - g.node(j).getX();
            const double dy = static_cast<double>(g.node(i).getY()) - g.node(j).getY();
            most = std::max(most, std::sqrt(dx * dx + dy * dy));
        }
    }
    return most;
}

TEST(SearchInternals, LongestCorridorMatchesEveryCorridorMeasured) {
    for (int layout = 0; layout < 3; ++layout)
        for (const bool jittered : {false, true})
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE("layout " + std::to_string(layout) + " seed " + std::to_string(seed));
                auto g = createGridGraph(layout, 9, 11, jittered, 10, seed);
                const auto full = g->clone();
                carveRandomSpanningTree(*g, seed);
                addRandomEdges(*g, *full, 0.4, seed);
                if (seed % 2 == 0) killRandomNodes(*g, 0.2, seed);
                for (const Graph* graph : {g.get(), full.get()}) {  // full lists: up to eight
                    EXPECT_EQ(scanLongestCorridor(*graph), literalLongestCorridor(*graph));
                }
            }
    // Node slots with no node, a single corridor, and no corridor at all.
    Graph sparse(3, 3);
    sparse.addNode(2, 10, 10);
    sparse.addNode(7, 13, 14);
    EXPECT_EQ(scanLongestCorridor(sparse), 0.0);
    sparse.addEdge(2, 7);
    EXPECT_EQ(scanLongestCorridor(sparse), 5.0);
    // Nodes four billion pixels apart: no square overflows, and both passes
    // agree with the one above.
    Graph far(1, 4);
    const int32_t big = 2000000000;
    far.addNode(0, -big, 0);
    far.addNode(1, big - 1, 0);
    far.addNode(2, -big, 7);
    far.addNode(3, big - 1, 8);
    far.addEdge(0, 1);
    far.addEdge(2, 3);
    EXPECT_EQ(scanLongestCorridor(far), literalLongestCorridor(far));
    EXPECT_NEAR(literalLongestCorridor(far), 2.0 * big, 2.0);
}

// Each node's potential floor(factor * (h to `to` - h from `from`) / 2),
// worked out on the spot through the heuristic chosen at run time, in 64 bits.
std::vector<int64_t> literalPotentials(const Graph& g, int heuristic, const Point& from, const Point& to,
                                       double factor) {
    std::vector<int64_t> out;
    for (int i = 0; i < g.getNodeCount(); ++i) {
        const int x = g.node(i).getX(), y = g.node(i).getY();
        const double difference =
            rawHeuristic(heuristic, false, x, y, to.x, to.y) - rawHeuristic(heuristic, false, x, y, from.x, from.y);
        out.push_back(static_cast<int64_t>(std::floor(factor * difference / 2)));
    }
    return out;
}

bool fitIn32Bits(const std::vector<int64_t>& values) {
    return std::all_of(values.begin(), values.end(), [](int64_t v) {
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    });
}

// Bidirectional A* takes its potentials from a table filled up front: the
// very numbers it would work out node by node, for every heuristic and
// factor; and where one does not fit in the table, it says so.
TEST(SearchInternals, PotentialsUpFrontAreTheOnesWorkedOutOnTheSpot) {
    std::vector<std::shared_ptr<Graph>> graphs;
    for (int layout = 0; layout < 3; ++layout) {
        auto g = createGridGraph(layout, 9, 13, true, 10, 5 + static_cast<uint32_t>(layout));
        carveRandomSpanningTree(*g, 7);
        if (layout == 1) killRandomNodes(*g, 0.2, 7);
        graphs.push_back(g);
    }
    // Empty slots, and nodes four billion pixels apart.
    auto sparse = std::make_shared<Graph>(3, 3);
    sparse->addNode(2, 10, 10);
    sparse->addNode(7, 13, 14);
    sparse->addEdge(2, 7);
    graphs.push_back(sparse);
    auto far = std::make_shared<Graph>(1, 5);
    const int32_t big = 2000000000;
    for (int k = 0; k < 5; ++k)
        far->addNode(k, k % 2 == 0 ? -big + k : big - k, 3 * k);
    for (int k = 0; k + 1 < 5; ++k)
        far->addEdge(k, k + 1);
    graphs.push_back(far);

    int outside = 0;
    for (std::size_t gi = 0; gi < graphs.size(); ++gi) {
        const Graph& g = *graphs[gi];
        const int n = g.getNodeCount();
        const double longest = literalLongestCorridor(g);
        const Point from{g.node(n - 1).getX(), g.node(n - 1).getY()};
        const Point to{g.node(n / 3).getX() + 1, g.node(n / 3).getY() - 2};
        for (const double factor : {1.0 / longest, 3.0 / longest, 0.37, 4.0})
            for (int heuristic = -1; heuristic <= 5; ++heuristic) {
                SCOPED_TRACE("graph " + std::to_string(gi) + " heuristic " + std::to_string(heuristic) +
                             " factor " + std::to_string(factor));
                const std::vector<int64_t> expected = literalPotentials(g, heuristic, from, to, factor);
                const bool fits = fitIn32Bits(expected);
                outside += !fits;
                std::vector<int32_t> table(static_cast<std::size_t>(n), -1);
                EXPECT_EQ(heuristicPotentials(g, heuristic, from, to, factor, table.data()), fits);
                if (fits) {
                    EXPECT_EQ(std::vector<int64_t>(table.begin(), table.end()), expected);
                }
            }
    }
    EXPECT_GT(outside, 0);  // the far graph's at the larger factors
}

// The pass that fills the table guesses the longest corridor from the last
// search; a wrong guess is put right: a bidirectional A* after one on a maze
// of longer corridors opens and expands exactly what it does after one on
// its own maze, in the same order, and under a scope that knows the corridor.
TEST(SearchInternals, BidirectionalAStarDoesNotDependOnTheSearchBefore) {
    auto a = createGridGraph(0, 14, 14, true, 25, 3);
    auto b = createGridGraph(2, 15, 12, true, 10, 4);
    for (const auto& g : {a, b}) {
        const auto full = g->clone();
        carveRandomSpanningTree(*g, 9);
        addRandomEdges(*g, *full, 0.3, 9);
    }
    ASSERT_NE(literalLongestCorridor(*a), literalLongestCorridor(*b));
    auto run = [&](const std::shared_ptr<Graph>& g, int heuristic, int cost, const std::vector<uint8_t>* terrain) {
        SearchRecorder recorder;
        const int n = g->getNodeCount();
        const auto path = solveWith(SearchOptions{6, heuristic, cost, 1.0, terrain}, g, positionOf(*g, 0),
                                    positionOf(*g, n - 1), kWidth, &recorder);
        return std::pair{path, recorder.events()};
    };
    const std::vector<uint8_t> terrainA = terrainWeights(*a, 10, 3), terrainB = terrainWeights(*b, 10, 4);
    for (const int cost : {Steps, Terrain})
        for (const int heuristic : {1, 3}) {
            SCOPED_TRACE("cost " + std::to_string(cost) + " heuristic " + std::to_string(heuristic));
            run(b, heuristic, cost, &terrainB);
            const auto settled = run(b, heuristic, cost, &terrainB);  // guessed right
            EXPECT_FALSE(settled.first.empty());
            run(a, heuristic, cost, &terrainA);
            EXPECT_EQ(run(b, heuristic, cost, &terrainB), settled);  // guessed wrong
            SameGraphScope scope(*b);
            run(a, heuristic, cost, &terrainA);
            EXPECT_EQ(run(b, heuristic, cost, &terrainB), settled);  // measured in the scope
            EXPECT_EQ(run(b, heuristic, cost, &terrainB), settled);  // known to the scope
        }
}

TEST(SearchInternals, ALongestCorridorKeptForOneGraphServesOnlyThatGraph) {
    auto a = createGridGraph(0, 6, 6, true, 10, 3);
    auto b = createGridGraph(1, 6, 6, true, 20, 4);
    const double longestA = literalLongestCorridor(*a), longestB = literalLongestCorridor(*b);
    {
        SameGraphScope keepA(*a);
        EXPECT_EQ(longestCorridor(*a), longestA);
        EXPECT_EQ(longestCorridor(*b), longestB);
        {
            SameGraphScope keepB(*b);
            EXPECT_EQ(longestCorridor(*a), longestA);  // the outer scope still serves a
            EXPECT_EQ(longestCorridor(*b), longestB);
        }
        EXPECT_EQ(longestCorridor(*a), longestA);
    }
    // Gone with its scope: a graph changed afterwards is measured afresh.
    a->removeEdge(0, a->neighbors(0)[0]);
    b->addNode(0, -500, -500);
    b->addEdge(0, 1);
    EXPECT_EQ(longestCorridor(*b), literalLongestCorridor(*b));
    EXPECT_EQ(longestCorridor(*a), literalLongestCorridor(*a));
    EXPECT_GT(longestCorridor(*b), longestB);
}

TEST(SearchInternals, WeightRangesCountAZeroAsOne) {
    Graph g(1, 4);
    for (int i = 0; i < 4; ++i)
        g.addNode(i, 10 * i, 0);
    struct Row {
        std::vector<uint8_t> weights;
        std::pair<double, double> steps;  // cheapest and dearest step
        double smallest;                  // the weight heuristicScale divides by the longest corridor
    };
    const std::vector<Row> rows = {
        {{3, 7, 5, 4}, {3, 7}, 3},
        {{0, 7, 9, 4}, {1, 9}, 1},       // 0 counts 1
        {{12, 15, 11, 20}, {9, 20}, 9},  // the cheapest never above 9
        {{4, 6}, {1, 6}, 4},             // the nodes without a weight cost 1
        {{}, {1, 1}, 1},
    };
    g.addEdge(0, 1);  // a corridor of 10 px
    for (const Row& row : rows) {
        const StepCost step = makeStepCost(g, Terrain, &row.weights);
        EXPECT_EQ(stepRange(g, step), row.steps);
        EXPECT_DOUBLE_EQ(heuristicScale(g, Terrain, &row.weights, false), row.smallest / 10.0);
    }
}

TEST(SearchInternals, CompareRowsEqualTheSearchesRunOneByOne) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        auto g = createGridGraph(static_cast<int>(seed % 3), 14, 14, seed % 2 == 0, 10, seed);
        const auto full = g->clone();
        carveRandomSpanningTree(*g, seed);
        addRandomEdges(*g, *full, 0.5, seed);
        const std::vector<uint8_t> terrain = terrainWeights(*g, 10, seed);
        const Point s = positionOf(*g, 0), t = positionOf(*g, g->getNodeCount() - 1);
        for (const int cost : {Steps, Length, Terrain}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " cost " + std::to_string(cost));
            const auto rows = compareAllSearches(g, s, t, kWidth, cost, &terrain, 2.5);
            for (const CompareRow& row : rows) {
                const SearchStatistics one =
                    measureSearch(g, SearchOptions{row.search.solver, row.search.heuristic, cost, row.weight, &terrain},
                                  s, t, kWidth);
                EXPECT_EQ(row.stats.solvable, one.solvable);
                EXPECT_EQ(row.stats.steps, one.steps);
                EXPECT_EQ(row.stats.pixels, one.pixels);
                EXPECT_EQ(row.stats.expanded, one.expanded);
                EXPECT_EQ(row.stats.largestFrontier, one.largestFrontier);
                EXPECT_EQ(row.stats.cost, one.cost);
            }
        }
    }
}

TEST(SearchInternals, ANeighbourListNamingANodeTwiceChangesNoCost) {
    // s - a - t and s - b - t, with every corridor listed twice on both ends.
    auto g = std::make_shared<Graph>(1, 4);
    const int xy[4][2] = {{0, 0}, {30, 40}, {60, 0}, {30, -10}};  // s a t b
    for (int i = 0; i < 4; ++i)
        g->addNode(i, xy[i][0], xy[i][1]);
    for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {0, 3}, {3, 2}})
        for (int twice = 0; twice < 2; ++twice)
            g->addNewEdge(a, b);
    const std::vector<uint8_t> terrain = {1, 2, 1, 7};
    for (const int cost : {Steps, Length, Terrain})
        for (const auto& [solver, heuristic] : {std::pair{1, -1}, {2, 1}, {5, -1}, {6, 1}}) {
            SCOPED_TRACE("cost " + std::to_string(cost) + " solver " + std::to_string(solver));
            const auto path = solveWith(SearchOptions{solver, heuristic, cost, 1.0, &terrain}, g, positionOf(*g, 0),
                                        positionOf(*g, 2), kWidth);
            ASSERT_EQ(path.size(), 3u);
            EXPECT_DOUBLE_EQ(pathCost(*g, path, positionOf(*g, 0), cost, &terrain, kWidth),
                             referenceCheapestCost(*g, 0, 2, cost, &terrain));
        }
}

// The search from s to t as it runs, and again with the switch Only set
// (the general form the quick one stands in for): the same path, the same
// events in the same order.
template <typename Only>
void expectTheSameWith(const SearchOptions& choice, const std::shared_ptr<Graph>& g, int s, int t) {
    SearchRecorder quick, general;
    const auto path = solveWith(choice, g, positionOf(*g, s), positionOf(*g, t), kWidth, &quick);
    std::vector<Point> expected;
    {
        Only only;
        expected = solveWith(choice, g, positionOf(*g, s), positionOf(*g, t), kWidth, &general);
    }
    EXPECT_EQ(path, expected);
    EXPECT_EQ(quick.events(), general.events());
}

// Dijkstra under Terrain (a node's weight is paid on entering it) and under
// Length on a grid of one corridor length has quicker loops than the general
// one on levels; they must take the same steps in the same order and give
// way in the same cases. Every layout, with and without jitter, cycles, dead
// nodes, weights of 0 and too few weights, and grids of one length where a
// node moved deep inside (or onto its neighbour) makes the loop hand over.
TEST(SearchInternals, DijkstrasQuickLoopsMatchTheGeneralLevelsEventForEvent) {
    int compared = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const int layout = static_cast<int>(seed % 5);
        const int side = 6 + static_cast<int>(seed % 11);
        const bool jitter = seed % 4 == 1;
        auto g = createGridGraph(layout, side, side, jitter, 10, seed);
        const auto full = g->clone();
        carveRandomSpanningTree(*g, seed + 1);
        addRandomEdges(*g, *full, seed % 3 == 0 ? 0.0 : 0.4, seed + 2);
        if (seed % 6 == 0) killRandomNodes(*g, 0.1, seed + 3);
        const int n = g->getNodeCount();
        Engine engine(seed + 4);
        if (seed % 7 == 2) {
            // A node moved off the grid, or onto a neighbour, away from the start.
            const int k = n / 2 + static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n / 3)));
            const Node& moved = g->node(k);
            Point to{moved.getX() + 3, moved.getY() - 2};
            if (seed % 2 == 0 && !g->neighbors(k).empty()) to = positionOf(*g, g->neighbors(k)[0]);
            g->node(k) = Node(k, to.x, to.y);
        }
        std::vector<uint8_t> terrain(static_cast<std::size_t>(seed % 5 == 3 ? n / 2 : n));
        for (uint8_t& w : terrain)
            w = static_cast<uint8_t>(uniformUpTo(engine, 9));  // 0 counts 1
        const std::vector<std::pair<int, int>> queries = {
            {0, n - 1},
            {n - 1, 0},
            {static_cast<int>(uniformUpTo(engine, static_cast<uint32_t>(n - 1))), n / 2}};
        for (const auto& [s, t] : queries)
            for (const int cost : {Length, Terrain})
                for (const bool weighed : {true, false}) {
                    if (cost == Length && !weighed) continue;
                    SCOPED_TRACE("seed " + std::to_string(seed) + " " + std::to_string(s) + "->" +
                                 std::to_string(t) + " cost " + std::to_string(cost) + (weighed ? "" : " no weights"));
                    expectTheSameWith<GeneralLevelsOnly>(
                        SearchOptions{1, -1, cost, 1.0, weighed ? &terrain : nullptr}, g, s, t);
                    ++compared;
                }
    }
    EXPECT_EQ(compared, 40 * 3 * 3);
}

// The best-first searches on their sorted buckets against the same searches
// on the keyed heap alone: every heuristic, weights that let keys drop,
// greedy best-first, under every cost, on every layout with and without
// jitter, cycles and dead nodes.
TEST(SearchInternals, BestFirstSearchesOnBucketsMatchTheHeapEventForEvent) {
    const std::vector<std::tuple<int, int, double>> searches = {{2, 0, 1.0}, {2, 1, 1.0}, {2, 2, 1.0},
                                                                {2, 3, 1.0}, {2, 4, 1.0}, {2, 1, 2.5},
                                                                {2, 0, 5.0}, {3, 1, 1.0}, {3, 4, 1.0}};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const int layout = static_cast<int>(seed % 5);
        const int side = 8 + static_cast<int>(seed % 13);
        auto g = createGridGraph(layout, side, side, seed % 3 == 1, 10, seed);
        const auto full = g->clone();
        carveRandomSpanningTree(*g, seed + 1);
        addRandomEdges(*g, *full, seed % 4 == 0 ? 0.0 : 0.5, seed + 2);
        if (seed % 6 == 0) killRandomNodes(*g, 0.1, seed + 3);
        const int n = g->getNodeCount();
        const std::vector<uint8_t> terrain = terrainWeights(*g, 10, seed);
        for (const auto& [s, t] : {std::pair{0, n - 1}, {n - 1, n / 3}})
            for (const int cost : {Steps, Length, Terrain})
                for (const auto& [solver, heuristic, weight] : searches) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + " " + std::to_string(s) + "->" + std::to_string(t) +
                                 " cost " + std::to_string(cost) + " solver " + std::to_string(solver) + " h " +
                                 std::to_string(heuristic) + " w " + std::to_string(weight));
                    expectTheSameWith<KeyedHeapOnly>(SearchOptions{solver, heuristic, cost, weight, &terrain}, g, s,
                                                     t);
                }
    }
}

}  // namespace
