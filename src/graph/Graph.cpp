#include "graph/Graph.h"

#include <cstdio>
#include <cstdlib>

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
      adjacency(idx(nodeCount)), nodes(std::make_shared<Node[]>(idx(nodeCount))),
      present(idx(nodeCount), 0) {}

std::vector<std::shared_ptr<Node>> Graph::getNodes() const {
    std::vector<std::shared_ptr<Node>> out(idx(nodeCount));
    for (int i = 0; i < nodeCount; ++i)
        if (present[idx(i)]) out[idx(i)] = std::shared_ptr<Node>(nodes, &nodes.get()[i]);
    return out;
}

void Graph::addNode(int index, int x, int y) {
    nodes.get()[index] = Node(index, x, y);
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

std::shared_ptr<Graph> Graph::clone() const {
    auto copy = std::make_shared<Graph>(rows, cols);
    // Nodes are plain values: copy the block, the slot marks stay the same.
    std::copy(nodes.get(), nodes.get() + nodeCount, copy->nodes.get());
    copy->present = present;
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

int Graph::nearest(int x, int y, int windowWidth, bool aliveOnly) const {
    constexpr int64_t kFar = int64_t{1} << 31;
    int best = -1;
    int64_t bound = 2 * static_cast<int64_t>(windowWidth) * windowWidth;
    const Node* block = nodes.get();
    for (int i = 0; i < nodeCount; ++i) {
        if (!present[idx(i)]) continue;
        const Node& n = block[i];
        if (aliveOnly && !n.isAlive()) continue;
        const int64_t dx = int64_t{n.getX()} - x;
        const int64_t dy = int64_t{n.getY()} - y;
        // Points billions of pixels away cannot win; skip them before the
        // squares could overflow.
        if (dx > kFar || dx < -kFar || dy > kFar || dy < -kFar) continue;
        const int64_t d = dx * dx + dy * dy;
        if (d < bound) {
            bound = d;
            best = i;
        }
    }
    return best;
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
