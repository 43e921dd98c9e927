// The order Graph::clone gives a neighbour list, worked out from the source
// list alone. Both generators draw against the lists of a clone; knowing its
// order lets them skip building one.
#pragma once

#include <cstdint>

#include "graph/Graph.h"

// clone replays addEdge(i, k) over every list in node order, so node `self`
// receives its lower neighbours first, ascending (each appended while that
// neighbour was replayed), then its higher ones in source order. This holds
// for symmetric lists without repeats, which every Graph operation keeps.
// Writes the entries of `list` that pass `keep`, in clone order, to `out`
// and returns how many there are.
template <typename Keep>
int cloneOrdered(const NeighborList& list, int self, int32_t* out, Keep keep) {
    int count = 0;
    for (const int k : list) {
        if (k >= self || !keep(k)) continue;
        int j = count++;
        while (j > 0 && out[j - 1] > k) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = k;
    }
    for (const int k : list)
        if (k > self && keep(k)) out[count++] = k;
    return count;
}
