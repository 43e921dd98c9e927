#include "automaton/CellularAutomata.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "automaton/Rulestring.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Kills node j of g and cuts its corridors. g's lists are symmetric, so j
// appears only in the lists of its own neighbours; erasing it there and
// emptying its list is what removeEdge(j, k) for every k does.
void killNode(Graph& g, int j) {
    g.node(j).setAlive(false);
    NeighborList& own = g.neighbors(j);
    for (int k : own)
        if (k != j) g.neighbors(k).erase(j);
    own.clear();
}

// For each 8-bit set of slots: its slots in ascending order, 3 bits each,
// and how many there are.
struct SlotRuns {
    std::array<uint32_t, 256> ascending{};
    std::array<uint8_t, 256> size{};
};

constexpr SlotRuns makeSlotRuns() {
    SlotRuns runs;
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned w = 0;
        for (unsigned s = 0; s < 8; ++s) {
            if (mask >> s & 1u) {
                runs.ascending[mask] |= s << (3 * w);
                ++w;
            }
        }
        runs.size[mask] = static_cast<uint8_t>(w);
    }
    return runs;
}

constexpr SlotRuns kSlotRuns = makeSlotRuns();

// listSlots layout: entries at 3 bits each, then the size, then a flag set
// when the entries above the node stand in ascending order.
constexpr int kSizeShift = 24;
constexpr uint32_t kAboveAscending = 1u << 28;

