#include "solving/Search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// The searches run on every automaton generation and every player step, so
// they avoid the quadratic parts of the textbook description while giving the
// same answers:
//  - neighbours come from the node's own list (at most eight entries), sorted
//    ascending, instead of a scan of every node index;
//  - working arrays are thread-local and reused; an epoch stamp per node says
//    whether its entries belong to the current call, so nothing is cleared;
//  - the A* open list is a binary heap keyed by (f, insertion number). In a
//    plain open list a node keeps its position while its f drops and leaves it
//    when expanded, so the front-most smallest f is exactly the smallest
//    (f, insertion number). Superseded heap entries are skipped lazily.

namespace {

constexpr int kInfinity = INT_MAX;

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

struct HeapEntry {
    int64_t f;
    uint64_t seq;
    int node;
};

// Min-heap order on (f, seq) for the std heap algorithms (which build max-heaps).
struct HeapAfter {
    bool operator()(const HeapEntry& a, const HeapEntry& b) const { return a.f != b.f ? a.f > b.f : a.seq > b.seq; }
};

struct Scratch {
    std::vector<uint32_t> stamp;  // == epoch: the node's entries below are live
    std::vector<int32_t> parent;
    std::vector<int32_t> g;
    std::vector<int64_t> f;
    std::vector<uint64_t> seq;  // insertion number while in the open list, 0 when not in it
    std::vector<int32_t> queue;
    std::vector<HeapEntry> heap;
    uint32_t epoch = 0;

    // Starts a new call over n nodes and returns its epoch.
    uint32_t begin(int n) {
        const auto size = static_cast<std::size_t>(n);
        if (stamp.size() < size) {
            stamp.resize(size, 0);
            parent.resize(size);
            g.resize(size);
            f.resize(size);
            seq.resize(size);
            queue.resize(size);
        }
        if (++epoch == 0) {
            std::fill(stamp.begin(), stamp.end(), 0u);
            epoch = 1;
        }
        heap.clear();
        return epoch;
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

bool standsAt(const Node& n, const Point& p) { return n.getX() == p.x && n.getY() == p.y; }

// Copies c's neighbour list into out in ascending order; returns the count.
int sortedNeighbors(const Graph& graph, int c, int* out) {
    const NeighborList& list = graph.neighbors(c);
    const int n = list.size();
    for (int i = 0; i < n; ++i) {
        const int v = list[i];
        int j = i;
        while (j > 0 && out[j - 1] > v) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = v;
    }
    return n;
}

int heuristicValue(int heuristic, int x1, int y1, int x2, int y2) {
    switch (heuristic) {
        case 0:
            return manhattanDistance(x1, y1, x2, y2);
        case 1:
            return euclideanDistance(x1, y1, x2, y2);
        case 2:
            return cosineSimilarity(x1, y1, x2, y2);
        default:
            return 0;
    }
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
    const double denominator = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // A position at the corner itself has no direction; call it unrelated.
    if (denominator == 0.0) return 0;
    return truncateToInt((ax * bx + ay * by) / denominator);
}

bool isSolvable(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end, int windowWidth) {
    if (!graphPtr) return false;
    const Graph& graph = *graphPtr;
    const int s = graph.findNearestNode(start.x, start.y, windowWidth);
    if (s < 0) return false;

    // Reachability does not depend on the order neighbours are queued in, so
    // the lists are walked as stored.
    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    uint32_t* stamp = w.stamp.data();
    int32_t* queue = w.queue.data();
    int head = 0;
    int tail = 0;
    queue[tail++] = s;
    stamp[s] = epoch;
    while (head < tail) {
        const int c = queue[head++];
        if (standsAt(graph.node(c), end)) return true;
        for (const int r : graph.neighbors(c)) {
            if (stamp[r] == epoch || !graph.node(r).isAlive()) continue;
            stamp[r] = epoch;
            queue[tail++] = r;
        }
    }
    return false;
}

std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                                           int windowWidth) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const int s = graph.findNearestNode(start.x, start.y, windowWidth);
    const int t = graph.findNearestNode(end.x, end.y, windowWidth);
    if (s < 0 || t < 0) return {};
    // The nearest node to the end point is not on it: no node is, so the end
    // cannot be reached.
    if (!standsAt(graph.node(t), end)) return {};

