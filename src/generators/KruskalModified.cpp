#include "generators/KruskalModified.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>

#include "generators/CloneOrder.h"
#include "graph/Arrays.h"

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

KruskalBudgets computeKruskalBudgets(const Graph& graph, float verticalBias, float cycleBias) {
    int rows = graph.getRows();
    int cols = graph.getCols();
    if (graph.getCellTable() && rows > 0 && cols > 0) {
        std::vector<uint8_t> rowUsed(static_cast<std::size_t>(rows), 0);
        std::vector<uint8_t> colUsed(static_cast<std::size_t>(cols), 0);
        for (int k = 0; k < graph.getNodeCount(); ++k) {
            const int r = graph.cellRow(k);
            const int c = graph.cellCol(k);
            if (r >= 0 && r < rows) rowUsed[static_cast<std::size_t>(r)] = 1;
            if (c >= 0 && c < cols) colUsed[static_cast<std::size_t>(c)] = 1;
        }
        rows = static_cast<int>(std::count(rowUsed.begin(), rowUsed.end(), 1));
        cols = static_cast<int>(std::count(colUsed.begin(), colUsed.end(), 1));
    }
    return computeKruskalBudgets(graph.getNodeCount(), rows, cols, verticalBias, cycleBias);
}

namespace {

// Takes the recorder's calls when nothing records; they vanish at compile time.
struct NoRecorder {
    void join(int, int) {}
};

// Everything one call keeps per node besides its list, in one 16-byte record:
// phases 3 and 4 visit nodes in the random `order`, and a node then costs one
// cache line instead of one per array. The union-find is DisjointSet's (path
// compression, union by rank), with its two lists folded in here. The graph's
// own lists hold the shuffled neighbours while the call runs (the literal
// form keeps them in a clone); carved edges are marked as entry numbers and
// become the graph's lists at the end.
struct NodeRecord {
    int32_t parent;
    int32_t position;      // the node's place in `order`
    uint32_t carvedOrder;  // entry numbers of the carved edges, 4 bits each, in carving order
    uint8_t carvedCount;
    uint8_t carvedMask;      // bit e: the edge to entry e is carved
    uint8_t horizontalMask;  // bit e: the edge to entry e is a horizontal corridor
    uint8_t rank;
};
static_assert(sizeof(NodeRecord) == 16);

// The literal form scans all ordered node pairs in `order` for phases 1, 2
// and 4; here `position` lets each node pick its partners by order rank
// instead. Its walls lists are the entries not yet marked carved.
template <typename Recorder>
class KruskalCarver {
public:
    KruskalCarver(Graph& target, const KruskalBudgets& budgets, uint32_t seed, Recorder& stepRecorder,
                  PartsApart partsApart)
        : recorder(stepRecorder),
          graph(target),
          n(target.getNodeCount()),
          rows(target.getRows()),
          cols(target.getCols()),
          records(makeUniqueForOverwrite<NodeRecord>(at(n))),
          order(makeUniqueForOverwrite<int32_t>(at(n))),
          horizontalBudget(budgets.horizontalBudget),
          verticalBudget(budgets.verticalBudget),
          parts(partsApart) {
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
            records[at(i)] = NodeRecord{i, 0, 0, 0, 0, horizontal, 0};
        }
        std::iota(order.get(), order.get() + n, 0);
        shuffleInPlace(order.get(), n, engine);
        for (int p = 0; p < n; ++p)
            records[at(order[at(p)])].position = p;
    }

    void run() {
        // Every diagonal crosses a column gap and a row gap: the row pass must
        // see what the column pass carved, so they run one after the other.
        forceAcrossGaps(
            cols - 1, [this](int k) { return graph.cellCol(k); }, verticalCount);
        forceAcrossGaps(
            rows - 1, [this](int k) { return graph.cellRow(k); }, horizontalCount);
        budgetedKruskal();
        if (parts == PartsApart::Join && joins < n - 1) joinWhatIsApart();
        extraCorridors();
        writeCarvedLists();
    }

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    static bool bit(unsigned mask, int e) { return (mask >> e & 1u) != 0; }
    NodeRecord& record(int i) { return records[at(i)]; }
    const NodeRecord& record(int i) const { return records[at(i)]; }

    bool isHorizontal(int p, int q) const {
        const Node& a = graph.node(p);
        const Node& b = graph.node(q);
        const int64_t dx = std::llabs(int64_t{a.getX()} - b.getX());
        const int64_t dy = std::llabs(int64_t{a.getY()} - b.getY());
        return dx > dy;
    }

