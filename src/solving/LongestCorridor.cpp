// The longest corridor of a graph, which the heuristics' scale needs: one
// pass over every neighbour list; and bidirectional A*'s potentials.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "solving/StepCosts.h"

namespace search_internal {

// Squared lengths in doubles: a difference of two int32 is exact, and so is
// a squared length below 2^53 (any maze drawn on a screen); farther apart a
// sum rounds, the same way in both passes, and nothing overflows.
double scanLongestCorridor(const Graph& graph) {
    const int n = graph.getNodeCount();
    if (n <= 0) return 0.0;
    const Node* nodes = &graph.node(0);
    const NeighborList* lists = &graph.neighbors(0);
    // One running maximum per slot, so that they do not wait on each other.
    double most[4] = {0.0, 0.0, 0.0, 0.0};
    // A fixed four slots (eight for longer lists), the unused ones pointing
    // at the node itself, which is 0 pixels away: the number of neighbours
    // changes from node to node in a maze, and any branch on it mispredicted
    // at nearly every node.
    for (int i = 0; i < n; ++i) {
        const NeighborList& list = lists[i];
        const int count = list.size() & -static_cast<int>(graph.hasNode(i));
        const int32_t* items = list.begin();
        const double x = nodes[i].getX(), y = nodes[i].getY();
        auto take = [&](int k) __attribute__((always_inline)) {
            const int32_t keep = -static_cast<int32_t>(k < count);  // all ones for a real entry
            const int32_t j = (items[k] & keep) | (i & ~keep);      // a stale slot is never read as a node
            const double dx = x - nodes[j].getX(), dy = y - nodes[j].getY();
            most[k & 3] = std::max(most[k & 3], dx * dx + dy * dy);
        };
        take(0);
        take(1);
        take(2);
        take(3);
        if (count > 4)
            for (int k = 4; k < NeighborList::kCapacity; ++k)
                take(k);
    }
    return std::sqrt(std::max(std::max(most[0], most[1]), std::max(most[2], most[3])));
}

bool heuristicPotentials(const Graph& graph, int heuristic, const Point& from, const Point& to, double factor,
                         int32_t* out) {
    return withHeuristic(heuristic, [&]<int H>() {
        bool fits = true;
        for (int i = 0; i < graph.getNodeCount(); ++i) {
            const int x = graph.node(i).getX(), y = graph.node(i).getY();
            const double toEnd = heuristicOf<H, false>(x, y, to.x, to.y);
            const double p = factor * (toEnd - heuristicOf<H, false>(x, y, from.x, from.y)) / 2;
            const bool in = p >= -2147483648.0 && p < 2147483648.0;
            fits &= in;
            if (in) out[i] = static_cast<int32_t>(floorOf(p));  // rounded down, as the searches round them
        }
        return fits;
    });
}

}  // namespace search_internal

std::vector<SameGraphScope::Kept>& SameGraphScope::kept() {
    thread_local std::vector<Kept> list;
    return list;
}

double SameGraphScope::longestOf(const Graph& graph) {
    for (auto it = kept().rbegin(); it != kept().rend(); ++it)
        if (it->graph == &graph) {
            if (!it->known) *it = {&graph, true, search_internal::scanLongestCorridor(graph)};
            return it->longest;
        }
    return search_internal::scanLongestCorridor(graph);
}
