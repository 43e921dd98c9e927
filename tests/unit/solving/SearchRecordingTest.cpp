// Recorded searches: the same paths as the plain forms and the literal ones,
// expansion orders known by hand on small graphs, the breadth-first expanded
// set against distances computed here, and the replay of a search ending on
// its solution. Also the figures of the Compare table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "maze/Catalogue.h"
#include "maze/SearchComparison.h"
#include "reference/SearchFixtures.h"
#include "reference/SearchReference.h"
#include "solving/Search.h"
#include "solving/SearchReplay.h"

namespace {

// Passed to the plain, recorded, literal and measured searches alike, so that two results being
// compared cannot differ because of this argument.
constexpr int kWidth = 1280;

// solver 0 BFS, 1 Dijkstra, 2 A* with `heuristic`.
std::vector<Point> solve(const std::shared_ptr<Graph>& g, int solver, int heuristic, Point from, Point to) {
    // Any solver value other than 0 or 1 falls through to A*. The heuristic is not read for the
    // first two, which is why the tables pass -1 there.
    if (solver == 0) return solveBreadthFirstSearch(g, from, to, kWidth);
    if (solver == 1) return solveDijkstra(g, from, to, kWidth);
    return solveAStar(g, from, to, heuristic, kWidth);
}

// Same dispatch with the recording forms, chosen by the extra argument. The two overloads must map
// the numbers alike, otherwise the tests would compare the path of one algorithm with the
// recording of another.
std::vector<Point> solve(const std::shared_ptr<Graph>& g, int solver, int heuristic, Point from, Point to,
                         SearchRecorder& recorder) {
    if (solver == 0) return solveBreadthFirstSearch(g, from, to, kWidth, recorder);
    if (solver == 1) return solveDijkstra(g, from, to, kWidth, recorder);
    return solveAStar(g, from, to, heuristic, kWidth, recorder);
}

// Keeps the Expand events in recorded order and drops the rest. Nothing is merged, so a node
// expanded twice appears twice; the breadth-first test relies on this to detect repeats.
std::vector<int32_t> expansions(const SearchRecorder& r) {
    std::vector<int32_t> out;
    for (const SearchEvent& e : r.events())
        if (e.kind == SearchEvent::Expand) out.push_back(e.node);
    return out;
}

// Node i of a rows x cols block at x = 10 (col + 1), y = 10 (row + 1).
std::shared_ptr<Graph> handMade(int rows, int cols, const std::vector<std::pair<int, int>>& edges,
                                const std::vector<int>& dead = {}) {
    auto g = std::make_shared<Graph>(rows, cols);
    // Ids run row by row. With cols = 3, node 4 is column 1 of row 1 and lands at x = 20, y = 20,
    // so linked neighbours in the hand-made graphs are exactly 10 pixels apart.
    for (int i = 0; i < rows * cols; ++i)
        g->addNode(i, 10 * (i % cols + 1), 10 * (i / cols + 1));
    for (const auto& [a, b] : edges)
        g->addEdge(a, b);
    // Nodes are marked dead once the edges have been added, so a case can reuse the full edge
    // list, edges at the dead node included.
    for (const int d : dead)
        g->node(d).setAlive(false);
    return g;
}

// One search on a small graph with its expected outcome. The solver and heuristic numbers are
// those taken by solve().
struct HandCase {
    const char* name;
    std::shared_ptr<Graph> graph;
    int from;
    int to;
    int solver;
    int heuristic;
    // Node ids in the order they are expanded, the end included when it is reached.
    std::vector<int32_t> order;
    // Counts the start as well, so a search that expands nothing but its start still expects 1.
    int largestFrontier;
    int steps;  // -1: not solvable
};

// 0 - 1 - 2
// |       |
// 3 - 4 - 5
const std::vector<std::pair<int, int>> kRing = {{0, 1}, {1, 2}, {2, 5}, {0, 3}, {3, 4}, {4, 5}};

TEST(SearchRecording, HandMadeExpansionOrders) {
    // The ring breadth-first, by hand: 0 opens 1 and 3; 1 opens 2, leaving 3 and 2; 3 opens 4,
    // leaving 2 and 4; 2 opens 5, leaving 4 and 5; 4 finds nothing new; 5 is the end. At most two
    // nodes wait at once. With node 1 dead a single branch is left, so the frontier stays at 1 and
    // the route is 0, 3, 4, 5.
    const std::vector<HandCase> table = {
        {"line, breadth-first", handMade(1, 4, {{0, 1}, {1, 2}, {2, 3}}), 0, 3, 0, -1, {0, 1, 2, 3}, 1, 3},
        {"ring, breadth-first: ascending neighbours, level by level",
         handMade(2, 3, kRing),
         0,
         5,
         0,
         -1,
         {0, 1, 3, 2, 4, 5},
         2,
         3},
        {"ring, Dijkstra", handMade(2, 3, kRing), 0, 5, 1, -1, {0, 1, 3, 2, 4, 5}, 2, 3},
        // h in pixels (10 per step) outweighs the cost: A* runs straight at the end.
        {"ring, A* Manhattan", handMade(2, 3, kRing), 0, 5, 2, 0, {0, 1, 2, 5}, 2, 3},
        {"ring, A* Euclidean", handMade(2, 3, kRing), 0, 5, 2, 1, {0, 1, 2, 5}, 2, 3},
        // Cosine is 0 or 1 here: ties go to the earlier entry, as breadth-first.
        {"ring, A* cosine", handMade(2, 3, kRing), 0, 5, 2, 2, {0, 1, 3, 2, 4, 5}, 2, 3},
        {"ring with a dead cell", handMade(2, 3, kRing, {1}), 0, 5, 0, -1, {0, 3, 4, 5}, 1, 3},
        {"ring with a dead cell, A*", handMade(2, 3, kRing, {1}), 0, 5, 2, 0, {0, 3, 4, 5}, 1, 3},
        {"start on the end", handMade(2, 3, kRing), 4, 4, 0, -1, {4}, 1, 0},
        {"two parts, breadth-first", handMade(1, 4, {{0, 1}, {2, 3}}), 0, 3, 0, -1, {0, 1}, 1, -1},
        {"two parts, Dijkstra", handMade(1, 4, {{0, 1}, {2, 3}}), 0, 3, 1, -1, {0, 1}, 1, -1},
        {"two parts, A*", handMade(1, 4, {{0, 1}, {2, 3}}), 0, 3, 2, 0, {0, 1}, 1, -1},
    };
    for (const HandCase& c : table) {
        SCOPED_TRACE(c.name);
        // The searches take pixel positions, not node ids, so both ends are converted first.
        const Point from = positionOf(*c.graph, c.from), to = positionOf(*c.graph, c.to);
        SearchRecorder recorder;
        const std::vector<Point> path = solve(c.graph, c.solver, c.heuristic, from, to, recorder);
        EXPECT_EQ(expansions(recorder), c.order);
        EXPECT_EQ(recorder.expandedCount(), static_cast<int>(c.order.size()));
        EXPECT_EQ(recorder.largestFrontier(), c.largestFrontier);
        // A path holds both of its ends, so 3 steps means 4 points and a start on the end gives 1
        // point and 0 steps. An empty path gives -1, the table's mark for not solvable. The cast
        // comes before the subtraction because an unsigned 0 - 1 would wrap.
        EXPECT_EQ(static_cast<int>(path.size()) - 1, c.steps);
        // The same figures must come out of measureSearch. It reports 0 steps both for an
        // unsolvable case and for a start on the end, hence the max() below; the solvable flag
        // tells the two apart.
        const SearchStatistics st = measureSearch(c.graph, c.solver, c.heuristic, from, to, kWidth);
        EXPECT_EQ(st.solvable, c.steps >= 0);
        EXPECT_EQ(st.steps, std::max(c.steps, 0));
        EXPECT_DOUBLE_EQ(st.pixels, 10.0 * std::max(c.steps, 0));
        EXPECT_EQ(st.expanded, static_cast<int>(c.order.size()));
        EXPECT_EQ(st.largestFrontier, c.largestFrontier);
    }
}

// Mazes with and without loops and dead cells, on every layout.
std::vector<std::shared_ptr<Graph>> mazes() {
    std::vector<std::shared_ptr<Graph>> out;
    // Incremented before each graph, so the 30 graphs (3 layouts, 2 jitter settings, 5 graphs
    // each) are built from the distinct fixed seeds 501 to 530.
    uint32_t seed = 500;
    for (int layout = 0; layout < 3; ++layout) {
        for (const bool jitter : {false, true}) {
            for (const float cycles : {0.0f, 0.5f, 1.0f}) {
                auto g = createGridGraph(layout, 11, 11, jitter, 10, ++seed);
                out.push_back(generateKruskalModifiedMaze(g, 0.5f, cycles, seed));
            }
            auto d = createGridGraph(layout, 9, 9, jitter, 10, ++seed);
            out.push_back(generateDepthFirstSearchMaze(d, seed));
            // Not a carved maze: edges and nodes are removed at random, so parts can be cut off
            // and an end can itself be dead. This gives the tests their unsolvable searches.
            auto sparse = createGridGraph(layout, 10, 10, jitter, 10, ++seed);
            removeRandomEdges(*sparse, 0.3, seed);
            killRandomNodes(*sparse, 0.15, seed + 1);
            out.push_back(sparse);
        }
    }
    return out;
}

// Breadth-first distances in steps over live nodes; -1 when unreachable.
std::vector<int> distancesFrom(const Graph& g, int s) {
    // The distance doubles as the visited mark: a value of 0 or more means already queued. From
    // node 0 of the ring above the result is 0, 1, 2, 1, 2, 3. The start gets 0 without a check
    // that it is alive, so callers must rule out a dead one.
    std::vector<int> d(static_cast<std::size_t>(g.getNodeCount()), -1);
    std::vector<int> queue{s};
    d[static_cast<std::size_t>(s)] = 0;
    // The queue is read through an index and nothing is popped. An index stays valid when
    // push_back reallocates the vector, which an iterator would not.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int c = queue[head];
        for (const int k : g.neighbors(c)) {
            if (!g.node(k).isAlive() || d[static_cast<std::size_t>(k)] >= 0) continue;
            d[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(c)] + 1;
            queue.push_back(k);
        }
    }
    return d;
}

