// Kruskal's algorithm with corridor budgets per direction, forced corridors
// across every row and column gap, and extra corridors that close cycles.
// The budgets come from the orthogonal grid's edge counts on every layout.
// The budgets can leave parts apart: jitter moves edges between classes, a
// negative cycle bias asks for fewer corridors than a spanning tree has, the
// triangular grid has fewer vertical edges than its budget, a shape cuts rows
// apart. On the square grids that is the algorithm's own result and stays.
// Grids cut to a shape or a picture, and the triangular and circular layouts,
// ask for PartsApart::Join: after the budgeted carving, the parts left apart
// are joined without the budget test, so those mazes are always connected.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Union-find with path compression and union by rank. The generator keeps
// the same two lists inside its per-node records, next to the other data it
// reads for a node; this class serves the step-by-step form of the tests.
class DisjointSet {
public:
    explicit DisjointSet(int n);
    // Points every node on the way straight at the root.
    int find(int i) {
        int root = i;
        while (parent[at(root)] != root)
            root = parent[at(root)];
        while (parent[at(i)] != root) {
            const int next = parent[at(i)];
            parent[at(i)] = root;
            i = next;
        }
        return root;
    }
    void unite(int a, int b);

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }

    std::vector<int> parent;
    std::vector<uint8_t> rank;  // at most log2 of the node count
};

// How many horizontal and vertical corridors one call may carve. 64-bit,
// because the panel does not clamp the biases and a bias of, say, 1e30 must
// not overflow anything downstream.
struct KruskalBudgets {
    int64_t extraCorridors = 0;
    int64_t horizontalBudget = 0;
    int64_t verticalBudget = 0;
};

// float -> int toward zero, defined for every input: NaN gives 0 and values
// outside the int range saturate. Inside the range it is a plain truncation.
int truncToInt(float value);

// The budgets from 32-bit float products truncated toward zero; the budget
// arithmetic of both generator forms goes through here.
KruskalBudgets computeKruskalBudgets(int nodeCount, int rows, int cols, float verticalBias, float cycleBias);
// The budgets of `graph`: its rows and columns, or on a grid cut to a shape
// (or with cells of its own) the rows and columns that still hold a node.
KruskalBudgets computeKruskalBudgets(const Graph& graph, float verticalBias, float cycleBias);

// What becomes of the parts the budgeted carving leaves apart.
enum class PartsApart : uint8_t {
    Leave,  // the three square grids, uncut
    Join,   // cut grids, triangular and circular layouts
};

// Carves `graph` in place and returns the same object.
std::shared_ptr<Graph> generateKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                   uint32_t seed = wallClockSeed(),
                                                   PartsApart parts = PartsApart::Leave);
// The same maze, every corridor written to `recorder` as a Join in the
// order it was carved.
std::shared_ptr<Graph> generateKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                   uint32_t seed, GenerationRecorder& recorder,
                                                   PartsApart parts = PartsApart::Leave);
