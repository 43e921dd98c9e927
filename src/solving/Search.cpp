#include "solving/Search.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "solving/CostSearches.h"
#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"

// The searches run on every automaton generation and every player step, so
// they avoid the quadratic parts of the step-by-step description while giving
// the same answers:
//  - neighbours come from the node's own list (at most eight entries), sorted
//    ascending, instead of a scan of every node index;
//  - working arrays are thread-local and reused; an epoch stamp per node says
//    whether its entries belong to the current call, so nothing is cleared;
//  - A* is the best-first search of BestFirst.cpp under unit steps: its open
//    list is ordered by (f, insertion number). In a plain list a node keeps
//    its position while its f drops and leaves it when expanded, so the
//    front-most smallest f is exactly the smallest (f, insertion number);
//  - without a heuristic every edge costs one, so the open list only ever
//    holds nodes of two consecutive path lengths, inserted in that order, and
//    no node's cost drops once it is listed: the open list is a plain FIFO
//    queue, and the search is a breadth-first one with a different stop;
//  - a search that must first test reachability does it in the same pass: the
//    end is reachable exactly when the search takes a node on the end point.
// Recording (for the replays and the figures) is a template parameter: the
// plain entry points pass an empty recorder whose calls compile away, so
// their loops are the unrecorded ones.
// The visited tests are written without branches where the answer is
// unpredictable (a maze with cycles), since mispredictions dominated, and the
// next nodes' data is prefetched, since cache misses dominated next.

using namespace search_internal;

