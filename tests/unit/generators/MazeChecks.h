// Structural checks shared by the generator tests: connectivity, edge
// containment and list order against the grid a maze was carved from.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "graph/Graph.h"

namespace mazecheck {

inline bool isConnected(const Graph& g) {
    const int n = g.getNodeCount();
    if (n == 0) return true;
    std::vector<char> seen(static_cast<std::size_t>(n), 0);
    std::vector<int> todo{0};
    seen[0] = 1;
    int reached = 1;
    while (!todo.empty()) {
        const int v = todo.back();
        todo.pop_back();
        for (const int w : g.neighbors(v)) {
            if (seen[static_cast<std::size_t>(w)]) continue;
            seen[static_cast<std::size_t>(w)] = 1;
            ++reached;
            todo.push_back(w);
        }
    }
    return reached == n;
}

inline bool isSpanningTree(const Graph& g) { return isConnected(g) && g.edgeCount() == g.getNodeCount() - 1; }

// Empty when every list of `maze` is symmetric, free of duplicates, and
// holds only edges `base` has; otherwise the first offending entry.
inline std::string carvedFrom(const Graph& maze, const Graph& base) {
    for (int i = 0; i < maze.getNodeCount(); ++i) {
        const NeighborList& list = maze.neighbors(i);
        for (int a = 0; a < list.size(); ++a) {
            const int k = list[a];
            const std::string edge = std::to_string(i) + "-" + std::to_string(k);
            if (!base.hasEdge(i, k)) return "edge " + edge + " not in the input";
            if (!maze.hasEdge(k, i)) return "edge " + edge + " is one-way";
            for (int b = a + 1; b < list.size(); ++b)
                if (list[b] == k) return "edge " + edge + " listed twice";
        }
    }
    return {};
}

// True when each list of `maze` is a subsequence of the same list in `base`.
inline bool keepsInputOrder(const Graph& maze, const Graph& base) {
    for (int i = 0; i < maze.getNodeCount(); ++i) {
        const NeighborList& in = base.neighbors(i);
        const int32_t* from = in.begin();
        for (const int k : maze.neighbors(i)) {
            from = std::find(from, in.end(), k);
            if (from == in.end()) return false;
            ++from;
        }
    }
    return true;
}

}  // namespace mazecheck
