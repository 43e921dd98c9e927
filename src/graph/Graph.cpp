#include "graph/Graph.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "graph/Arrays.h"

void NeighborList::pushBack(int v) {
    if (count == kCapacity) {
        // No grid layout reaches this; a caller that does has broken the contract.
        std::fprintf(stderr, "NeighborList: more than %d neighbours\n", kCapacity);
        std::abort();
    }
    items[static_cast<std::size_t>(count++)] = v;
}

Graph::Graph(int rowCount, int colCount)
    : rows(rowCount), cols(colCount), nodeCount(rowCount > 0 && colCount > 0 ? rowCount * colCount : 0),
      adjacency(idx(nodeCount)), nodes(makeSharedArray<Node>(idx(nodeCount))),
      present(idx(nodeCount), 0) {}

Graph::Graph(int rowCount, int colCount, CellTable cellTable)
    : rows(rowCount),
      cols(colCount),
      nodeCount(cellTable ? static_cast<int32_t>(cellTable->size()) : 0),
      adjacency(idx(nodeCount)),
      nodes(makeSharedArray<Node>(idx(nodeCount))),
      present(idx(nodeCount), 0),
      cells(std::move(cellTable)) {}

std::shared_ptr<Graph> Graph::blankCopy() const {
    return cells ? std::make_shared<Graph>(rows, cols, cells) : std::make_shared<Graph>(rows, cols);
}

void Graph::keepOnly(const std::vector<int32_t>& kept, CellTable keptCells) {
    std::vector<int32_t> newIndex(idx(nodeCount), -1);
    for (std::size_t k = 0; k < kept.size(); ++k)
        newIndex[idx(kept[k])] = static_cast<int32_t>(k);
    // Node k comes from slot kept[k] >= k, which no earlier step has overwritten.
    const auto m = static_cast<int32_t>(kept.size());
    presentCount = 0;
    for (int k = 0; k < m; ++k) {
        const int old = kept[idx(k)];
        const Node source = nodes.get()[old];
        nodes.get()[k] = Node(k, source.getX(), source.getY());
        nodes.get()[k].setAlive(source.isAlive());
        present[idx(k)] = present[idx(old)];
        presentCount += present[idx(k)] != 0;
        NeighborList mapped;
        for (const int v : adjacency[idx(old)])
            if (newIndex[idx(v)] >= 0) mapped.pushBack(newIndex[idx(v)]);
        adjacency[idx(k)] = mapped;
    }
    nodeCount = m;
    adjacency.resize(idx(m));
    present.resize(idx(m));
    cells = std::move(keptCells);
}

std::vector<std::shared_ptr<Node>> Graph::getNodes() const {
    std::vector<std::shared_ptr<Node>> out(idx(nodeCount));
    for (int i = 0; i < nodeCount; ++i)
        if (present[idx(i)]) out[idx(i)] = std::shared_ptr<Node>(nodes, &nodes.get()[i]);
    return out;
}

void Graph::addNode(int index, int x, int y) {
    nodes.get()[index] = Node(index, x, y);
    presentCount += present[idx(index)] == 0;
    present[idx(index)] = 1;
}

void Graph::addEdge(int a, int b) {
    if (!adjacency[idx(a)].contains(b)) adjacency[idx(a)].pushBack(b);
    if (!adjacency[idx(b)].contains(a)) adjacency[idx(b)].pushBack(a);
}

void Graph::removeEdge(int a, int b) {
    adjacency[idx(a)].erase(b);
    adjacency[idx(b)].erase(a);
}

std::shared_ptr<Graph> Graph::copyWithOwnNodes() const {
    auto copy = std::make_shared<Graph>(*this);
    copy->nodes = makeSharedArray<Node>(idx(nodeCount));
    std::copy(nodes.get(), nodes.get() + nodeCount, copy->nodes.get());
    return copy;
}

std::shared_ptr<Graph> Graph::clone() const {
    auto copy = blankCopy();
    // Nodes are plain values: copy the block, the slot marks stay the same.
    std::copy(nodes.get(), nodes.get() + nodeCount, copy->nodes.get());
    copy->present = present;
    copy->presentCount = presentCount;
    // Replaying addEdge(i, k) for every listed k: entries below i were already
    // appended (in ascending order) when their lower end was replayed, so
    // only the entries above i append, and no duplicate test is needed.
    for (int i = 0; i < nodeCount; ++i) {
        for (int k : adjacency[idx(i)]) {
            if (k > i) {
                copy->adjacency[idx(i)].pushBack(k);
                copy->adjacency[idx(k)].pushBack(i);
            }
        }
    }
    return copy;
}

