#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "graph/GridBuilders.h"
#include "reference/SearchFixtures.h"
#include "solving/Search.h"

namespace {

constexpr int kWidth = 1280;
using Path = std::vector<Point>;

// rows x cols nodes at the grid positions (row r at x = 10(r + 1), column c
// at y = 10(c + 1)), slot r * cols + c, and no edges.
std::shared_ptr<Graph> bareGrid(int rows, int cols) {
    auto g = std::make_shared<Graph>(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g->addNode(r * cols + c, 10 * (r + 1), 10 * (c + 1));
    return g;
}

// A complete orthogonal grid whose neighbour lists are stored in descending
// order, so a search that follows list order instead of index order differs.
std::shared_ptr<Graph> reversedGrid(int side) {
    auto g = createOrthogonalGridGraph(side, side, false, 10, 1);
    for (auto& list : g->getAdjacencyList())
        std::reverse(list.begin(), list.end());
    return g;
}

Path points(const Graph& g, std::initializer_list<int> nodes) {
    Path p;
    for (const int i : nodes)
        p.push_back(positionOf(g, i));
    return p;
}

TEST(Search, StartOnTheEndNodeGivesOnePointPaths) {
    auto g = reversedGrid(3);
    const Point p = positionOf(*g, 4);
    EXPECT_TRUE(isSolvable(g, p, p, kWidth));
    EXPECT_EQ(solveBreadthFirstSearch(g, p, p, kWidth), Path{p});
    EXPECT_EQ(solveDijkstra(g, p, p, kWidth), Path{p});
    for (int h = 0; h < 3; ++h)
        EXPECT_EQ(solveAStar(g, p, p, h, kWidth), Path{p}) << "heuristic " << h;
}

// Every query on a graph where the end cannot be reached: false and four empty paths.
void expectUnsolvable(const std::shared_ptr<Graph>& g, Point start, Point end, int width = kWidth) {
    EXPECT_FALSE(isSolvable(g, start, end, width));
    EXPECT_TRUE(solveBreadthFirstSearch(g, start, end, width).empty());
    EXPECT_TRUE(solveDijkstra(g, start, end, width).empty());
    for (int h = -1; h < 3; ++h)
        EXPECT_TRUE(solveAStar(g, start, end, h, width).empty()) << "heuristic " << h;
}

TEST(Search, UnreachableEndGivesFalseAndEmptyPaths) {
    // 0 - 1   2 - 3: a cut between the halves.
    auto cut = bareGrid(1, 4);
    cut->addEdge(0, 1);
    cut->addEdge(2, 3);
    expectUnsolvable(cut, positionOf(*cut, 0), positionOf(*cut, 3));

    // 0 - 1 - 2 with the middle cell dead: the edges are there but unusable.
    auto line = bareGrid(1, 3);
    line->addEdge(0, 1);
    line->addEdge(1, 2);
    line->node(1).setAlive(false);
    expectUnsolvable(line, positionOf(*line, 0), positionOf(*line, 2));
}

TEST(Search, DeadNeighbourIsNeverEnteredButADeadStartIsExpanded) {
    // The ring 0-1-3-2-0; both ways round are two edges, and index order
    // prefers the way through 1. With 1 dead the search must go through 2.
    auto g = bareGrid(2, 2);
    g->addEdge(0, 1);
    g->addEdge(1, 3);
    g->addEdge(0, 2);
    g->addEdge(2, 3);
    const Point s = positionOf(*g, 0), e = positionOf(*g, 3);
    ASSERT_EQ(solveBreadthFirstSearch(g, s, e, kWidth), points(*g, {0, 1, 3}));

    g->node(1).setAlive(false);
    for (const bool deadStart : {false, true}) {
        g->node(0).setAlive(!deadStart);
        SCOPED_TRACE(deadStart ? "dead start" : "live start");
        EXPECT_TRUE(isSolvable(g, s, e, kWidth));
        EXPECT_EQ(solveBreadthFirstSearch(g, s, e, kWidth), points(*g, {0, 2, 3}));
        EXPECT_EQ(solveDijkstra(g, s, e, kWidth), points(*g, {0, 2, 3}));
        for (int h = 0; h < 3; ++h)
            EXPECT_EQ(solveAStar(g, s, e, h, kWidth), points(*g, {0, 2, 3}));
    }
    // A dead end node cannot be entered either.
    g->node(0).setAlive(true);
    g->node(3).setAlive(false);
    expectUnsolvable(g, s, e);
}

TEST(Search, EqualLengthPathsFollowAscendingNodeIndex) {
    // 3 x 3 grid, lists stored in descending order. Slots:  0 1 2
    //                                                       3 4 5
    //                                                       6 7 8
    // Breadth-first search: 0 queues 1 before 3, 1 discovers 2 and 4 first,
    // 2 discovers 5, 5 discovers 8 (before 7 does).
    auto g = reversedGrid(3);
    const Point s = positionOf(*g, 0), e = positionOf(*g, 8);
    EXPECT_EQ(solveBreadthFirstSearch(g, s, e, kWidth), points(*g, {0, 1, 2, 5, 8}));
    // Dijkstra: among equal g the earliest-inserted expands first, so 5
    // (inserted before 7) reaches 8 first; the path runs goal to start.
    EXPECT_EQ(solveDijkstra(g, s, e, kWidth), points(*g, {0, 1, 2, 5, 8}));

    // The smallest fixture: a 2 x 2 ring, both ways two edges long.
    auto ring = bareGrid(2, 2);
    ring->addEdge(0, 2);
    ring->addEdge(0, 1);
    ring->addEdge(3, 2);
    ring->addEdge(3, 1);
    const Point rs = positionOf(*ring, 0), re = positionOf(*ring, 3);
    EXPECT_EQ(solveBreadthFirstSearch(ring, rs, re, kWidth), points(*ring, {0, 1, 3}));
    EXPECT_EQ(solveDijkstra(ring, rs, re, kWidth), points(*ring, {0, 1, 3}));
}

TEST(Search, Heuristics) {
    struct Case {
        int x1, y1, x2, y2, manhattan, euclidean;
    };
    const Case distances[] = {
        {0, 0, 0, 0, 0, 0},     {10, 20, 40, 0, 50, 36},  // sqrt(1300) = 36.06
        {0, 0, 10, 10, 20, 14}, {3, 4, 0, 0, 7, 5},      {50, 50, 60, 40, 20, 14}, {-5, 0, 5, 0, 10, 10},
    };
    for (const auto& c : distances) {
        EXPECT_EQ(manhattanDistance(c.x1, c.y1, c.x2, c.y2), c.manhattan) << c.x1 << "," << c.y1;
        EXPECT_EQ(euclideanDistance(c.x1, c.y1, c.x2, c.y2), c.euclidean) << c.x1 << "," << c.y1;
    }

    struct CosineCase {
        int x1, y1, x2, y2, expected;
    };
    const CosineCase cosines[] = {
        {30, 40, 60, 80, 1},                          // one ray, and 50 * 100 is exact
        {10, 0, 20, 0, 1},                            // one ray along an axis
        {10, 10, 30, 30, 1},                          // one ray: 600 / (sqrt 200 * sqrt 1800) rounds to 1.0
        {10, 10, 10, 10, 0},                          // the same point, yet sqrt 200 * sqrt 200 rounds above 200
        {10, 10, 40, 40, 0},                          // one ray, quotient rounds just below 1
        {10, 20, 20, 10, 0},                          // 0.8
        {100, 50, 650, 650, 0},                       // 0.95
        {10, 0, 0, 10, 0},                            // perpendicular
        {0, 0, 650, 650, 0},                          // the corner itself has no direction
        {0, 0, 0, 0, 0},        {-10, 0, 10, 0, -1},  // opposite rays (never happens with maze positions)
    };
    for (const auto& c : cosines)
        EXPECT_EQ(cosineSimilarity(c.x1, c.y1, c.x2, c.y2), c.expected)
            << "(" << c.x1 << "," << c.y1 << ") (" << c.x2 << "," << c.y2 << ")";
}

TEST(Search, CosineScoresZeroAlmostEverywhereSoAStarFollowsDijkstra) {
    // End (140, 140) on the diagonal. Of all 196 node positions only a few on
    // that ray score 1; the rest add nothing to f.
    auto g = createOrthogonalGridGraph(13, 13, false, 10, 1);
    const Point end = positionOf(*g, 13 * 13 - 1);
    int ones = 0;
    for (int i = 0; i < g->getNodeCount(); ++i) {
        const int v = cosineSimilarity(g->node(i).getX(), g->node(i).getY(), end.x, end.y);
        EXPECT_TRUE(v == 0 || v == 1);
        ones += v;
    }
    EXPECT_LE(ones, 13);
    carveRandomSpanningTree(*g, 7);
    addRandomEdges(*g, *createOrthogonalGridGraph(13, 13, false, 10, 1), 0.3, 8);
    EXPECT_EQ(solveAStar(g, positionOf(*g, 0), end, 2, kWidth).size(),
              solveDijkstra(g, positionOf(*g, 0), end, kWidth).size());
}

TEST(Search, PixelHeuristicsCanReturnALongerPathThanBreadthFirst) {
    // A ring of ten cells around the middle of a 4 x 4 grid (slot = 4i + j,
    // position (10(i+1), 10(j+1))):
    //   short way S=(0,2) (0,1) (1,1) (2,1) G=(2,2): 4 edges, first step away from G
    //   long way  S (1,2) (1,3) (2,3) (3,3) (3,2) G: 6 edges, staying near G
    // A heuristic in pixels outweighs the one-per-edge cost, so A* finishes
    // the long way before it tries the short one.
    auto g = bareGrid(4, 4);
    auto id = [](int i, int j) { return 4 * i + j; };
    const int ring[] = {id(0, 2), id(0, 1), id(1, 1), id(2, 1), id(2, 2),
                        id(3, 2), id(3, 3), id(2, 3), id(1, 3), id(1, 2)};
    for (int k = 0; k < 10; ++k)
        g->addEdge(ring[k], ring[(k + 1) % 10]);
    const Point s = positionOf(*g, id(0, 2)), e = positionOf(*g, id(2, 2));

    const Path shortWay = points(*g, {id(0, 2), id(0, 1), id(1, 1), id(2, 1), id(2, 2)});
    const Path longWay = points(*g, {id(0, 2), id(1, 2), id(1, 3), id(2, 3), id(3, 3), id(3, 2), id(2, 2)});

    EXPECT_EQ(solveBreadthFirstSearch(g, s, e, kWidth), shortWay);
    EXPECT_EQ(solveDijkstra(g, s, e, kWidth), shortWay);
    EXPECT_EQ(solveAStar(g, s, e, 0, kWidth), longWay);
    EXPECT_EQ(solveAStar(g, s, e, 1, kWidth), longWay);
    EXPECT_EQ(solveAStar(g, s, e, 2, kWidth), shortWay);
}

TEST(Search, ANodeWhoseCostDropsKeepsItsPlaceInTheOpenList) {
    // Positions chosen for their Manhattan distance h to G at (100, 100):
    //   S 0 (start)   A 1 h5   B 2 h11   C 3 h5   Q 4 h10   R 5 h10   G 6
    // Edges S-A, S-B, A-C, C-R, B-Q, B-R, Q-G, R-G. A* expands S, A, C (R
    // enters with g 3), then B: Q enters behind R with g 2, and R's g drops
    // to 2. R and Q now tie on f = 12; R, the earlier entry, is expanded
    // first and becomes G's parent. Re-queueing R behind Q would give G-Q-B-S.
    auto g = std::make_shared<Graph>(1, 7);
    const Point at[] = {{130, 130}, {105, 100}, {111, 100}, {100, 105}, {110, 100}, {100, 110}, {100, 100}};
    for (int i = 0; i < 7; ++i)
        g->addNode(i, at[i].x, at[i].y);
    for (const auto& [a, b] : {std::pair{0, 1}, {0, 2}, {1, 3}, {3, 5}, {2, 4}, {2, 5}, {4, 6}, {5, 6}})
        g->addEdge(a, b);
    EXPECT_EQ(solveAStar(g, at[0], at[6], 0, kWidth), points(*g, {0, 2, 5, 6}));
}

TEST(Search, EndPointOffEveryNodeIsUnsolvable) {
    auto g = reversedGrid(3);
    const Point end{positionOf(*g, 8).x + 1, positionOf(*g, 8).y};
    ASSERT_EQ(g->findNearestNode(end.x, end.y, kWidth), 8);
    expectUnsolvable(g, positionOf(*g, 0), end);
}

TEST(Search, StartHalfWayBetweenTwoNodesStartsAtTheEarlierOne) {
    // Half-way between slot 1 (10, 20) and slot 2 (10, 30).
    auto g = reversedGrid(3);
    const Point start{10, 25};
    ASSERT_EQ(g->findNearestNode(start.x, start.y, kWidth), 1);
    EXPECT_EQ(solveBreadthFirstSearch(g, start, positionOf(*g, 8), kWidth), points(*g, {1, 2, 5, 8}));
    EXPECT_EQ(solveDijkstra(g, start, positionOf(*g, 8), kWidth), points(*g, {1, 2, 5, 8}));
}

TEST(Search, NoStartOrGoalNodeGivesFalseAndEmptyPaths) {
    expectUnsolvable(std::make_shared<Graph>(0, 0), {0, 0}, {0, 0});
    expectUnsolvable(nullptr, {0, 0}, {0, 0});

    auto g = reversedGrid(3);
    // Start beyond the nearest-node bound (squared distance 2 * 100^2).
    expectUnsolvable(g, {5000, 5000}, positionOf(*g, 8), 100);
    // A zero width bounds every look-up to nothing, end and start alike.
    expectUnsolvable(g, positionOf(*g, 0), positionOf(*g, 8), 0);
    expectUnsolvable(g, positionOf(*g, 8), positionOf(*g, 8), 0);
}

}  // namespace
