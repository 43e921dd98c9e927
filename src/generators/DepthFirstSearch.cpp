#include "generators/DepthFirstSearch.h"

#include <vector>

std::shared_ptr<Graph> generateDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();

    Engine engine(seed);
    // Candidates come from the clone's lists, not the graph's: clone may
    // reorder a list, and the order decides which node a draw picks.
    const std::shared_ptr<Graph> walls = graph->clone();
    std::vector<uint8_t> visited(static_cast<std::size_t>(n), 0);
    std::vector<int32_t> stack;
    stack.reserve(static_cast<std::size_t>(n));

    stack.push_back(0);
    visited[0] = 1;
    int current = 0;
    while (!stack.empty()) {
        int candidates[NeighborList::kCapacity];
        int count = 0;
        for (const int k : walls->neighbors(current))
            if (!visited[static_cast<std::size_t>(k)]) candidates[count++] = k;
        if (count > 0) {
            const uint32_t r = static_cast<uint32_t>(engine());
            const int next = candidates[(r >> 17) % static_cast<uint32_t>(count)];
            walls->removeEdge(current, next);
            stack.push_back(next);
            visited[static_cast<std::size_t>(next)] = 1;
            current = next;
        } else {
            stack.pop_back();
            if (!stack.empty()) current = stack.back();
        }
    }

    // walls is symmetric (clone replays addEdge), so the unwalked partners of
    // node i are exactly the entries of its walls list: dropping them from
    // each list is what removing every unwalked pair from the graph does.
    for (int i = 0; i < n; ++i) {
        NeighborList& list = graph->neighbors(i);
        for (const int k : walls->neighbors(i))
            list.erase(k);
    }
    return graph;
}