namespace {

int saturate(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int truncateToInt(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// Breadth-first from s over usable neighbours in ascending index, recording
// the parent of each node from its first discovery. Stops after taking from
// the queue the node `goal`, or with goal < 0 the first node on the end
// point, or when the queue runs empty. Returns the last node taken; sets
// endTaken when a node on the end point was taken.
template <typename Recorder>
int breadthFirst(const Graph& graph, int s, int goal, const Point& end, uint32_t epoch, Scratch& w, bool& endTaken,
                 Recorder& recorder) {
    uint32_t* stamp = w.stamp.data();
    int32_t* parent = w.parent.data();
    int32_t* queue = w.queue.data();
    int head = 0;
    int tail = 0;
    queue[tail++] = s;
    stamp[s] = epoch;
    parent[s] = -1;
    recorder.open(s);
    endTaken = false;
    int c = s;
    while (head < tail) {
        prefetchAhead(graph, queue, head, tail);
        c = queue[head++];
        recorder.expand(c);
        if (c == goal) break;
        if (standsAt(graph.node(c), end)) {
            endTaken = true;
            if (goal < 0) break;
        }
        // Unconditional stores keep the visited test free of branches.
        auto visit = [&](int r) {
            if (!graph.node(r).isAlive()) return;
            const int fresh = stamp[r] != epoch;
            stamp[r] = epoch;
            parent[r] ^= (parent[r] ^ c) & -fresh;
            queue[tail] = r;
            tail += fresh;
            recorder.openIf(fresh, r);
        };
        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, c, nb);
        if (count == 4) {
            visit(nb[0]);
            visit(nb[1]);
            visit(nb[2]);
            visit(nb[3]);
        } else {
            for (int i = 0; i < count; ++i)
                visit(nb[i]);
        }
    }
    return c;
}

// The heuristics, here so that the search loops inline them.
inline int manhattan(int x1, int y1, int x2, int y2) {
    return saturate(std::llabs(int64_t{x1} - x2) + std::llabs(int64_t{y1} - y2));
}

inline int euclidean(int x1, int y1, int x2, int y2) {
    const auto dx = static_cast<double>(int64_t{x1} - x2);
    const auto dy = static_cast<double>(int64_t{y1} - y2);
    return truncateToInt(std::sqrt(dx * dx + dy * dy));
}

inline int cosine(int x1, int y1, int x2, int y2) {
    const double ax = x1, ay = y1, bx = x2, by = y2;
    // Most pairs are far from one line through the corner: with sin^2 above
    // 1e-6 the cosine lies within 1 - 4e-7 of zero, beyond any rounding of the
    // quotient below, which therefore truncates to 0. The test needs no root
    // and no division (the quotient's chain of two roots and a division
    // dominated A* with this heuristic); rounding in the cross product is far
    // below the margin.
    const double cross = ax * by - ay * bx;
    if (cross * cross > 1e-6 * (ax * ax + ay * ay) * (bx * bx + by * by)) return 0;
    const double denominator = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // A position at the corner itself has no direction; call it unrelated.
    if (denominator == 0.0) return 0;
    return truncateToInt((ax * bx + ay * by) / denominator);
}

// The path from s to `last`, read back along the parents (each parent has a
// smaller cost, so the walk reaches s).
template <typename ParentOf>
std::vector<Point> pathBack(const Graph& graph, int last, int s, ParentOf parentOf) {
    std::vector<Point> path;
    // The bound only guards against a broken invariant; it never binds.
    for (int c = last, steps = 0; c != s && c != -1 && steps < graph.getNodeCount(); c = parentOf(c), ++steps)
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
    path.push_back({graph.node(s).getX(), graph.node(s).getY()});
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

int manhattanDistance(int x1, int y1, int x2, int y2) { return manhattan(x1, y1, x2, y2); }
int euclideanDistance(int x1, int y1, int x2, int y2) { return euclidean(x1, y1, x2, y2); }
int cosineSimilarity(int x1, int y1, int x2, int y2) { return cosine(x1, y1, x2, y2); }

int octileDistance(int x1, int y1, int x2, int y2) {
    const auto dx = static_cast<double>(std::llabs(int64_t{x1} - x2));
    const auto dy = static_cast<double>(std::llabs(int64_t{y1} - y2));
    return truncateToInt(std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy));
}

int chebyshevDistance(int x1, int y1, int x2, int y2) {
    return saturate(std::max(std::llabs(int64_t{x1} - x2), std::llabs(int64_t{y1} - y2)));
}

bool heuristicIsAdmissible(int heuristic, int cost) {
    return (cost == Length || cost == Terrain) && (heuristic == Euclidean || heuristic == Chebyshev);
}

namespace {

template <typename Recorder>
std::vector<Point> breadthFirstPath(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                                    int windowWidth, Recorder& recorder) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const auto [s, t] = graph.findNearestNodePair(start.x, start.y, end.x, end.y, windowWidth);
    if (s < 0 || t < 0) return {};
    // The nearest node to the end point is not on it: no node is, so the end
    // cannot be reached.
    if (!standsAt(graph.node(t), end)) return {};

    // One pass does both the reachability test and the parent search: they
    // walk the same queue up to the first node standing on the end point.
    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    bool found = false;
    breadthFirst(graph, s, -1, end, epoch, w, found, recorder);
    if (!found) return {};

    std::vector<Point> path;
    // Parents form a tree, so the chain ends; the bound guards a broken graph.
    for (int c = t, steps = 0; c != -1 && steps <= graph.getNodeCount(); ++steps) {
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
        c = w.stamp[static_cast<std::size_t>(c)] == epoch ? w.parent[static_cast<std::size_t>(c)] : -1;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Dijkstra of unit steps: every step costs one and no cost drops once set,
// so it is breadth-first search with A*'s stop (at the goal, or when the open
// list runs empty).
template <typename Recorder>
std::vector<Point> unitDijkstraPath(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                                    int windowWidth, Recorder& recorder) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const auto [s, goal] = graph.findNearestNodePair(start.x, start.y, end.x, end.y, windowWidth);
    if (s < 0 || goal < 0) return {};
    // No node stands on the end point when even the nearest one does not.
    if (!standsAt(graph.node(goal), end)) return {};
    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    const int32_t* parent = w.parent.data();
    // Whether a node on the end point was expanded: when the open list runs
    // empty this is exactly the reachability test's answer, since by then
    // every reachable node has been expanded.
    bool endExpanded = false;
    const int last = breadthFirst(graph, s, goal, end, epoch, w, endExpanded, recorder);
    if (last != goal && !endExpanded) return {};
    return pathBack(graph, last, s, [parent](int c) { return parent[c]; });
}

// A* of unit steps with one of the first three heuristics is the best-first
// search under Steps; any other heuristic searches without one.
std::vector<Point> unitAStarPath(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int heuristic, int windowWidth, SearchRecorder* recorder) {
    if (heuristic < Manhattan || heuristic > CosineSimilarity) {
        if (!recorder) return solveDijkstra(graph, start, end, windowWidth);
        return solveDijkstra(graph, start, end, windowWidth, *recorder);
    }
    if (!graph) return {};
    const SearchOptions choice{AStar, heuristic, Steps, 1.0, nullptr};
    return bestFirstSearch(*graph, start, end, windowWidth, choice, false, recorder);
}

}  // namespace

std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth) {
    NoRecorder none;
    return breadthFirstPath(graph, start, end, windowWidth, none);
}

std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth, SearchRecorder& recorder) {
    return withRecorder(&recorder, [&](auto& r) { return breadthFirstPath(graph, start, end, windowWidth, r); });
}

