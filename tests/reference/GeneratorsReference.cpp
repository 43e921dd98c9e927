/*
 * Carves a maze into the caller's graph in place and returns that same pointer. In both generators
 * a clone named walls holds the original edges not yet carved, so it tells which corridors are
 * still on offer while graph changes. The depth-first form deletes the uncarved edges at the end,
 * whereas the Kruskal form empties graph first and adds corridors back. One engine per call
 * supplies every draw, so the number and order of draws decide the maze.
 */
#include "reference/GeneratorsReference.h"

#include <cstdlib>
#include <numeric>
#include <vector>

#include "generators/KruskalModified.h"
#include "graph/Random.h"

// Walks from node 0 with an explicit stack whose top is the current node. Nodes that cannot be
// reached from node 0 are never visited and end up with no edges.
std::shared_ptr<Graph> referenceDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    const int n = graph->getNodeCount();
    if (n == 0) return graph;  // node 0 is pushed unconditionally below

    Engine engine(seed);
    std::shared_ptr<Graph> walls = graph->clone();
    std::vector<bool> visited(static_cast<std::size_t>(n), false);

    std::vector<int> stack{0};
    visited[0] = true;
    int current = 0;
    while (!stack.empty()) {
        std::vector<int> candidates;
        for (const int k : walls->getAdjacencyList()[static_cast<std::size_t>(current)])
            if (!visited[static_cast<std::size_t>(k)]) candidates.push_back(k);
        if (!candidates.empty()) {
            // Drawn even for a single candidate but not when backtracking. The shift keeps the top
            // 15 bits: a draw of 393216 gives 3, which among 2 candidates picks index 1.
            const uint32_t r = static_cast<uint32_t>(engine());
            const int next = candidates[(r >> 17) % candidates.size()];
            walls->removeEdge(current, next);
            stack.push_back(next);
            visited[static_cast<std::size_t>(next)] = true;
            current = next;
        } else {
            stack.pop_back();
            if (!stack.empty()) current = stack.back();
        }
    }

    // The walk took its edges out of walls, so removing what is left there leaves graph with just
    // the walked tree.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (walls->hasEdge(i, j)) graph->removeEdge(i, j);
    return graph;
}

std::shared_ptr<Graph> referenceKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                    uint32_t seed, PartsApart parts) {
    const int n = graph->getNodeCount();
    const int rows = graph->getRows();
    const int cols = graph->getCols();
    const KruskalBudgets budgets = computeKruskalBudgets(*graph, verticalBias, cycleBias);
    const int64_t horizontalBudget = budgets.horizontalBudget;
    const int64_t verticalBudget = budgets.verticalBudget;
    int horizontalCount = 0;
    int verticalCount = 0;

    std::shared_ptr<Graph> walls = graph->clone();
    // Never loses an edge, so phase 3 can iterate its lists while carve changes graph and walls.
    std::shared_ptr<Graph> shuffledLists = graph->clone();
    DisjointSet sets(n);
    Engine engine(seed);

    for (int i = 0; i < n; ++i) {
        NeighborList& list = shuffledLists->getAdjacencyList()[static_cast<std::size_t>(i)];
        shuffleInPlace(list.begin(), list.size(), engine);
        // Held by value because removeEdge changes the list being emptied.
        const NeighborList edges = graph->neighbors(i);
        for (const int j : edges)
            graph->removeEdge(i, j);
    }

    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Must follow the list shuffles, since all of them share the engine.
    shuffleInPlace(order, engine);

    auto carve = [&](int a, int b) {
        graph->addEdge(a, b);
        walls->removeEdge(a, b);
        sets.unite(a, b);
    };
    // The strict test counts an exact diagonal as vertical: 10 across and 10 down is not
    // horizontal, 10 across and 4 down is.
    auto isHorizontal = [&](int p, int q) {
        const Node& a = graph->node(p);
        const Node& b = graph->node(q);
        return std::llabs(int64_t{a.getX()} - b.getX()) > std::llabs(int64_t{a.getY()} - b.getY());
    };
    // Checks before carving, so a refusal changes nothing. Phases 1 and 2 call carve directly and
    // may already have spent the budget.
    auto carveWithinBudget = [&](int a, int b) {
        if (isHorizontal(a, b)) {
            if (horizontalCount >= horizontalBudget) return false;
            carve(a, b);
            ++horizontalCount;
        } else {
            if (verticalCount >= verticalBudget) return false;
            carve(a, b);
            ++verticalCount;
        }
        return true;
    };

    // Phase 1: one corridor across every column gap.
    for (int c = 0; c <= cols - 2; ++c) {
        bool done = false;
        for (const int u : order) {
            if (graph->cellCol(u) != c) continue;
            for (const int w : order) {
                // The first match in shuffled order wins; a gap without an edge stays uncarved.
                if (graph->cellCol(w) == c + 1 && walls->hasEdge(u, w)) {
                    carve(u, w);
                    ++verticalCount;
                    done = true;
                    break;
                }
            }
            if (done) break;
        }
    }

    // Phase 2: one corridor across every row gap.
    if (rows >= 2) {
        for (int r = 0; r <= rows - 2; ++r) {
            bool done = false;
            for (const int u : order) {
                if (graph->cellRow(u) != r) continue;
                for (const int w : order) {
                    if (graph->cellRow(w) == r + 1 && walls->hasEdge(u, w)) {
                        carve(u, w);
                        ++horizontalCount;
                        done = true;
                        break;
                    }
                }
                if (done) break;
            }
        }
    }

    // Phase 3: budgeted Kruskal.
    for (const int h : order)
        for (const int t : shuffledLists->neighbors(h))
            if (sets.find(t) != sets.find(h)) carveWithinBudget(h, t);

    // Cut grids and the later layouts only: phase 3 again without the
    // budgets, joining the parts they left apart.
    if (parts == PartsApart::Join)
        for (const int h : order)
            for (const int t : shuffledLists->neighbors(h))
                if (sets.find(t) != sets.find(h)) {
                    // Still counted, which leaves phase 4 less room.
                    carve(h, t);
                    ++(isHorizontal(h, t) ? horizontalCount : verticalCount);
                }

    // Phase 4: extra corridors, ending once a pass carves nothing.
    while (horizontalCount + verticalCount < horizontalBudget + verticalBudget) {
        // Only the sum is compared: with budgets 5 and 5, counts 7 and 3 end the loop.
        bool carved = false;
        for (const int t : order)
            for (const int u : order)
                if (walls->hasEdge(t, u) && carveWithinBudget(t, u)) carved = true;
        // Without this the loop would never end once a direction has budget left but no uncarved
        // edges.
        if (!carved) break;
    }
    return graph;
}
