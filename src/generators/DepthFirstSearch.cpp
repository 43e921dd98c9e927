#include "generators/DepthFirstSearch.h"

#include <vector>

#include "generators/CloneOrder.h"

namespace {
constexpr int32_t kUnvisited = -2;
constexpr int32_t kRoot = -1;
}  // namespace

// The search draws against the lists of a walls clone from which walked edges
// are removed. A walked edge always ends at a visited node, so the unvisited
// entries of a walls list are the unvisited entries of the clone-ordered
// input list: no clone is needed. Likewise the unwalked edges removed at the
// end are exactly the ones that are not tree edges, which `parent` records.
std::shared_ptr<Graph> generateDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    auto at = [](int i) { return static_cast<std::size_t>(i); };

    Engine engine(seed);
    std::vector<int32_t> parent(at(n), kUnvisited);
    std::vector<int32_t> stack;
    stack.reserve(at(n));

    stack.push_back(0);
    parent[0] = kRoot;
    int current = 0;
    while (!stack.empty()) {
        int32_t candidates[NeighborList::kCapacity];
        const int count = cloneOrdered(graph->neighbors(current), current, candidates,
                                       [&](int k) { return parent[at(k)] == kUnvisited; });
        if (count > 0) {
            const uint32_t r = static_cast<uint32_t>(engine());
            const int next = candidates[(r >> 17) % static_cast<uint32_t>(count)];
            stack.push_back(next);
            parent[at(next)] = current;
            current = next;
        } else {
            stack.pop_back();
            if (!stack.empty()) current = stack.back();
        }
    }

    for (int i = 0; i < n; ++i) {
        NeighborList& list = graph->neighbors(i);
        NeighborList walked;
        for (const int k : list)
            if (parent[at(k)] == i || parent[at(i)] == k) walked.pushBack(k);
        list = walked;
    }
    return graph;
}
