/*
 * Thins, refills and damages a graph in place, each function with its own engine made from its
 * seed. Adding edges back needs a second graph that still has them, so the caller has to keep one
 * from before the carving.
 */
#include "SearchFixtures.h"

#include <utility>

void carveRandomSpanningTree(Graph& graph, uint32_t seed) {
    Engine engine(seed);
    const int n = graph.getNodeCount();
    // The walk still needs the edges that the next loop clears.
    const Graph full = *graph.clone();
    for (int i = 0; i < n; ++i)
        graph.neighbors(i).clear();
    std::vector<bool> visited(static_cast<std::size_t>(n), false);
    std::vector<int> stack;
    for (int root = 0; root < n; ++root) {
        if (visited[static_cast<std::size_t>(root)]) continue;
        visited[static_cast<std::size_t>(root)] = true;
        stack.push_back(root);
        while (!stack.empty()) {
            const int c = stack.back();
            int open[NeighborList::kCapacity];
            int count = 0;
            for (const int r : full.neighbors(c))
                if (!visited[static_cast<std::size_t>(r)]) open[count++] = r;
            if (count == 0) {
                stack.pop_back();
                continue;
            }
            // count is at least 1 here, so count - 1 cannot wrap around as unsigned.
            const int r = open[uniformUpTo(engine, static_cast<uint32_t>(count - 1))];
            visited[static_cast<std::size_t>(r)] = true;
            graph.addEdge(c, r);
            stack.push_back(r);
        }
    }
}

void addRandomEdges(Graph& graph, const Graph& full, double chance, uint32_t seed) {
    Engine engine(seed);
    // k > i takes each edge once, and a draw is made only for an edge the graph lacks.
    for (int i = 0; i < full.getNodeCount(); ++i)
        for (const int k : full.neighbors(i))
            if (k > i && !graph.hasEdge(i, k) && uniformReal(engine) < chance) graph.addEdge(i, k);
}

void removeRandomEdges(Graph& graph, double chance, uint32_t seed) {
    Engine engine(seed);
    // Gathered first, since removeEdge would change the lists during the walk.
    std::vector<std::pair<int, int>> doomed;
    for (int i = 0; i < graph.getNodeCount(); ++i)
        for (const int k : graph.neighbors(i))
            if (k > i && uniformReal(engine) < chance) doomed.emplace_back(i, k);
    for (const auto& [a, b] : doomed)
        graph.removeEdge(a, b);
}

void killRandomNodes(Graph& graph, double chance, uint32_t seed) {
    Engine engine(seed);
    // The first and last node can die too, so a test that needs them alive has to revive them.
    for (int i = 0; i < graph.getNodeCount(); ++i)
        if (uniformReal(engine) < chance) graph.node(i).setAlive(false);
}
