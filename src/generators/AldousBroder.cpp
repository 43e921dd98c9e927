/*
 * Builds a spanning tree for each connected part of the graph by random walk. The walk fills a
 * parent array, with a root where each part's walk starts, and carve::keepTreeEdges then cuts the
 * graph down to those links. Both public functions run the same template, and the recorder never
 * touches the random engine, so a seed gives the same maze with or without recording.
 */
#include "generators/AldousBroder.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

template <typename Recorder>
std::shared_ptr<Graph> walk(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    // Also keeps uniformBelow from being asked for a number below 0.
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    Engine engine(seed);
    std::vector<int32_t> parent(at(n), carve::kUnreached);
    // The walk stops when it has seen its whole part of the graph; a part it
    // cannot reach gets a walk of its own (the grids have one part).
    std::vector<int32_t> part;
    const int parts = carve::labelParts(*graph, part);
    std::vector<int32_t> partSize(at(parts), 0);
    for (int i = 0; i < n; ++i)
        ++partSize[at(part[at(i)])];
    int cell = static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(n)));
    int nextStart = 0;
    for (;;) {
        parent[at(cell)] = carve::kRoot;
        // The start cell is already seen, hence the minus one. A part of one cell skips the loop,
        // so no neighbour is drawn from its empty list.
        for (int unseen = partSize[at(part[at(cell)])] - 1; unseen > 0;) {
            const NeighborList& list = graph->neighbors(cell);
            const int step = list[static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(list.size())))];
            if (parent[at(step)] == carve::kUnreached) {
                parent[at(step)] = cell;
                recorder.walk(cell, step);
                --unseen;
            }
            // The walk moves on even to a seen cell, whose parent stays as it was: 0, 1, 0, 2
            // links both 1 and 2 to 0.
            cell = step;
        }
        // nextStart never moves back, so finding starts takes one pass over the cells in total.
        while (nextStart < n && parent[at(nextStart)] != carve::kUnreached)
            ++nextStart;
        if (nextStart == n) break;
        cell = nextStart;
    }
    carve::keepTreeEdges(*graph, parent.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateAldousBroderMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return walk(graph, seed, none);
}

std::shared_ptr<Graph> generateAldousBroderMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                                GenerationRecorder& recorder) {
    return walk(graph, seed, recorder);
}
