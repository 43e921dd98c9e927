/*
 * Grows a random spanning tree, moving each cell from kOutside through kFrontier to kInTree and
 * noting in `parent` the cell it joined. The graph's neighbour lists stay whole during growth,
 * because both the frontier and the choice of a joining cell read them; keepTreeEdges cuts them
 * down at the end.
 */
#include "generators/Prim.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

enum CellState : uint8_t { kOutside, kFrontier, kInTree };

template <typename Recorder>
std::shared_ptr<Graph> grow(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    Engine engine(seed);
    std::vector<uint8_t> state(at(n), kOutside);
    std::vector<int32_t> parent(at(n), carve::kUnreached);
    // The frontier in no particular order: a random pick is swapped with the
    // last entry and popped.
    std::vector<int32_t> frontier;
    frontier.reserve(at(n));
    auto addToTree = [&](int cell) {
        state[at(cell)] = kInTree;
        for (const int k : graph->neighbors(cell)) {
            // Only outside cells enter, so a cell is in the frontier at most once and the reserved
            // n entries suffice.
            if (state[at(k)] != kOutside) continue;
            state[at(k)] = kFrontier;
            frontier.push_back(k);
        }
    };
    int root = static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(n)));
    int nextRoot = 0;
    for (;;) {
        parent[at(root)] = carve::kRoot;
        addToTree(root);
        while (!frontier.empty()) {
            const auto pick = uniformBelow(engine, static_cast<uint32_t>(frontier.size()));
            const int cell = frontier[pick];
            // With frontier {4, 7, 9} and pick 0, this leaves {9, 7}; picking the last entry just
            // pops it.
            frontier[pick] = frontier.back();
            frontier.pop_back();
            int32_t inTree[NeighborList::kCapacity];
            int count = 0;
            for (const int k : graph->neighbors(cell))
                if (state[at(k)] == kInTree) inTree[count++] = k;
            // A frontier cell was added by a tree cell listing it, so with two-way neighbour lists
            // count is at least 1.
            const int joined = inTree[uniformBelow(engine, static_cast<uint32_t>(count))];
            parent[at(cell)] = joined;
            recorder.join(joined, cell);
            addToTree(cell);
        }
        // A part of the graph the tree could not reach grows a tree of its own.
        while (nextRoot < n && state[at(nextRoot)] == kInTree)
            ++nextRoot;
        // Cells never leave the tree, so nextRoot only moves forward and these scans take n steps
        // in total.
        if (nextRoot == n) break;
        root = nextRoot;
    }
    carve::keepTreeEdges(*graph, parent.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generatePrimMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return grow(graph, seed, none);
}

std::shared_ptr<Graph> generatePrimMaze(std::shared_ptr<Graph>& graph, uint32_t seed, GenerationRecorder& recorder) {
    return grow(graph, seed, recorder);
}
