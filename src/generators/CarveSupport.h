// Pieces the static generators share: turning what a generator decided (a
// tree of parent links, or open sides per cell of the orthogonal grid) into
// the maze's neighbour lists, and the connected parts of an input graph for
// the random walks, which must never wait for a cell they cannot reach.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Graph.h"

namespace carve {

constexpr int32_t kUnreached = -2;  // parent of a cell no tree reached
constexpr int32_t kRoot = -1;       // parent of a tree's first cell

inline std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Keeps the corridors between each cell and its parent, in the order of the
// input lists, and drops every other one. The entries are filtered in place
// without a branch: which ones stay is random, and a mispredicted branch per
// entry would cost more than the rest of the pass. The list is read whole
// before the first store into it, so no load waits on a store.
inline void keepTreeEdges(Graph& graph, const int32_t* parent) {
    const int n = graph.getNodeCount();
    for (int i = 0; i < n; ++i) {
        NeighborList& list = graph.neighbors(i);
        const int32_t own = parent[at(i)];
        const int size = list.size();
        int32_t in[NeighborList::kCapacity];
        for (int j = 0; j < NeighborList::kCapacity; ++j)
            in[j] = list[j];
        int kept = 0;
        for (int j = 0; j < size; ++j) {
            const int k = in[j];
            list[kept] = k;
            kept += static_cast<int>((parent[at(k)] == i) | (own == k));
        }
        list.truncate(kept);
    }
}

// Open sides of a cell of the orthogonal grid (node (r, c) is r * cols + c).
enum OpenSide : uint8_t {
    kOpenNextColumn = 1,  // the corridor to (r, c + 1)
    kOpenNextRow = 2,     // the corridor to (r + 1, c)
};

// Keeps the corridors `open` marks, in the order of the input lists; every
// other entry goes, including any corridor that is not orthogonal. Filtered
// in place without a branch, as keepTreeEdges.
inline void keepOpenSides(Graph& graph, const uint8_t* open) {
    const int rows = graph.getRows();
    const int cols = graph.getCols();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int i = r * cols + c;
            NeighborList& list = graph.neighbors(i);
            const unsigned own = open[at(i)];
            const bool hasNext = c + 1 < cols;
            const bool hasPrevious = c > 0;
            // The list is read whole before the first store into it, so no
            // load waits on a store (a store-forwarding stall per cell).
            int32_t in[NeighborList::kCapacity];
            const int size = list.size();
            for (int j = 0; j < NeighborList::kCapacity; ++j)
                in[j] = list[j];
            int kept = 0;
            for (int j = 0; j < size; ++j) {
                const int k = in[j];
                const unsigned other = open[at(k)];
                const bool keep = ((k == i + 1) & hasNext & ((own & kOpenNextColumn) != 0)) |
                                  ((k == i - 1) & hasPrevious & ((other & kOpenNextColumn) != 0)) |
                                  ((k == i + cols) & ((own & kOpenNextRow) != 0)) |
                                  ((k == i - cols) & ((other & kOpenNextRow) != 0));
                list[kept] = k;
                kept += static_cast<int>(keep);
            }
            list.truncate(kept);
        }
    }
}

// True when the graph is the rows x cols grid the builders make, with a node
// in every slot: the row-wise generators index cells by (r, c).
inline bool isFullGrid(const Graph& graph) {
    const int64_t cells = int64_t{graph.getRows()} * graph.getCols();
    if (graph.getRows() <= 0 || graph.getCols() <= 0 || cells != graph.getNodeCount()) return false;
    for (int i = 0; i < graph.getNodeCount(); ++i)
        if (!graph.hasNode(i)) return false;
    return true;
}

// Labels each node with the number of its connected part (0, 1, ... in
// order of each part's lowest node) and returns how many parts there are.
inline int labelParts(const Graph& graph, std::vector<int32_t>& part) {
    const int n = graph.getNodeCount();
    part.assign(at(n), -1);
    std::vector<int32_t> todo;
    int parts = 0;
    for (int s = 0; s < n; ++s) {
        if (part[at(s)] >= 0) continue;
        part[at(s)] = parts;
        todo.assign(1, s);
        while (!todo.empty()) {
            const int v = todo.back();
            todo.pop_back();
            for (const int k : graph.neighbors(v)) {
                if (part[at(k)] >= 0) continue;
                part[at(k)] = parts;
                todo.push_back(k);
            }
        }
        ++parts;
    }
    return parts;
}

}  // namespace carve