TEST(SearchRecording, RecordedFormsReturnThePlainAndLiteralPaths) {
    int checked = 0;
    for (const auto& g : mazes()) {
        const int n = g->getNodeCount();
        // Corner to corner both ways, then a pair from the interior of the numbering: with n = 100
        // these are 0 to 99, 99 to 0 and 33 to 66.
        for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, n - 1}, {n - 1, 0}, {n / 3, 2 * n / 3}}) {
            const Point from = positionOf(*g, a), to = positionOf(*g, b);
            for (int solver = 0; solver < 3; ++solver) {
                // Runs h = 0, 1, 2 for A* and a single pass with h = -1 for the other two, making
                // five searches for each pair of ends.
                for (int h = solver == 2 ? 0 : -1; h < (solver == 2 ? 3 : 0); ++h) {
                    SearchRecorder recorder;
                    const std::vector<Point> recorded = solve(g, solver, h, from, to, recorder);
                    ASSERT_EQ(recorded, solve(g, solver, h, from, to)) << "solver " << solver << " h " << h;
                    // The vectors are compared point by point, so direction matters: the literal
                    // Dijkstra and A* results go through startFirst, the breadth-first one is
                    // compared as returned.
                    const std::vector<Point> literal =
                        solver == 0   ? referenceSolveBreadthFirstSearch(g, from, to, kWidth)
                        : solver == 1 ? startFirst(referenceSolveDijkstra(g, from, to, kWidth))
                                      : startFirst(referenceSolveAStar(g, from, to, h, kWidth));
                    ASSERT_EQ(recorded, literal) << "solver " << solver << " h " << h;
                    // Every expansion follows its node's entry to the open list.
                    std::vector<int> opened(static_cast<std::size_t>(n), 0);
                    // A running balance for each node: Open adds one, any other event takes one
                    // away. Opening a node again is allowed, while open, expand, expand gives 1,
                    // 0, -1 and fails.
                    for (const SearchEvent& e : recorder.events()) {
                        auto& count = opened[static_cast<std::size_t>(e.node)];
                        count += e.kind == SearchEvent::Open ? 1 : -1;
                        ASSERT_GE(count, 0) << "node " << e.node << " expanded while not open";
                    }
                    ++checked;
                }
            }
        }
    }
    // 30 graphs, 3 pairs and 5 searches make 450. The bound guards against the loops silently
    // covering much less.
    EXPECT_GT(checked, 400);
}

