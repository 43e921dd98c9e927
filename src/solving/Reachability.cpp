// isSolvable: whether the end point can be reached at all, answered without
// keeping parents or costs, by the cheapest walk that finds out.
#include "solving/Search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"

using namespace search_internal;

namespace {

// Reachability buckets: distance to the end in steps of 2^kReachShift pixels
// (about a grid spacing), the last bucket taking everything farther.
constexpr int kReachShift = 3;

// Heads for the end point: nodes wait in buckets by their coarse distance to
// it, nearest bucket first. 1 when it took a node on the end, 0 when every
// node reachable was taken, -1 when the budget of nodes ran out first.
int towardsTheEnd(const Graph& graph, int s, const Point& end, Scratch& w) {
    const uint32_t epoch = w.begin(graph.getNodeCount());
    uint32_t* stamp = w.stamp.data();
    auto& buckets = w.reachBuckets;
    auto bucketOf = [&](const Node& n) {
        const int64_t d = std::llabs(int64_t{n.getX()} - end.x) + std::llabs(int64_t{n.getY()} - end.y);
        return static_cast<int>(std::min<int64_t>(d >> kReachShift, kReachBuckets - 1));
    };
    int low = bucketOf(graph.node(s));
    int high = low;
    int waiting = 1;
    buckets[static_cast<std::size_t>(low)].push_back(s);
    stamp[s] = epoch;
    auto clearBuckets = [&] {
        for (int k = 0; k <= high; ++k)
            buckets[static_cast<std::size_t>(k)].clear();
    };
    // A path across a maze with cycles is a few times its side long; a perfect
    // maze's winding path usually exceeds the budget and falls back.
    const int budgetNodes = 8 * static_cast<int>(std::sqrt(static_cast<double>(graph.getNodeCount()))) + 64;
    for (int budget = budgetNodes; waiting > 0; --budget) {
        if (budget == 0) break;
        while (buckets[static_cast<std::size_t>(low)].empty())
            ++low;
        auto& bucket = buckets[static_cast<std::size_t>(low)];
        const int c = bucket.back();
        bucket.pop_back();
        --waiting;
        if (standsAt(graph.node(c), end)) {
            clearBuckets();
            return 1;
        }
        for (const int r : graph.neighbors(c)) {
            const Node& rn = graph.node(r);
            if (!rn.isAlive() || stamp[r] == epoch) continue;
            stamp[r] = epoch;
            const int k = bucketOf(rn);
            buckets[static_cast<std::size_t>(k)].push_back(r);
            ++waiting;
            low = std::min(low, k);
            high = std::max(high, k);
        }
    }
    clearBuckets();
    return waiting == 0 ? 0 : -1;
}

// Plain breadth-first search from s until it takes a node on the end point.
bool breadthFirstToTheEnd(const Graph& graph, int s, const Point& end, Scratch& w) {
    const uint32_t epoch = w.begin(graph.getNodeCount());
    uint32_t* stamp = w.stamp.data();
    int32_t* queue = w.queue.data();
    int head = 0;
    int tail = 0;
    queue[tail++] = s;
    stamp[s] = epoch;
    while (head < tail) {
        prefetchAhead(graph, queue, head, tail);
        const int c = queue[head++];
        if (standsAt(graph.node(c), end)) return true;
        const NeighborList& list = graph.neighbors(c);
        const int n = list.size();
        const int32_t* items = list.begin();
        // Four slots at least, spares filled with c (already visited), so
        // the usual short lists are walked without a length branch.
        auto visit = [&](int r) {
            if (!graph.node(r).isAlive()) return;
            const int fresh = stamp[r] != epoch;
            stamp[r] = epoch;
            queue[tail] = r;
            tail += fresh;
        };
        if (n <= 4) {
            for (int i = 0; i < 4; ++i) {
                const int keep = -static_cast<int>(i < n);
                visit((items[i] & keep) | (c & ~keep));
            }
        } else {
            for (int i = 0; i < n; ++i)
                visit(items[i]);
        }
    }
    return false;
}

}  // namespace

bool isSolvable(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end, int windowWidth) {
    if (!graphPtr) return false;
    const Graph& graph = *graphPtr;
    const int s = graph.findNearestNode(start.x, start.y, windowWidth);
    if (s < 0) return false;
    // Reachability does not depend on the order nodes are visited in, so the
    // search first heads for the end point. Where the end is reachable this
    // usually finds it after a few hundred nodes instead of the whole maze.
    // The buckets cost more per node than a plain queue, so once a budget of
    // nodes is spent (an unreachable end means visiting everything) the
    // search starts over as a plain breadth-first one: handing over the
    // scattered waiting nodes instead proved slower than starting afresh.
    Scratch& w = scratch();
    const int headed = towardsTheEnd(graph, s, end, w);
    if (headed >= 0) return headed == 1;
    return breadthFirstToTheEnd(graph, s, end, w);
}
