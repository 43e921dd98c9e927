#include "generators/DepthFirstSearch.h"

#include <vector>

#include "generators/CloneOrder.h"

namespace {
constexpr int32_t kUnvisited = -2;
constexpr int32_t kRoot = -1;

// Takes the recorder's calls when nothing records; they vanish at compile time.
struct NoRecorder {
    void start(int) {}
    void carve(int, int) {}
    void backtrack(int, int) {}
};

template <typename Recorder>
std::shared_ptr<Graph> carve(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder);

}  // namespace

// The search draws against the lists of a walls clone from which walked edges
// are removed. A walked edge always ends at a visited node, so the unvisited
// entries of a walls list are the unvisited entries of the clone-ordered
// input list: no clone is needed. Likewise the unwalked edges removed at the
// end are exactly the ones that are not tree edges, which `parent` records.
std::shared_ptr<Graph> generateDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoRecorder none;
    return carve(graph, seed, none);
}

std::shared_ptr<Graph> generateDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                                    GenerationRecorder& recorder) {
    return carve(graph, seed, recorder);
}

namespace {

template <typename Recorder>
std::shared_ptr<Graph> carve(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    auto at = [](int i) { return static_cast<std::size_t>(i); };

    Engine engine(seed);
    // The stack of the literal form is always the tree path from node 0 to
    // current, so popping it is stepping to the parent.
    std::vector<int32_t> parent(at(n), kUnvisited);
    parent[0] = kRoot;
    int current = 0;
    recorder.start(0);
    for (;;) {
        int32_t candidates[NeighborList::kCapacity];
        const int count = cloneOrdered(graph->neighbors(current), current, candidates,
                                       [&](int k) { return parent[at(k)] == kUnvisited; });
        if (count > 0) {
            const uint32_t r = static_cast<uint32_t>(engine());
            const int next = candidates[(r >> 17) % static_cast<uint32_t>(count)];
            parent[at(next)] = current;
            recorder.carve(current, next);
            current = next;
        } else if (current == 0) {
            break;
        } else {
            recorder.backtrack(current, parent[at(current)]);
            current = parent[at(current)];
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

}  // namespace