TEST(SearchRecording, BreadthFirstExpandsTheNodesNearerThanTheGoalAndTies) {
    for (const auto& g : mazes()) {
        const int n = g->getNodeCount();
        for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, n - 1}, {n / 2, 0}, {n - 1, n / 4}}) {
            // distancesFrom would give a dead start distance 0 and spread from it, so its figures
            // would be no yardstick for the search.
            if (!g->node(a).isAlive()) continue;
            SearchRecorder recorder;
            const std::vector<Point> path =
                solveBreadthFirstSearch(g, positionOf(*g, a), positionOf(*g, b), kWidth, recorder);
            const std::vector<int> d = distancesFrom(*g, a);
            const std::vector<int32_t> order = expansions(recorder);
            // The sorted copy serves the duplicate check and the binary searches below; the
            // original order is kept for the level checks.
            std::vector<int32_t> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a node expanded twice";
            // Also -1 when the goal is dead, since distancesFrom does not enter dead nodes.
            const int goal = d[static_cast<std::size_t>(b)];
            if (goal < 0) {  // every reachable node, then nothing found
                EXPECT_TRUE(path.empty());
                EXPECT_EQ(static_cast<long>(order.size()),
                          std::count_if(d.begin(), d.end(), [](int x) { return x >= 0; }));
                continue;
            }
            ASSERT_EQ(static_cast<int>(path.size()) - 1, goal);
            // The search stops on expanding the goal, so nothing may follow it in the order.
            ASSERT_EQ(order.back(), b);
            // Distances may repeat or grow along the order but not drop: one level is finished
            // before the next begins.
            for (std::size_t k = 1; k < order.size(); ++k)
                ASSERT_LE(d[static_cast<std::size_t>(order[k - 1])], d[static_cast<std::size_t>(order[k])]);
            // Nodes exactly as far as the goal are left unchecked, because neighbour order decides
            // whether they come before it. On the ring from 0, a search for 4 expands 2 first,
            // while a search for 2 stops before 4.
            for (int v = 0; v < n; ++v) {
                const int dv = d[static_cast<std::size_t>(v)];
                const bool expanded = std::binary_search(sorted.begin(), sorted.end(), v);
                if (dv >= 0 && dv < goal) {
                    EXPECT_TRUE(expanded) << "node " << v << " nearer than the goal";
                } else if (dv < 0 || dv > goal) {
                    EXPECT_FALSE(expanded) << "node " << v << " beyond the goal";
                }
            }
        }
    }
}

