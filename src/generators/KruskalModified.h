// Kruskal's algorithm with corridor budgets per direction, forced corridors
// across every row and column gap, and extra corridors that close cycles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "graph/Random.h"

// Union-find with path compression and union by rank.
class DisjointSet {
public:
    explicit DisjointSet(int n);
    int find(int i);
    void unite(int a, int b);

private:
    std::vector<int> parent;
    std::vector<int> rank;
};

// Carves `graph` in place and returns the same object.
std::shared_ptr<Graph> generateKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                   uint32_t seed = wallClockSeed());