    int find(int i) {
        int root = i;
        while (record(root).parent != root)
            root = record(root).parent;
        while (record(i).parent != root) {
            const int next = record(i).parent;
            record(i).parent = root;
            i = next;
        }
        return root;
    }

    void unite(int a, int b) {
        const int ra = find(a);
        const int rb = find(b);
        if (ra == rb) return;
        ++joins;
        NodeRecord& rootA = record(ra);
        NodeRecord& rootB = record(rb);
        if (rootA.rank < rootB.rank) {
            rootA.parent = rb;
        } else {
            rootB.parent = ra;
            if (rootA.rank == rootB.rank) ++rootA.rank;
        }
    }

    // Edge a -> its entry e of a's list; the graph receives it at the end,
    // in this order.
    void markCarved(int a, int e) {
        NodeRecord& r = record(a);
        r.carvedOrder |= static_cast<uint32_t>(e) << (4 * r.carvedCount);
        ++r.carvedCount;
        r.carvedMask = static_cast<uint8_t>(r.carvedMask | 1u << e);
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
        unite(a, b);
        recorder.join(a, b);
    }

    // Carves the edge from a to its entry e when its class still has budget.
    bool carveWithinBudget(int a, int e) {
        if (bit(record(a).horizontalMask, e)) {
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
            const unsigned carved = record(u).carvedMask;
            int best = -1;
            for (int e = 0; e < list.size(); ++e) {
                if (bit(carved, e) || gapOf(list[e]) != gap + 1) continue;
                if (best < 0 || record(list[e]).position < record(list[best]).position) best = e;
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
    // again only then; skipping look-ups only skips path compression, which
    // never changes a root.
    void budgetedKruskal() {
        for (int p = 0; p < n && !budgetsSpent(); ++p) {
            const int h = order[at(p)];
            const NeighborList& list = graph.neighbors(h);
            int rootH = find(h);
            for (int e = 0; e < list.size(); ++e) {
                // A carved edge joins one set already: the test would fail.
                if (bit(record(h).carvedMask, e)) continue;
                if (find(list[e]) != rootH && carveWithinBudget(h, e)) rootH = find(h);
            }
        }
    }

    // Phase 3 once more without the budgets: its first edge, in the same
    // order, between every two parts it left apart. Each carved edge still
    // counts in its class, so phase 4 adds only what the budgets leave.
    void joinWhatIsApart() {
        for (int p = 0; p < n && joins < n - 1; ++p) {
            const int h = order[at(p)];
            const NeighborList& list = graph.neighbors(h);
            int rootH = find(h);
            for (int e = 0; e < list.size(); ++e) {
                if (bit(record(h).carvedMask, e) || find(list[e]) == rootH) continue;
                if (bit(record(h).horizontalMask, e))
                    ++horizontalCount;
                else
                    ++verticalCount;
                carve(h, e);
                rootH = find(h);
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
            const NeighborList& list = graph.neighbors(t);
            const unsigned carved = record(t).carvedMask;
            int entries[NeighborList::kCapacity];
            int32_t keys[NeighborList::kCapacity];
            int count = 0;
            for (int e = 0; e < list.size(); ++e) {
                if (bit(carved, e)) continue;
                // Insertion by order rank; at most eight entries.
                const int32_t key = record(list[e]).position;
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
            const NodeRecord& r = record(i);
            list.clear();
            for (int k = 0; k < r.carvedCount; ++k)
                list.pushBack(shuffled[static_cast<int>(r.carvedOrder >> (4 * k) & 15u)]);
        }
    }

    Recorder& recorder;
    Graph& graph;
    const int n;
    const int rows;
    const int cols;
    std::unique_ptr<NodeRecord[]> records;
    std::unique_ptr<int32_t[]> order;
    const int64_t horizontalBudget;
    const int64_t verticalBudget;
    const PartsApart parts;
    int horizontalCount = 0;
    int verticalCount = 0;
    int joins = 0;  // successful unions: the parts are n - joins
};

}  // namespace

std::shared_ptr<Graph> generateKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                   uint32_t seed, PartsApart parts) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const KruskalBudgets budgets = computeKruskalBudgets(*graph, verticalBias, cycleBias);
    NoRecorder none;
    KruskalCarver(*graph, budgets, seed, none, parts).run();
    return graph;
}

std::shared_ptr<Graph> generateKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                   uint32_t seed, GenerationRecorder& recorder, PartsApart parts) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const KruskalBudgets budgets = computeKruskalBudgets(*graph, verticalBias, cycleBias);
    KruskalCarver(*graph, budgets, seed, recorder, parts).run();
    return graph;
}