std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth) {
    return unitAStarPath(graph, start, end, heuristic, windowWidth, nullptr);
}

std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth, SearchRecorder& recorder) {
    return unitAStarPath(graph, start, end, heuristic, windowWidth, &recorder);
}

// Empty exactly when the end is unreachable, as the stop above says.
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth) {
    NoRecorder none;
    return unitDijkstraPath(graph, start, end, windowWidth, none);
}

std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth, SearchRecorder& recorder) {
    return withRecorder(&recorder, [&](auto& r) { return unitDijkstraPath(graph, start, end, windowWidth, r); });
}

std::vector<Point> solveWith(int solver, int heuristic, const std::shared_ptr<Graph>& graph, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder) {
    switch (solver) {
        case BreadthFirstSearch:
            return recorder ? solveBreadthFirstSearch(graph, start, end, windowWidth, *recorder)
                            : solveBreadthFirstSearch(graph, start, end, windowWidth);
        case Dijkstra:
            return recorder ? solveDijkstra(graph, start, end, windowWidth, *recorder)
                            : solveDijkstra(graph, start, end, windowWidth);
        case AStar:
            return recorder ? solveAStar(graph, start, end, heuristic, windowWidth, *recorder)
                            : solveAStar(graph, start, end, heuristic, windowWidth);
        default: {
            // The searches after the first three, under unit steps.
            SearchOptions options;
            options.solver = solver;
            options.heuristic = heuristic;
            return solver > AStar ? solveWith(options, graph, start, end, windowWidth, recorder) : std::vector<Point>{};
        }
    }
}

std::vector<Point> solveWith(const SearchOptions& choice, const std::shared_ptr<Graph>& graphPtr, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const bool unitSteps = choice.cost != Length && choice.cost != Terrain;
    // The A* of unit steps takes the first three heuristics, or none.
    const bool plainHeuristic = choice.heuristic < Octile || choice.heuristic > Chebyshev;
    switch (choice.solver) {
        case BreadthFirstSearch:
            return solveWith(BreadthFirstSearch, -1, graphPtr, start, end, windowWidth, recorder);
        case Dijkstra:
            if (unitSteps) return solveWith(Dijkstra, -1, graphPtr, start, end, windowWidth, recorder);
            return bestFirstSearch(graph, start, end, windowWidth, choice, false, recorder);
        case AStar:
            if (unitSteps && !(choice.weight > kMinHeuristicWeight) && plainHeuristic)
                return solveWith(AStar, choice.heuristic, graphPtr, start, end, windowWidth, recorder);
            return bestFirstSearch(graph, start, end, windowWidth, choice, false, recorder);
        case GreedyBestFirst:
            return bestFirstSearch(graph, start, end, windowWidth, choice, true, recorder);
        case BidirectionalBreadthFirst:
        case BidirectionalDijkstra:
        case BidirectionalAStar:
            return bidirectionalSearch(graph, start, end, windowWidth, choice, static_cast<SolverType>(choice.solver),
                                       recorder);
        case DepthFirst:
            return depthFirstSearch(graph, start, end, windowWidth, recorder);
        case WallFollower:
            return wallFollower(graph, start, end, windowWidth, recorder);
        default:
            return {};
    }
}