    // One pass does both the reachability test and the parent search: they
    // walk the same queue up to the first node standing on the end point.
    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    uint32_t* stamp = w.stamp.data();
    int32_t* parent = w.parent.data();
    int32_t* queue = w.queue.data();
    int head = 0;
    int tail = 0;
    queue[tail++] = s;
    stamp[s] = epoch;
    parent[s] = -1;
    bool found = false;
    while (head < tail) {
        const int c = queue[head++];
        if (standsAt(graph.node(c), end)) {
            found = true;
            break;
        }
        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, c, nb);
        for (int i = 0; i < count; ++i) {
            const int r = nb[i];
            if (stamp[r] == epoch || !graph.node(r).isAlive()) continue;
            stamp[r] = epoch;
            parent[r] = c;
            queue[tail++] = r;
        }
    }
    if (!found) return {};

    std::vector<Point> path;
    // Parents form a tree, so the chain ends; the bound guards a broken graph.
    for (int c = t, steps = 0; c != -1 && steps <= graph.getNodeCount(); ++steps) {
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
        c = stamp[c] == epoch ? parent[c] : -1;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                              int heuristic, int windowWidth) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const int s = graph.findNearestNode(start.x, start.y, windowWidth);
    const int goal = graph.findNearestNode(end.x, end.y, windowWidth);
    if (s < 0 || goal < 0) return {};
    // No node stands on the end point when even the nearest one does not.
    if (!standsAt(graph.node(goal), end)) return {};
    const bool useHeuristic = heuristic >= 0 && heuristic <= 2;

    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    uint32_t* stamp = w.stamp.data();
    int32_t* parent = w.parent.data();
    int32_t* g = w.g.data();
    int64_t* f = w.f.data();
    uint64_t* seq = w.seq.data();
    std::vector<HeapEntry>& heap = w.heap;
    const HeapAfter after{};

    uint64_t nextSeq = 1;
    int openCount = 0;
    stamp[s] = epoch;
    parent[s] = -1;
    g[s] = 0;
    f[s] = useHeuristic ? heuristicValue(heuristic, start.x, start.y, end.x, end.y) : 0;
    seq[s] = nextSeq++;
    ++openCount;
    heap.push_back({f[s], seq[s], s});

    // Whether a node on the end point was expanded: when the open list runs
    // empty this is exactly the reachability test's answer, since by then
    // every reachable node has been expanded.
    bool endExpanded = false;
    int current = -1;
    for (;;) {
        // Every node in the open list has one heap entry matching its current
        // (f, seq); any other entry is stale.
        for (;;) {
            std::pop_heap(heap.begin(), heap.end(), after);
            const HeapEntry e = heap.back();
            heap.pop_back();
            if (seq[e.node] == e.seq && f[e.node] == e.f) {
                current = e.node;
                break;
            }
        }
        seq[current] = 0;
        --openCount;
        if (current == goal) break;
        if (standsAt(graph.node(current), end)) endExpanded = true;

        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, current, nb);
        const int64_t t = int64_t{g[current]} + 1;
        for (int i = 0; i < count; ++i) {
            const int r = nb[i];
            const Node& rn = graph.node(r);
            if (!rn.isAlive()) continue;
            if (stamp[r] != epoch) {
                stamp[r] = epoch;
                g[r] = kInfinity;
                seq[r] = 0;
            }
            if (t >= g[r]) continue;
            parent[r] = current;
            g[r] = static_cast<int32_t>(t);
            f[r] = t + (useHeuristic ? heuristicValue(heuristic, rn.getX(), rn.getY(), end.x, end.y) : 0);
            if (seq[r] == 0) {
                seq[r] = nextSeq++;
                ++openCount;
            }
            heap.push_back({f[r], seq[r], r});
            std::push_heap(heap.begin(), heap.end(), after);
        }
        if (openCount == 0) break;
    }
    if (current != goal && !endExpanded) return {};

    std::vector<Point> path;
    // g falls by at least one along every parent link, so the walk reaches s.
    for (int c = current; c != s && c != -1;) {
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
        c = parent[c];
    }
    path.push_back({graph.node(s).getX(), graph.node(s).getY()});
    return path;
}

std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth) {
    // solveAStar already answers empty exactly when the end is unreachable.
    return solveAStar(graph, start, end, -1, windowWidth);
}
