/*
 * Builds each generation on a clone, so the flags of the graph passed in can be read while the new
 * ones are written. One function draws the first generation from a seed, the other derives the
 * next generation from the current one. Both spare the first and last node.
 */
#include "reference/AutomatonReference.h"

#include <algorithm>
#include <cstdlib>

#include "graph/Random.h"

std::shared_ptr<Graph> referenceFirstGeneration(const Graph& base, int initialSquareSize, uint32_t seed) {
    auto graph = base.clone();
    Engine engine(seed);
    const int nodeCount = graph->getNodeCount();
    const int rows = graph->getRows();
    const int cols = graph->getCols();
    // Below 0 the whole grid is open, as offsets from the start cell stay below max(rows, cols).
    // With 0 no offset passes the test below and each node in the loop dies without a draw.
    const int d = initialSquareSize > -1 ? initialSquareSize : std::max(rows, cols);
    // Row and column of a node's cell, measured from the start node's cell.
    auto rowOf = [&](int j) { return graph->cellOf(j) / cols - graph->cellOf(0) / cols; };
    auto colOf = [&](int j) { return graph->cellOf(j) % cols - graph->cellOf(0) % cols; };
    auto nodes = graph->getNodes();
    for (int j = 1; j <= nodeCount - 2; ++j) {
        bool dies = true;
        // The engine advances only for nodes inside the square, in index order; an extra draw
        // would shift all later ones.
        if (std::abs(rowOf(j)) < d && std::abs(colOf(j)) < d) {
            const uint32_t output = static_cast<uint32_t>(engine());
            dies = (output >> 31) == 1;
        }
        if (dies) {
            nodes[static_cast<std::size_t>(j)]->setAlive(false);
            for (int k = 0; k < nodeCount; ++k)
                graph->removeEdge(j, k);
        }
    }
    return graph;
}

std::shared_ptr<Graph> referenceEvolve(const Graph& current, const Graph& base, const Graph& neighborhood,
                                       const std::vector<int>& birthCounts, const std::vector<int>& survivalCounts) {
    auto occurs = [](const std::vector<int>& counts, int value) {
        return std::find(counts.begin(), counts.end(), value) != counts.end();
    };
    // Step 1.
    auto next = current.clone();
    const int nodeCount = current.getNodeCount();
    const auto currentNodes = current.getNodes();
    const auto nextNodes = next->getNodes();
    auto at = [](int i) { return static_cast<std::size_t>(i); };

    // Step 2.
    for (int b = 0; b < nodeCount; ++b) {
        // Counts use the current flags, so a node already updated in next does not sway later
        // ones.
        int count = 0;
        for (int i = 0; i < nodeCount; ++i)
            if (neighborhood.hasEdge(b, i) && currentNodes[at(i)]->isAlive()) ++count;
        bool alive = false;
        // With survivalCounts {1, 2} and birthCounts {3}, a count of 3 kills a live node and
        // revives a dead one.
        if (currentNodes[at(b)]->isAlive() && occurs(survivalCounts, count)) {
            alive = true;
        } else if (!currentNodes[at(b)]->isAlive() && occurs(birthCounts, count)) {
            alive = true;
        }
        nextNodes[at(b)]->setAlive(alive);
    }

    // Step 3.
    if (nodeCount > 0) {
        nextNodes[0]->setAlive(true);
        nextNodes[at(nodeCount - 1)]->setAlive(true);
    }

    // Step 4.
    for (int i = 0; i < nodeCount; ++i) {
        // All flags must be final here, since an edge returns only when both its ends live in
        // next.
        if (nextNodes[at(i)]->isAlive()) {
            for (int j = 0; j < nodeCount; ++j)
                if (base.hasEdge(i, j) && nextNodes[at(j)]->isAlive()) next->addEdge(i, j);
        } else {
            for (int j = 0; j < nodeCount; ++j)
                next->removeEdge(i, j);
        }
    }

    // Step 5 is the caller's: this is the new generation.
    return next;
}
