#include "generators/Wilson.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

// Loop erasure needs no list: the walk writes each cell's last exit into
// `next`, so following `next` from the walk's first cell gives the walk with
// its loops erased. A cell's exit is overwritten whenever the walk passes it
// again, which is exactly the erasure of the loop in between.
template <typename Recorder>
std::shared_ptr<Graph> grow(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    Engine engine(seed);
    std::vector<int32_t> next(at(n), carve::kUnreached);
    std::vector<uint8_t> inTree(at(n), 0);
    // A walk ends only in its own part of the graph: each part gets a root
    // before any walk starts there (the grids have one part).
    std::vector<int32_t> part;
    const int parts = carve::labelParts(*graph, part);
    std::vector<uint8_t> rooted(at(parts), 0);
    const auto root = static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(n)));
    inTree[at(root)] = 1;
    next[at(root)] = carve::kRoot;
    rooted[at(part[at(root)])] = 1;
    for (int s = 0; s < n; ++s) {
        if (inTree[at(s)]) continue;
        if (!rooted[at(part[at(s)])]) {
            rooted[at(part[at(s)])] = 1;
            inTree[at(s)] = 1;
            next[at(s)] = carve::kRoot;
            continue;
        }
        int cell = s;
        while (!inTree[at(cell)]) {
            const NeighborList& list = graph->neighbors(cell);
            const int step = list[static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(list.size())))];
            next[at(cell)] = step;
            cell = step;
        }
        for (cell = s; !inTree[at(cell)]; cell = next[at(cell)]) {
            inTree[at(cell)] = 1;
            recorder.join(cell, next[at(cell)]);
        }
    }
    carve::keepTreeEdges(*graph, next.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateWilsonMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return grow(graph, seed, none);
}

std::shared_ptr<Graph> generateWilsonMaze(std::shared_ptr<Graph>& graph, uint32_t seed, GenerationRecorder& recorder) {
    return grow(graph, seed, recorder);
}
