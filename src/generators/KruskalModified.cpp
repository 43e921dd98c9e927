#include "generators/KruskalModified.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

DisjointSet::DisjointSet(int n)
    : parent(static_cast<std::size_t>(n > 0 ? n : 0)), rank(static_cast<std::size_t>(n > 0 ? n : 0), 0) {
    std::iota(parent.begin(), parent.end(), 0);
}

int DisjointSet::find(int i) {
    int root = i;
    while (parent[static_cast<std::size_t>(root)] != root)
        root = parent[static_cast<std::size_t>(root)];
    while (parent[static_cast<std::size_t>(i)] != root) {
        const int next = parent[static_cast<std::size_t>(i)];
        parent[static_cast<std::size_t>(i)] = root;
        i = next;
    }
    return root;
}

void DisjointSet::unite(int a, int b) {
    const int ra = find(a);
    const int rb = find(b);
    if (ra == rb) return;
    int& rankA = rank[static_cast<std::size_t>(ra)];
    int& rankB = rank[static_cast<std::size_t>(rb)];
    if (rankA < rankB) {
        parent[static_cast<std::size_t>(ra)] = rb;
    } else {
        parent[static_cast<std::size_t>(rb)] = ra;
        if (rankA == rankB) ++rankA;
    }
}

int truncToInt(float value) {
    if (std::isnan(value)) return 0;
    // -2^31 is exact in float; 2^31 is the first float above INT_MAX.
    constexpr float kLow = -2147483648.0f;
    constexpr float kHigh = 2147483648.0f;
    if (value <= kLow) return std::numeric_limits<int>::min();
    if (value >= kHigh) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

KruskalBudgets computeKruskalBudgets(int nodeCount, int rows, int cols, float verticalBias, float cycleBias) {
    const int64_t n = nodeCount;
    const int64_t possibleCycles = n + 1 - rows - cols;
    KruskalBudgets b;
    b.extraCorridors = truncToInt(static_cast<float>(possibleCycles) * cycleBias);
    const int64_t wallCount = possibleCycles - b.extraCorridors;
    const int64_t horizontalWalls = truncToInt(static_cast<float>(wallCount) * verticalBias);
    b.horizontalBudget = n - rows - horizontalWalls;
    b.verticalBudget = n - cols - (wallCount - horizontalWalls);
    return b;
}

namespace {

// One call's working state. The literal form scans all ordered node pairs
// in `order` for phases 1, 2 and 4; here `position` (the inverse of order)
// lets each node pick its partners by order rank instead.
class KruskalCarver {
public:
    KruskalCarver(Graph& target, const KruskalBudgets& budgets, uint32_t seed)
        : graph(target),
          n(target.getNodeCount()),
          cols(target.getCols()),
          walls(target.clone()),
          sets(n),
          horizontalBudget(budgets.horizontalBudget),
          verticalBudget(budgets.verticalBudget) {
        Engine engine(seed);
        // A second clone would hold the same lists as walls does now.
        shuffledLists = walls->getAdjacencyList();
        for (NeighborList& list : shuffledLists)
            shuffleInPlace(list.begin(), list.size(), engine);
        for (NeighborList& list : graph.getAdjacencyList())
            list.clear();
        order.resize(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        shuffleInPlace(order, engine);
        position.resize(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p)
            position[at(order[at(p)])] = p;
    }

    void run(int rows) {
        // Every diagonal crosses a column gap and a row gap: the row pass must
        // see what the column pass carved, so they run one after the other.
        forceAcrossGaps(
            cols - 1, [this](int k) { return k % cols; }, verticalCount);
        forceAcrossGaps(
            rows - 1, [this](int k) { return k / cols; }, horizontalCount);
        budgetedKruskal();
        extraCorridors();
    }

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }

    bool isHorizontal(int p, int q) const {
        const Node& a = graph.node(p);
        const Node& b = graph.node(q);
        const int64_t dx = std::llabs(int64_t{a.getX()} - b.getX());
        const int64_t dy = std::llabs(int64_t{a.getY()} - b.getY());
        return dx > dy;
    }

    // Carves (a, b) when its class still has budget.
    bool carveWithinBudget(int a, int b) {
        if (isHorizontal(a, b)) {
            if (horizontalCount >= horizontalBudget) return false;
            ++horizontalCount;
        } else {
            if (verticalCount >= verticalBudget) return false;
            ++verticalCount;
        }
        carve(a, b);
        return true;
    }

    bool budgetsSpent() const { return horizontalCount >= horizontalBudget && verticalCount >= verticalBudget; }

    void carve(int a, int b) {
        graph.addEdge(a, b);
        walls->removeEdge(a, b);
        sets.unite(a, b);
    }

    // One corridor from gap g to gap g + 1 for each g < gapCount: the first
    // pair (u, w) in nested `order` order. That is the u earliest in order
    // with a qualifying walls neighbour, joined to its qualifying neighbour
    // earliest in order; one sweep over order finds it for every gap. The
    // gaps own disjoint edge sets, so finding all before carving any gives
    // the same pairs; carving still goes gap by gap, as list order depends on it.
    template <typename GapOf>
    void forceAcrossGaps(int gapCount, GapOf gapOf, int& counter) {
        if (gapCount <= 0) return;
        firstU.assign(at(gapCount), -1);
        firstW.assign(at(gapCount), -1);
        int found = 0;
        for (int p = 0; p < n && found < gapCount; ++p) {
            const int u = order[at(p)];
            const int gap = gapOf(u);
            if (gap >= gapCount || firstU[at(gap)] >= 0) continue;
            int best = -1;
            for (const int w : walls->neighbors(u))
                if (gapOf(w) == gap + 1 && (best < 0 || position[at(w)] < position[at(best)])) best = w;
            if (best < 0) continue;
            firstU[at(gap)] = u;
            firstW[at(gap)] = best;
            ++found;
        }
        for (int gap = 0; gap < gapCount; ++gap) {
            if (firstU[at(gap)] < 0) continue;
            carve(firstU[at(gap)], firstW[at(gap)]);
            ++counter;
        }
    }

    void budgetedKruskal() {
        for (int p = 0; p < n && !budgetsSpent(); ++p) {
            const int h = order[at(p)];
            for (const int t : shuffledLists[at(h)])
                if (sets.find(t) != sets.find(h)) carveWithinBudget(h, t);
        }
    }

    // A pass visits the pairs (t, u) with t in order and, for each t, its
    // walls neighbours by order rank. Taking t's list when t comes up already
    // leaves out edges carved earlier in the pass; the ones carved at t
    // itself are distinct entries of that snapshot.
    void extraCorridors() {
        while (int64_t{horizontalCount} + verticalCount < horizontalBudget + verticalBudget) {
            bool carved = false;
            for (int p = 0; p < n && !budgetsSpent(); ++p) {
                const int t = order[at(p)];
                NeighborList partners = walls->neighbors(t);
                sortByPosition(partners);
                for (const int u : partners)
                    carved |= carveWithinBudget(t, u);
            }
            // A class can hold fewer edges than its budget (jitter moves an
            // edge's class; biases outside 0..1): then a pass carves nothing
            // and another one never would.
            if (!carved) break;
        }
    }

    void sortByPosition(NeighborList& list) const {
        for (int i = 1; i < list.size(); ++i) {
            const int v = list[i];
            const int key = position[at(v)];
            int j = i - 1;
            while (j >= 0 && position[at(list[j])] > key) {
                list[j + 1] = list[j];
                --j;
            }
            list[j + 1] = v;
        }
    }

    Graph& graph;
    const int n;
    const int cols;
    std::shared_ptr<Graph> walls;
    AdjacencyList shuffledLists;
    DisjointSet sets;
    std::vector<int32_t> order;
    std::vector<int32_t> position;
    std::vector<int32_t> firstU;
    std::vector<int32_t> firstW;
    const int64_t horizontalBudget;
    const int64_t verticalBudget;
    int horizontalCount = 0;
    int verticalCount = 0;
};

}  // namespace

std::shared_ptr<Graph> generateKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                   uint32_t seed) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const KruskalBudgets budgets =
        computeKruskalBudgets(graph->getNodeCount(), graph->getRows(), graph->getCols(), verticalBias, cycleBias);
    KruskalCarver(*graph, budgets, seed).run(graph->getRows());
    return graph;
}
