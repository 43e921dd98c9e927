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
    uint8_t& rankA = rank[at(ra)];
    uint8_t& rankB = rank[at(rb)];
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

// What one call keeps per node besides the lists. The graph's own lists hold
// the shuffled neighbours while the call runs (the literal form keeps them in
// a clone); the edges carved so far are marked here, as entry numbers, and
// become the graph's lists at the end. Eight bytes a node keep the working
// set small: at side 215 the call touches about 1 MB of its own.
struct NodeState {
    uint32_t carvedOrder = 0;  // entry numbers of the carved edges, 4 bits each, in carving order
    uint8_t carvedCount = 0;
    uint8_t carvedMask = 0;      // bit e: the edge to entry e is carved
    uint8_t horizontalMask = 0;  // bit e: the edge to entry e is a horizontal corridor
    uint8_t unused = 0;
};

// The literal form scans all ordered node pairs in `order` for phases 1, 2
// and 4; here `position` (the inverse of order) lets each node pick its
// partners by order rank instead. Its walls lists are the entries not yet
// marked carved.
class KruskalCarver {
public:
    KruskalCarver(Graph& target, const KruskalBudgets& budgets, uint32_t seed)
        : graph(target),
          n(target.getNodeCount()),
          cols(target.getCols()),
          state(at(n)),
          sets(n),
          order(std::make_unique_for_overwrite<int32_t[]>(at(n))),
          position(std::make_unique_for_overwrite<int32_t[]>(at(n))),
          horizontalBudget(budgets.horizontalBudget),
          verticalBudget(budgets.verticalBudget) {
        Engine engine(seed);
        for (int i = 0; i < n; ++i) {
            NeighborList& list = graph.neighbors(i);
            int32_t entries[NeighborList::kCapacity];
            const int count = cloneOrdered(list, i, entries, [](int) { return true; });
            shuffleInPlace(entries, count, engine);
            uint8_t horizontal = 0;
            for (int e = 0; e < count; ++e) {
                list[e] = entries[e];
                if (isHorizontal(i, entries[e])) horizontal = static_cast<uint8_t>(horizontal | 1u << e);
            }
            state[at(i)].horizontalMask = horizontal;
        }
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
        writeCarvedLists();
    }

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    static bool bit(unsigned mask, int e) { return (mask >> e & 1u) != 0; }

    bool isHorizontal(int p, int q) const {
        const Node& a = graph.node(p);
        const Node& b = graph.node(q);
        const int64_t dx = std::llabs(int64_t{a.getX()} - b.getX());
        const int64_t dy = std::llabs(int64_t{a.getY()} - b.getY());
        return dx > dy;
    }

    // Edge a -> its entry e of a's list; the graph receives it at the end,
    // in this order.
    void markCarved(int a, int e) {
        NodeState& s = state[at(a)];
        s.carvedOrder |= static_cast<uint32_t>(e) << (4 * s.carvedCount);
        ++s.carvedCount;
        s.carvedMask = static_cast<uint8_t>(s.carvedMask | 1u << e);
    }

    // Carves the edge from a to its entry ea.
    void carve(int a, int ea) {
        const int b = graph.neighbors(a)[ea];
        const NeighborList& other = graph.neighbors(b);
        int eb = 0;
        while (eb < other.size() && other[eb] != a)
            ++eb;
        markCarved(a, ea);
        if (eb < other.size()) markCarved(b, eb);  // else a one-way list, which no Graph operation makes
        sets.unite(a, b);
    }

    // Carves the edge from a to its entry e when its class still has budget.
    bool carveWithinBudget(int a, int e) {
        if (bit(state[at(a)].horizontalMask, e)) {
            if (horizontalCount >= horizontalBudget) return false;
            ++horizontalCount;
        } else {
            if (verticalCount >= verticalBudget) return false;
            ++verticalCount;
        }
        carve(a, e);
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
        std::vector<int32_t> firstEntry(at(gapCount), -1);
        int found = 0;
        for (int p = 0; p < n && found < gapCount; ++p) {
            const int u = order[at(p)];
            const int gap = gapOf(u);
            if (gap >= gapCount || firstU[at(gap)] >= 0) continue;
            const NeighborList& list = graph.neighbors(u);
            const unsigned carved = state[at(u)].carvedMask;
            int best = -1;
            for (int e = 0; e < list.size(); ++e) {
                if (bit(carved, e) || gapOf(list[e]) != gap + 1) continue;
                if (best < 0 || position[at(list[e])] < position[at(list[best])]) best = e;
            }
            if (best < 0) continue;
            firstU[at(gap)] = u;
            firstEntry[at(gap)] = best;
            ++found;
        }
        for (int gap = 0; gap < gapCount; ++gap) {
            if (firstU[at(gap)] < 0) continue;
            carve(firstU[at(gap)], firstEntry[at(gap)]);
            ++counter;
        }
    }

    // The sets change only when an edge is carved, so h's root is looked up
    // again only then; skipping the other look-ups only skips compression.
    void budgetedKruskal() {
        for (int p = 0; p < n && !budgetsSpent(); ++p) {
            const int h = order[at(p)];
            const NeighborList& list = graph.neighbors(h);
            int rootH = sets.find(h);
            for (int e = 0; e < list.size(); ++e)
                if (sets.find(list[e]) != rootH && carveWithinBudget(h, e)) rootH = sets.find(h);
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
            const NeighborList& list = graph.neighbors(t);
            const unsigned carved = state[at(t)].carvedMask;
            int entries[NeighborList::kCapacity];
            int32_t keys[NeighborList::kCapacity];
            int count = 0;
            for (int e = 0; e < list.size(); ++e) {
                if (bit(carved, e)) continue;
                // Insertion by order rank; at most eight entries.
                const int32_t key = position[at(list[e])];
                int j = count++;
                while (j > 0 && keys[j - 1] > key) {
                    keys[j] = keys[j - 1];
                    entries[j] = entries[j - 1];
                    --j;
                }
                keys[j] = key;
                entries[j] = e;
            }
            for (int k = 0; k < count; ++k)
                carveWithinBudget(t, entries[k]);
        }
    }

    void writeCarvedLists() {
        for (int i = 0; i < n; ++i) {
            NeighborList& list = graph.neighbors(i);
            const NeighborList shuffled = list;
            const NodeState& s = state[at(i)];
            list.clear();
            for (int k = 0; k < s.carvedCount; ++k)
                list.pushBack(shuffled[static_cast<int>(s.carvedOrder >> (4 * k) & 15u)]);
        }
    }

    Graph& graph;
    const int n;
    const int cols;
    std::vector<NodeState> state;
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