namespace {

// The look-ups scan every node, once per point asked about; they run on every
// pointer move and every solve. The scan goes in blocks: a vectorised pass
// finds the block's smallest squared distance, and only a block that beats
// the best so far is walked again for its first node at that distance, which
// keeps the earlier node on ties. Squared distances are computed in doubles,
// exact below 2^53; a best distance at 2^52 or more (points tens of millions
// of pixels apart) is settled by an exact integer scan instead.
constexpr int kScanBlock = 256;
constexpr double kExactBelow = 4503599627370496.0;  // 2^52
constexpr double kNone = std::numeric_limits<double>::infinity();

// The exact scan, for far-apart points: squared distances in 128 bits, which
// hold any of them.
__extension__ typedef __int128 Wide;

int exactNearest(const Node* nodes, const uint8_t* present, int count, int x, int y, int windowWidth,
                 bool aliveOnly) {
    int best = -1;
    Wide bound = 2 * static_cast<Wide>(windowWidth) * windowWidth;
    for (int i = 0; i < count; ++i) {
        if (!present[i]) continue;
        const Node& n = nodes[i];
        if (aliveOnly && !n.isAlive()) continue;
        const Wide dx = static_cast<Wide>(n.getX()) - x;
        const Wide dy = static_cast<Wide>(n.getY()) - y;
        const Wide d = dx * dx + dy * dy;
        if (d < bound) {
            bound = d;
            best = i;
        }
    }
    return best;
}

inline double squaredDistance(const Node& n, double x, double y) {
    const double dx = n.getX() - x;
    const double dy = n.getY() - y;
    return dx * dx + dy * dy;
}

// Nearest nodes to K points in one pass over the nodes. With AllCount (every
// slot holds a node and dead ones count too) the inner loop reads positions only.
template <int K, bool AliveOnly, bool AllCount>
void scanNearest(const Node* nodes, const uint8_t* present, int count, const int* xs, const int* ys,
                 int windowWidth, int* out) {
    auto counts = [&](int i) {
        if constexpr (AllCount) return true;
        return static_cast<bool>((present[i] != 0) & (!AliveOnly | nodes[i].isAlive()));
    };
    double px[K], py[K], best[K];
    int bestBlock[K];
    for (int k = 0; k < K; ++k) {
        px[k] = xs[k];
        py[k] = ys[k];
        best[k] = kNone;
        bestBlock[k] = -1;
    }
    for (int from = 0; from < count; from += kScanBlock) {
        const int to = std::min(count, from + kScanBlock);
        if constexpr (K == 2) {
            // Both points in one sweep: the positions are loaded once.
            double m0 = kNone;
            double m1 = kNone;
#pragma omp simd reduction(min : m0, m1)
            for (int i = from; i < to; ++i) {
                const bool c = counts(i);
                const double d0 = c ? squaredDistance(nodes[i], px[0], py[0]) : kNone;
                const double d1 = c ? squaredDistance(nodes[i], px[1], py[1]) : kNone;
                m0 = d0 < m0 ? d0 : m0;
                m1 = d1 < m1 ? d1 : m1;
            }
            const double m[2] = {m0, m1};
            for (int k = 0; k < 2; ++k) {
                // Strictly smaller: on a tie the earlier block keeps it.
                if (m[k] < best[k]) {
                    best[k] = m[k];
                    bestBlock[k] = from;
                }
            }
            continue;
        }
        for (int k = 0; k < K; ++k) {
            double m = kNone;
#pragma omp simd reduction(min : m)
            for (int i = from; i < to; ++i) {
                const double d = counts(i) ? squaredDistance(nodes[i], px[k], py[k]) : kNone;
                m = d < m ? d : m;
            }
            // Strictly smaller: on a tie the earlier block keeps it.
            if (m < best[k]) {
                best[k] = m;
                bestBlock[k] = from;
            }
        }
    }
    const Wide bound = 2 * static_cast<Wide>(windowWidth) * windowWidth;
    for (int k = 0; k < K; ++k) {
        out[k] = -1;
        if (!(best[k] < kExactBelow)) {
            out[k] = exactNearest(nodes, present, count, xs[k], ys[k], windowWidth, AliveOnly);
            continue;
        }
        if (static_cast<Wide>(static_cast<int64_t>(best[k])) >= bound) continue;
        // The first node of the winning block at the best distance.
        const int from = bestBlock[k];
        const int to = std::min(count, from + kScanBlock);
        for (int i = from; i < to; ++i) {
            if (counts(i) && squaredDistance(nodes[i], px[k], py[k]) == best[k]) {
                out[k] = i;
                break;
            }
        }
    }
}

}  // namespace

int Graph::nearest(int x, int y, int windowWidth, bool aliveOnly) const {
    int found = -1;
    if (aliveOnly)
        scanNearest<1, true, false>(nodes.get(), present.data(), nodeCount, &x, &y, windowWidth, &found);
    else if (presentCount == nodeCount)
        scanNearest<1, false, true>(nodes.get(), present.data(), nodeCount, &x, &y, windowWidth, &found);
    else
        scanNearest<1, false, false>(nodes.get(), present.data(), nodeCount, &x, &y, windowWidth, &found);
    return found;
}

std::pair<int, int> Graph::findNearestNodePair(int x1, int y1, int x2, int y2, int windowWidth) const {
    const int xs[2] = {x1, x2};
    const int ys[2] = {y1, y2};
    int found[2];
    if (presentCount == nodeCount)
        scanNearest<2, false, true>(nodes.get(), present.data(), nodeCount, xs, ys, windowWidth, found);
    else
        scanNearest<2, false, false>(nodes.get(), present.data(), nodeCount, xs, ys, windowWidth, found);
    return {found[0], found[1]};
}

int Graph::findNearestNode(int x, int y, int windowWidth) const { return nearest(x, y, windowWidth, false); }

// Scanning repeatedly and excluding each dead winner ends at the nearest live
// node by (distance, index); one scan over the live nodes finds the same one.
int Graph::findNearestAliveNode(int x, int y, int windowWidth) const { return nearest(x, y, windowWidth, true); }

int Graph::edgeCount() const {
    int total = 0;
    for (const auto& list : adjacency) total += list.size();
    return total / 2;
}
