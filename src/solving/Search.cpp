#include "solving/Search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "solving/CostSearches.h"
#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"
#include "solving/StepCosts.h"

// The searches run on every automaton generation and every player step, so
// they avoid the quadratic parts of the step-by-step description while giving
// the same answers: neighbours come from the node's own sorted list, working
// arrays are reused (SearchScratch.h), and Dijkstra of unit steps is
// breadth-first search with A*'s stop, since no cost drops once set. A* is the
// best-first search of BestFirst.cpp. Reachability is tested in the same pass:
// the end is reachable exactly when the search takes a node on the end point.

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
        forFourSlotsOrMore(count, [&](int i) { visit(nb[i]); });
    }
    return c;
}

}  // namespace

int manhattanDistance(int x1, int y1, int x2, int y2) {
    return saturate(std::llabs(int64_t{x1} - x2) + std::llabs(int64_t{y1} - y2));
}

int euclideanDistance(int x1, int y1, int x2, int y2) {
    const auto dx = static_cast<double>(int64_t{x1} - x2);
    const auto dy = static_cast<double>(int64_t{y1} - y2);
    return truncateToInt(std::sqrt(dx * dx + dy * dy));
}

int cosineSimilarity(int x1, int y1, int x2, int y2) {
    const double ax = x1, ay = y1, bx = x2, by = y2;
    // With sin^2 above 1e-6 the cosine lies within 1 - 4e-7 of zero, beyond
    // any rounding of the quotient below, so it truncates to 0: most pairs
    // are settled without a root or a division.
    const double cross = ax * by - ay * bx;
    if (cross * cross > 1e-6 * (ax * ax + ay * ay) * (bx * bx + by * by)) return 0;
    const double denominator = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // A position at the corner itself has no direction; call it unrelated.
    if (denominator == 0.0) return 0;
    return truncateToInt((ax * bx + ay * by) / denominator);
}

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

// Breadth-first search stops at the first node on the end point and gives
// the path to the goal by the parents found so far. Dijkstra of unit steps
// goes on to the goal, or, when the queue runs empty, ends at the node taken
// last; either way there is a path only once a node on the end point was
// taken, exactly when the end is reachable.
template <typename Recorder>
std::vector<Point> unitStepPath(const Graph& graph, int s, int goal, const Point& end, bool toGoal,
                                Recorder& recorder) {
    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    bool endTaken = false;
    const int last = breadthFirst(graph, s, toGoal ? goal : -1, end, epoch, w, endTaken, recorder);
    if (!endTaken && !(toGoal && last == goal)) return {};
    return pathByParents(graph, toGoal ? last : goal, [&w, epoch](int c) {
        return w.stamp[static_cast<std::size_t>(c)] == epoch ? w.parent[static_cast<std::size_t>(c)] : -1;
    });
}

}  // namespace

std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth) {
    return solveWith(BreadthFirstSearch, -1, graph, start, end, windowWidth);
}
std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth, SearchRecorder& recorder) {
    return solveWith(BreadthFirstSearch, -1, graph, start, end, windowWidth, &recorder);
}
// Empty exactly when the end is unreachable, as the stop above says.
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth) {
    return solveWith(Dijkstra, -1, graph, start, end, windowWidth);
}
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth, SearchRecorder& recorder) {
    return solveWith(Dijkstra, -1, graph, start, end, windowWidth, &recorder);
}
std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth) {
    return solveWith(AStar, heuristic, graph, start, end, windowWidth);
}
std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth, SearchRecorder& recorder) {
    return solveWith(AStar, heuristic, graph, start, end, windowWidth, &recorder);
}

std::vector<Point> solveWith(int solver, int heuristic, const std::shared_ptr<Graph>& graph, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder) {
    SearchOptions options;
    // A* of unit steps by number takes the first three heuristics; any other
    // searches without one.
    const bool plain = solver == AStar && (heuristic < Manhattan || heuristic > CosineSimilarity);
    options.solver = plain ? Dijkstra : solver;
    options.heuristic = heuristic;
    return solveWith(options, graph, start, end, windowWidth, recorder);
}
std::vector<Point> solveWith(const SearchOptions& choice, const std::shared_ptr<Graph>& graphPtr, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    // No node on the end point (the nearest one is not on it): unreachable.
    const auto [s, goal] = graph.findNearestNodePair(start.x, start.y, end.x, end.y, windowWidth);
    if (s < 0 || goal < 0 || !standsAt(graph.node(goal), end)) return {};
    const bool unitSteps = choice.cost != Length && choice.cost != Terrain;
    auto unitStep = [&, s = s, goal = goal](bool toGoal) {
        return withRecorder(recorder, [&](auto& r) { return unitStepPath(graph, s, goal, end, toGoal, r); });
    };
    switch (choice.solver) {
        case BreadthFirstSearch:
            return unitStep(false);
        case Dijkstra:
            if (unitSteps) return unitStep(true);
            return bestFirstSearch(graph, s, goal, choice, false, recorder);
        case AStar:
            // Unit steps at weight 1: the A* of unit steps with the first
            // three heuristics, Dijkstra with no heuristic by that number.
            if (unitSteps && !(choice.weight > kMinHeuristicWeight)) {
                if (choice.heuristic < Manhattan || choice.heuristic > Chebyshev) return unitStep(true);
                if (choice.heuristic <= CosineSimilarity)
                    return bestFirstSearch(graph, s, goal, {AStar, choice.heuristic, Steps, 1.0, nullptr}, false,
                                           recorder);
            }
            return bestFirstSearch(graph, s, goal, choice, false, recorder);
        case GreedyBestFirst:
            return bestFirstSearch(graph, s, goal, choice, true, recorder);
        case BidirectionalBreadthFirst:
        case BidirectionalDijkstra:
        case BidirectionalAStar:
            return bidirectionalSearch(graph, s, goal, choice, static_cast<SolverType>(choice.solver), recorder);
        case DepthFirst:
            return depthFirstSearch(graph, s, goal, recorder);
        case WallFollower:
            return wallFollower(graph, s, goal, recorder);
        default:
            return {};
    }
}