// Bit 0 of each byte of x, gathered into the low 8 bits.
unsigned lowBitOfEachByte(uint64_t x) {
    return static_cast<unsigned>(((x & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

}  // namespace

CellularAutomata::CellularAutomata(std::string rulestringText, std::shared_ptr<Graph> base,
                                   const std::shared_ptr<Graph>& neighborhood, int initialSquareSize, uint32_t seed)
    : baseGraph(base ? std::move(base) : std::make_shared<Graph>(0, 0)), rulestring(std::move(rulestringText)) {
    graph = baseGraph->clone();
    neighborhoodGraph = neighborhood ? neighborhood->clone() : baseGraph->clone();

    Engine engine(seed);
    const int n = graph->getNodeCount();
    // The square's corner is the start node's cell: cell 0 on a full grid,
    // where this is the plain test row < side and column < side. A grid cut
    // to a shape starts elsewhere; on the circular grid (one column, a row
    // per ring) the square is the disc of the first `side` rings.
    const int side = initialSquareSize > -1 ? initialSquareSize : std::max(graph->getRows(), graph->getCols());
    const int row0 = n > 0 ? graph->cellRow(0) : 0;
    const int col0 = n > 0 ? graph->cellCol(0) : 0;
    for (int j = 1; j <= n - 2; ++j) {
        // One draw per cell of the square and none outside it, so the square
        // size changes which cells the same seed's draws land on.
        const bool inSquare = std::abs(graph->cellRow(j) - row0) < side && std::abs(graph->cellCol(j) - col0) < side;
        const bool dies = inSquare ? (engine() & 0x80000000u) != 0 : true;
        if (dies) killNode(*graph, j);
    }
    initialGraph = graph->clone();

    extractRuleCounts(rulestring, birthCounts, survivalCounts);
    // A cell never counts more than a list holds, so larger digits never match.
    for (int c : birthCounts)
        if (c >= 0 && c <= kSlots) nextState[at(c)] = 1;
    for (int c : survivalCounts)
        if (c >= 0 && c <= kSlots) nextState[at(16 + c)] = 1;

    // The neighbourhood graph may come from another builder: only nodes the
    // base also has take part, and a repeated entry counts once. Its lists
    // are symmetric (it is our own clone), so a cell that changes touches
    // exactly the counts of the cells in its own row.
    countedSlots.assign(at(n) * kSlots, n);
    const int counted = std::min(n, neighborhoodGraph->getNodeCount());
    for (int b = 0; b < counted; ++b) {
        int used = 0;
        int32_t* row = &countedSlots[at(b) * kSlots];
        for (int i : neighborhoodGraph->neighbors(b))
            if (i >= 0 && i < n && std::find(row, row + used, i) == row + used) row[used++] = i;
    }

    // New corridors are appended in ascending neighbour order.
    baseSlots.assign(at(n) * kSlots, n);
    belowMask.assign(at(n), 0);
    for (int v = 0; v < n; ++v) {
        const NeighborList& list = baseGraph->neighbors(v);
        int32_t* row = &baseSlots[at(v) * kSlots];
        std::copy(list.begin(), list.end(), row);
        std::sort(row, row + list.size());
        for (int s = 0; s < list.size(); ++s)
            if (row[s] < v) belowMask[at(v)] = static_cast<uint8_t>(belowMask[at(v)] | 1u << s);
    }

    for (int c = 0; c <= kSlots; ++c)
        for (int k = 0; k < c; ++k)
            sizedLists[at(c)].pushBack(0);
    cellState.assign(at(n) + 1, 0);
    liveCounts.assign(at(n) + 1, 0);
    listSlots.assign(at(n), 0);
    mayChange.assign(at(n) + 1, 0);
    listToBuild.assign(at(n) + 1, 0);
    mayChangeQueue.reserve(at(n) + 1);
    listQueue.reserve(at(n) + 1);
    changedNodes.assign(at(n), 0);
}

// Reads alive flags, live counts and lists off a generation that evolve did
// not make itself; every cell may change in the next step.
void CellularAutomata::prepareFor(const Graph& current) {
    const int n = current.getNodeCount();
    for (int i = 0; i < n; ++i)
        cellState[at(i)] = current.node(i).isAlive() ? 3 : 0;
    countAll(n);
    std::fill(mayChange.begin(), mayChange.end(), 0);
    mayChangeQueue.clear();
    everyCellMayChange = true;
    listQueue.clear();
    for (int v = 0; v < n; ++v) {
        const int32_t* row = &baseSlots[at(v) * kSlots];
        uint32_t slots = 0;
        int size = 0;
        bool canonical = true;  // a clone lists the smaller neighbours first, ascending
        bool aboveAscending = true;
        int previousBelow = -1;
        int previousAbove = v;
        bool seenAbove = false;
        for (int k : current.neighbors(v)) {
            if (k < v) {
                canonical = canonical && !seenAbove && k > previousBelow;
                previousBelow = k;
            } else {
                aboveAscending = aboveAscending && k > previousAbove;
                previousAbove = k;
                seenAbove = true;
            }
            // A generation lists only base edges; anything else is dropped.
            const int s = static_cast<int>(std::find(row, row + kSlots, k) - row);
            if (s < kSlots && size < kSlots) slots |= static_cast<uint32_t>(s) << (3 * size++);
        }
        listSlots[at(v)] = slots | static_cast<uint32_t>(size) << kSizeShift | (aboveAscending ? kAboveAscending : 0u);
        listToBuild[at(v)] = canonical ? 0 : 1;
        if (!canonical) listQueue.push_back(v);
    }
    nodeTemplate = current.clone();
    for (int v = 0; v < n; ++v)
        nodeTemplate->neighbors(v).clear();
    producedGraph = graph;
}

void CellularAutomata::countAll(int n) {
    for (int b = 0; b < n; ++b) {
        const int32_t* row = &countedSlots[at(b) * kSlots];
        unsigned count = 0;
        for (int s = 0; s < kSlots; ++s)
            count += cellState[at(row[s])] & 1u;
        liveCounts[at(b)] = static_cast<uint8_t>(count);
    }
}

// Decides the next state of every cell that may change, lists the ones that
// do in changedNodes (ascending when every cell is looked at) and sets their
// next-state bit. Returns how many changed.
int CellularAutomata::applyRule(int n) {
    uint8_t* state = cellState.data();
    const uint8_t* counts = liveCounts.data();
    int32_t* out = changedNodes.data();
    int changed = 0;
    auto decide = [&](int b) {
        const unsigned now = state[b] & 1u;
        unsigned alive = nextState[now << 4 | counts[b]];
        if (b == 0 || b == n - 1) alive = 1;
        out[changed] = b;
        changed += static_cast<int>(alive ^ now);
    };
    if (everyCellMayChange) {
        for (int b = 0; b < n; ++b)
            decide(b);
    } else {
        for (int b : mayChangeQueue) {
            mayChange[at(b)] = 0;
            decide(b);
        }
    }
    mayChangeQueue.clear();
    for (int c = 0; c < changed; ++c)
        state[out[c]] ^= 2;
    return changed;
}

// One generation without the node-by-node loops over every pair. Following
// the clone and then the ascending add/remove pass, a node v that lives on
// ends with the list
//   1. its old neighbours below v that live on, ascending (the clone puts the
//      entries below v first, sorted);
//   2. its old neighbours above v that live on, in their old order;
//   3. its live base neighbours that it did not have, ascending: those below
//      v are appended on the lower node's turn, those above v on v's own
//      turn, and a removal never reorders a list.
// A node that dies ends with an empty list. So a node whose own state and
// whose base neighbours' states all stay the same keeps its list as it is,
// as long as that list is already in clone order. And a cell whose state and
// live count did not change last time gets the same answer from the rule as
// last time. When few cells change, a generation therefore copies the old
// lists wholesale and works only around the cells that change; when many
// do, it works through every node in one sweep.
void CellularAutomata::evolve() {
    const Graph& current = *graph;
    const int n = current.getNodeCount();
    if (at(n) + 1 != cellState.size()) {
        // Only a caller swapping in a graph of another size gets here; there
        // is no base to evolve it against.
        graph = current.clone();
        return;
    }
    if (graph != producedGraph) prepareFor(current);

    const int changed = applyRule(n);
    const bool sweep = changed > n / 8;

    // The template carries this generation's alive flags, so the copy needs
    // only the changed cells set, in it and in the template.
    auto nextGraph = nodeTemplate->clone();
    for (int c = 0; c < changed; ++c) {
        const int u = changedNodes[at(c)];
        const bool alive = (cellState[at(u)] & 2u) != 0;
        nextGraph->node(u).setAlive(alive);
        nodeTemplate->node(u).setAlive(alive);
    }
    if (sweep) {
        listQueue.clear();
        for (int v = 0; v < n; ++v) {
            const bool canonical = buildList(*nextGraph, v);
            listToBuild[at(v)] = canonical ? 0 : 1;
            if (!canonical) listQueue.push_back(v);
        }
    } else {
        for (int c = 0; c < changed; ++c) {
            const int u = changedNodes[at(c)];
            const int32_t* row = &baseSlots[at(u) * kSlots];
            for (int s = -1; s < kSlots; ++s) {
                const int w = s < 0 ? u : row[s];
                if (w < n && !listToBuild[at(w)]) {
                    listToBuild[at(w)] = 1;
                    listQueue.push_back(w);
                }
            }
        }
        const AdjacencyList& oldLists = current.getAdjacencyList();
        std::copy(oldLists.begin(), oldLists.end(), nextGraph->getAdjacencyList().begin());
        std::size_t kept = 0;
        for (int v : listQueue) {
            const bool canonical = buildList(*nextGraph, v);
            listToBuild[at(v)] = canonical ? 0 : 1;
            if (!canonical) listQueue[kept++] = v;
        }
        listQueue.resize(kept);
    }

    for (int c = 0; c < changed; ++c) {
        const int u = changedNodes[at(c)];
        cellState[at(u)] = static_cast<uint8_t>((cellState[at(u)] >> 1) * 3u);  // next becomes now, branch-free
    }
    everyCellMayChange = sweep;
    if (sweep) {
        countAll(n);
    } else {
        for (int c = 0; c < changed; ++c) {
            const int u = changedNodes[at(c)];
            const uint8_t delta = cellState[at(u)] ? 1 : 255;  // wraps to -1
            const int32_t* row = &countedSlots[at(u) * kSlots];
            for (int s = -1; s < kSlots; ++s) {
                const int w = s < 0 ? u : row[s];
                if (w >= n) continue;
                if (s >= 0) liveCounts[at(w)] = static_cast<uint8_t>(liveCounts[at(w)] + delta);
                if (!mayChange[at(w)]) {
                    mayChange[at(w)] = 1;
                    mayChangeQueue.push_back(w);
                }
            }
        }
    }
    graph = std::move(nextGraph);
    producedGraph = graph;
}

// The three parts above, worked out on positions in the node's sorted base
// row and without branches: which cells change is a coin toss the branch
// predictor cannot learn. A generation's lists hold exactly the base edges
// between its live nodes, so "did not have" means "that neighbour was dead,
// or v was". Returns whether the list came out in clone order.
bool CellularAutomata::buildList(Graph& nextGraph, int v) {
    if (!(cellState[at(v)] & 2u)) {
        nextGraph.neighbors(v).clear();
        listSlots[at(v)] = kAboveAscending;
        return true;
    }
    const int32_t* row = &baseSlots[at(v) * kSlots];
    uint64_t rowStates = 0;
    for (int s = 0; s < kSlots; ++s)
        rowStates |= static_cast<uint64_t>(cellState[at(row[s])]) << (8 * s);
    const unsigned wasAlive = lowBitOfEachByte(rowStates);
    const unsigned staysAlive = lowBitOfEachByte(rowStates >> 1);
    const unsigned self = cellState[at(v)];
    const unsigned livesOn = 0u - (self >> 1);  // all ones, or none for a node that dies
    const unsigned hadCorridor = (0u - (self & 1u)) & wasAlive;
    const unsigned below = belowMask[at(v)];
    const unsigned keptBelow = below & hadCorridor & staysAlive & livesOn;
    const unsigned keptAbove = ~below & hadCorridor & staysAlive & livesOn;
    const unsigned added = staysAlive & ~hadCorridor & livesOn;
    const unsigned addedAbove = added & ~below & 0xFFu;

    uint32_t slots = kSlotRuns.ascending[keptBelow];
    unsigned size = kSlotRuns.size[keptBelow];
    const uint32_t old = listSlots[at(v)];
    bool aboveAscending;
    if (old & kAboveAscending) {
        // The usual case: the old entries above v are in ascending order, so
        // those that stay are simply the ascending run of keptAbove.
        slots |= kSlotRuns.ascending[keptAbove] << (3 * size);
        size += kSlotRuns.size[keptAbove];
        aboveAscending = addedAbove == 0 || keptAbove < (addedAbove & (0u - addedAbove));
    } else {
        const unsigned oldSize = old >> kSizeShift & 15u;
        unsigned keptSoFar = 0;  // slots kept so far, as a set
        aboveAscending = true;
        for (unsigned t = 0; t < static_cast<unsigned>(kSlots); ++t) {
            const unsigned s = old >> (3 * t) & 7u;
            const unsigned keep = (t < oldSize ? 1u : 0u) & (keptAbove >> s) & 1u;
            aboveAscending = aboveAscending && (keep == 0 || keptSoFar < (1u << s));
            keptSoFar |= keep << s;
            slots |= (s * keep) << (3 * size);
            size += keep;
        }
        aboveAscending = aboveAscending && (addedAbove == 0 || keptSoFar < (addedAbove & (0u - addedAbove)));
    }
    slots |= kSlotRuns.ascending[added] << (3 * size);
    size += kSlotRuns.size[added];
    listSlots[at(v)] = slots | size << kSizeShift | (aboveAscending ? kAboveAscending : 0u);

    NeighborList& out = nextGraph.neighbors(v);
    out = sizedLists[size];
    for (int i = 0; i < kSlots; ++i)
        out[i] = row[slots >> (3 * i) & 7u];

    // Out of clone order only when a smaller neighbour was added behind a
    // larger one.
    const unsigned addedBelow = added & below;
    const unsigned firstAddedBelow = addedBelow & (0u - addedBelow);
    return addedBelow == 0 || (keptAbove == 0 && keptBelow < firstAddedBelow);
}

void CellularAutomata::reset() {
    graph = initialGraph->clone();
    producedGraph.reset();
}
