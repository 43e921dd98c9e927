// How the searches walk a node's neighbours: in ascending index without
// branches where the order is unpredictable, with the next nodes' data
// prefetched. Internal to the searches and the reachability test.
#pragma once

#include <cstdint>

#include "graph/Graph.h"
#include "graph/Point.h"

namespace search_internal {

inline bool standsAt(const Node& n, const Point& p) { return n.getX() == p.x && n.getY() == p.y; }

// Orders a and b without a branch (their order is unpredictable in a maze).
inline void exchange(int& a, int& b) {
    const int64_t d = int64_t{b} - a;
    const int64_t m = d >> 63;  // all ones when b < a
    const auto lo = static_cast<int>(a + (d & m));
    const auto hi = static_cast<int>(b - (d & m));
    a = lo;
    b = hi;
}

static_assert(NeighborList::kCapacity >= 4);

// c's neighbours in ascending order. Lists of up to four (every orthogonal
// grid) take four slots, the spare ones filled with c itself: every search
// here treats a node as its own neighbour as a no-op (it is already visited,
// or its cost cannot improve on itself), so the caller walks a fixed four
// slots without a length-dependent branch. Longer lists are sorted and
// walked as they are. Returns the number of slots to walk.
inline int sortedNeighbors(const Graph& graph, int c, int* out) {
    const NeighborList& list = graph.neighbors(c);
    const int n = list.size();
    if (n <= 4) {
        // The list's storage always holds kCapacity entries; stale ones are
        // masked out, never used.
        const int32_t* items = list.begin();
        for (int i = 0; i < 4; ++i) {
            const int keep = -static_cast<int>(i < n);  // all ones for a real entry
            out[i] = (items[i] & keep) | (c & ~keep);
        }
        exchange(out[0], out[1]);
        exchange(out[2], out[3]);
        exchange(out[0], out[2]);
        exchange(out[1], out[3]);
        exchange(out[1], out[2]);
        return 4;
    }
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

// Calls f(i) for the slots 0 to 3 of a neighbour list whatever its count
// (the caller makes a slot past the count harmless, for a loop over the
// count mispredicts in a maze), then for the slots from 4 up to count.
template <typename F>
__attribute__((always_inline)) inline void forFourSlotsOrMore(int count, F&& f) {
    f(0);
    f(1);
    f(2);
    f(3);
    for (int i = 4; i < count; ++i)
        f(i);
}

// A neighbour list can straddle two cache lines; fetch both.
// The prefetch helpers are always inlined: a function that only prefetches
// reads memory and changes nothing, so the compiler may take it for pure
// and drop a call to it before inlining it.
__attribute__((always_inline)) inline void prefetchNeighbors(const Graph& graph, int c) {
    const auto* list = reinterpret_cast<const char*>(&graph.neighbors(c));
    __builtin_prefetch(list);
    __builtin_prefetch(list + sizeof(NeighborList) - 1);
}

// The queue says which nodes come next; in a maze with cycles they lie all
// over the graph, and waiting for their lists and positions dominated.
__attribute__((always_inline)) inline void prefetchAhead(const Graph& graph, const int32_t* queue, int head,
                                                         int tail) {
    constexpr int kDistance = 12;
    if (head + kDistance < tail) {
        const int next = queue[head + kDistance];
        prefetchNeighbors(graph, next);
        __builtin_prefetch(&graph.node(next));
    }
}

}  // namespace search_internal