TEST(SearchReplay, EndsOnTheSolutionWithTheRecordedFrontier) {
    for (const auto& g : mazes()) {
        const int n = g->getNodeCount();
        const Point from = positionOf(*g, 0), to = positionOf(*g, n - 1);
        for (int solver = 0; solver < 3; ++solver) {
            SearchRecorder recorder;
            const std::vector<Point> path = solve(g, solver, 1, from, to, recorder);
            SearchReplay replay(n, recorder.events(), path);
            EXPECT_EQ(replay.stepCount(), recorder.expandedCount());
            ASSERT_EQ(replay.frontier().size(), 1u);  // the start waits at step 0
            EXPECT_TRUE(replay.path().empty() || replay.atEnd());
            // Starts at 1 for the start node waiting at step 0, which the loop does not see.
            int widest = 1;
            while (!replay.atEnd()) {
                replay.stepForward();
                widest = std::max(widest, static_cast<int>(replay.frontier().size()));
                // step() counts the expansions already replayed, so the node just expanded sits
                // one place before it: after the first stepForward that is entry 0.
                const int32_t node = replay.expansionOrder()[static_cast<std::size_t>(replay.step() - 1)];
                EXPECT_LE(replay.expandedAt()[static_cast<std::size_t>(node)], replay.step() - 1);
                for (const int32_t f : replay.frontier())
                    EXPECT_NE(f, node) << "the expanded node is still on the frontier";
            }
            // The recorder's maximum must equal the widest frontier seen between steps, which ties
            // the two separate counts together.
            EXPECT_EQ(widest, recorder.largestFrontier());
            EXPECT_EQ(replay.path(), path);
            const auto& at = replay.expandedAt();
            // Entries of 0 or more mark expanded nodes. The set removes repeats, because a node
            // expanded more than once still has a single entry.
            EXPECT_EQ(std::count_if(at.begin(), at.end(), [](int32_t s) { return s >= 0; }),
                      static_cast<long>(
                          std::set<int32_t>(replay.expansionOrder().begin(), replay.expansionOrder().end()).size()));
            // Restart, then End in one go, gives the same state as stepping.
            const std::vector<int32_t> expandedAtEnd = replay.expandedAt();
            const std::size_t frontierAtEnd = replay.frontier().size();
            replay.restart();
            EXPECT_EQ(replay.step(), 0);
            EXPECT_TRUE(replay.path().empty() || replay.stepCount() == 0);
            replay.toEnd();
            EXPECT_EQ(replay.expandedAt(), expandedAtEnd);
            EXPECT_EQ(replay.frontier().size(), frontierAtEnd);
        }
    }
}

