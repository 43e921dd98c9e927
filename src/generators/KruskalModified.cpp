#include "generators/KruskalModified.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>

#include "generators/CloneOrder.h"

DisjointSet::DisjointSet(int n)
    : parent(static_cast<std::size_t>(n > 0 ? n : 0)), rank(static_cast<std::size_t>(n > 0 ? n : 0), 0) {
    std::iota(parent.begin(), parent.end(), 0);
}

void DisjointSet::unite(int a, int b) {
    const int ra = find(a);
    const int rb = find(b);
    if (ra == rb) return;
    int& rankA = rank[at(ra)];
    int& rankB = rank[at(rb)];
    if (rankA < rankB) {
        parent[at(ra)] = rb;
    } else {
        parent[at(rb)] = ra;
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

// A node's shuffled neighbours with the corridor class of each edge. The
// classes are worked out once, in node order, where positions are read
// almost sequentially, instead of at each test in the random `order`.
struct ShuffledList {
    int32_t items[NeighborList::kCapacity];
    int32_t count;
    uint32_t horizontal;  // bit e set: the edge to items[e] is a horizontal corridor
};

// One call's working state. Two things stand in for the copies the literal
// form makes. `shuffledLists` is built from the clone-ordered input lists,
// and the walls lists are never stored: the graph is emptied and then only
// receives carved edges, all taken from those same lists, so the walls of a
// node are its shuffled entries that its graph list does not hold yet. And
// the literal form scans all ordered node pairs in `order` for phases 1, 2
// and 4; here `position` (the inverse of order) lets each node pick its
// partners by order rank instead.
class KruskalCarver {
public:
    KruskalCarver(Graph& target, const KruskalBudgets& budgets, uint32_t seed)
        : graph(target),
          n(target.getNodeCount()),
          cols(target.getCols()),
          shuffledLists(std::make_unique_for_overwrite<ShuffledList[]>(at(n))),
          sets(n),
          order(std::make_unique_for_overwrite<int32_t[]>(at(n))),
          position(std::make_unique_for_overwrite<int32_t[]>(at(n))),
          horizontalBudget(budgets.horizontalBudget),
          verticalBudget(budgets.verticalBudget) {
        Engine engine(seed);
        for (int i = 0; i < n; ++i) {
            ShuffledList& list = shuffledLists[at(i)];
            list.count = cloneOrdered(graph.neighbors(i), i, list.items, [](int) { return true; });
            shuffleInPlace(list.items, list.count, engine);
            list.horizontal = 0;
            for (int e = 0; e < list.count; ++e)
                if (isHorizontal(i, list.items[e])) list.horizontal |= 1u << e;
        }
        for (NeighborList& list : graph.getAdjacencyList())
            list.clear();
        std::iota(order.get(), order.get() + n, 0);
        shuffleInPlace(order.get(), n, engine);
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

    // The not yet carved edges of u, in shuffled order, with their classes.
    int walls(int u, int32_t* out, bool* horizontal) const {
        const ShuffledList& list = shuffledLists[at(u)];
        const NeighborList& carved = graph.neighbors(u);
        int count = 0;
        for (int e = 0; e < list.count; ++e) {
            if (carved.contains(list.items[e])) continue;
            out[count] = list.items[e];
            horizontal[count++] = (list.horizontal >> e & 1u) != 0;
        }
        return count;
    }

    void carve(int a, int b) {
        graph.addEdge(a, b);
        sets.unite(a, b);
    }

    // Carves (a, b) when its class still has budget.
    bool carveWithinBudget(int a, int b, bool horizontal) {
        if (horizontal) {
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

    // One corridor from gap g to gap g + 1 for each g < gapCount: the first
    // pair (u, w) in nested `order` order. That is the u earliest in order
    // with a qualifying walls neighbour, joined to its qualifying neighbour
    // earliest in order; one sweep over order finds it for every gap. The
    // gaps own disjoint edge sets, so finding all before carving any gives
    // the same pairs; carving still goes gap by gap, as list order depends on it.
    template <typename GapOf>
    void forceAcrossGaps(int gapCount, GapOf gapOf, int& counter) {
        if (gapCount <= 0) return;
        std::vector<int32_t> firstU(at(gapCount), -1);
        std::vector<int32_t> firstW(at(gapCount), -1);
        int found = 0;
        for (int p = 0; p < n && found < gapCount; ++p) {
            const int u = order[at(p)];
            const int gap = gapOf(u);
            if (gap >= gapCount || firstU[at(gap)] >= 0) continue;
            int32_t partners[NeighborList::kCapacity];
            bool horizontal[NeighborList::kCapacity];
            const int count = walls(u, partners, horizontal);
            int best = -1;
            for (int e = 0; e < count; ++e) {
                const int w = partners[e];
                if (gapOf(w) == gap + 1 && (best < 0 || position[at(w)] < position[at(best)])) best = w;
            }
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

    // The sets change only when an edge is carved, so h's root is looked up
    // again only then; skipping the other look-ups only skips compression.
    void budgetedKruskal() {
        for (int p = 0; p < n && !budgetsSpent(); ++p) {
            const int h = order[at(p)];
            const ShuffledList& list = shuffledLists[at(h)];
            int rootH = sets.find(h);
            for (int e = 0; e < list.count; ++e) {
                const int t = list.items[e];
                if (sets.find(t) != rootH && carveWithinBudget(h, t, (list.horizontal >> e & 1u) != 0))
                    rootH = sets.find(h);
            }
        }
    }

    // The literal form repeats full passes over the pairs (t, u), t in order
    // and u in order, until the budgets are spent or a pass carves nothing.
    // One pass is enough: a class still short of its budget at the end of a
    // pass was short all through it, so every edge of that class the pass met
    // was carved and a second pass would carve nothing. Within the pass, t's
    // walls neighbours are taken by order rank when t comes up, which already
    // leaves out the edges carved earlier in the pass; the ones carved at t
    // itself are distinct entries of that snapshot.
    void extraCorridors() {
        if (int64_t{horizontalCount} + verticalCount >= horizontalBudget + verticalBudget) return;
        for (int p = 0; p < n && !budgetsSpent(); ++p) {
            const int t = order[at(p)];
            int32_t partners[NeighborList::kCapacity];
            bool horizontal[NeighborList::kCapacity];
            const int count = walls(t, partners, horizontal);
            sortByPosition(partners, horizontal, count);
            for (int e = 0; e < count; ++e)
                carveWithinBudget(t, partners[e], horizontal[e]);
        }
    }

    void sortByPosition(int32_t* items, bool* horizontal, int count) const {
        for (int i = 1; i < count; ++i) {
            const int32_t v = items[i];
            const bool h = horizontal[i];
            const int key = position[at(v)];
            int j = i - 1;
            while (j >= 0 && position[at(items[j])] > key) {
                items[j + 1] = items[j];
                horizontal[j + 1] = horizontal[j];
                --j;
            }
            items[j + 1] = v;
            horizontal[j + 1] = h;
        }
    }

    Graph& graph;
    const int n;
    const int cols;
    std::unique_ptr<ShuffledList[]> shuffledLists;
    DisjointSet sets;
    std::unique_ptr<int32_t[]> order;
    std::unique_ptr<int32_t[]> position;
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