TEST(SearchStatistics, CompareRowsAgreeWithEachSearch) {
    auto g = createGridGraph(0, 21, 21, false, 10, 9);
    // The returned graph is dropped; all that follows searches g itself.
    generateKruskalModifiedMaze(g, 0.5f, 0.6f, 9);
    const Point from = positionOf(*g, 0), to = positionOf(*g, g->getNodeCount() - 1);
    const std::vector<CompareRow> rows = compareSearches(g, from, to, kWidth);
    // Today's five rows come first; the newer searches follow them.
    ASSERT_EQ(rows.size(), comparedSearches().size());
    // Fatal on failure, since the loop below indexes the first five rows.
    ASSERT_GE(rows.size(), 5u);
    // Read in parallel with the heuristics: breadth-first, Dijkstra, then A* with heuristics 0, 1
    // and 2.
    const int solvers[] = {0, 1, 2, 2, 2};
    const int heuristics[] = {-1, -1, 0, 1, 2};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(rows[k].search.solver, solvers[k]);
        EXPECT_EQ(rows[k].search.heuristic, heuristics[k]);
        // Each row is checked against fresh runs: the plain form gives the path length, the
        // recorded one the expansion and frontier counts.
        const std::vector<Point> path = solve(g, solvers[k], heuristics[k], from, to);
        SearchRecorder recorder;
        solve(g, solvers[k], heuristics[k], from, to, recorder);
        EXPECT_TRUE(rows[k].stats.solvable);
        EXPECT_EQ(rows[k].stats.steps, static_cast<int>(path.size()) - 1);
        EXPECT_DOUBLE_EQ(rows[k].stats.pixels, 10.0 * rows[k].stats.steps);  // orthogonal, 10 px apart
        EXPECT_EQ(rows[k].stats.expanded, recorder.expandedCount());
        EXPECT_EQ(rows[k].stats.largestFrontier, recorder.largestFrontier());
        EXPECT_GE(rows[k].stats.microseconds, 0.0);
        // Breadth-first search and Dijkstra find a shortest path; A* none shorter.
        EXPECT_GE(rows[k].stats.steps, rows[0].stats.steps);
    }
    // Cells are equally spaced here, so the shortest route in pixels is also the one with the
    // fewest steps.
    EXPECT_EQ(rows[1].stats.steps, rows[0].stats.steps);
}

TEST(SearchStatistics, PathPixelsSumsTheSegments) {
    // No points or a single point make no segment, hence 0. In the last case the 3-4-5 diagonal
    // adds 5 and the vertical segment 10, giving 15.
    EXPECT_DOUBLE_EQ(pathPixels({}), 0.0);
    EXPECT_DOUBLE_EQ(pathPixels({{5, 5}}), 0.0);
    EXPECT_DOUBLE_EQ(pathPixels({{0, 0}, {3, 4}, {3, 14}}), 15.0);
}

}  // namespace
