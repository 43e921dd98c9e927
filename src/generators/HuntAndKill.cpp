#include "generators/HuntAndKill.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

// The hunt keeps `scan` at the first unvisited cell: every cell before it is
// visited, so on the grids, whose cells all have a corridor to the cell before
// them in their row or column, the cell at `scan` is next to the carved part
// and the hunt costs nothing. On other graphs it looks further along and,
// failing that, starts a new walk in a part no walk has reached.
template <typename Recorder>
std::shared_ptr<Graph> huntAndKill(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    Engine engine(seed);
    std::vector<int32_t> parent(at(n), carve::kUnreached);
    auto visited = [&](int k) { return parent[at(k)] != carve::kUnreached; };
    int cell = 0;
    parent[0] = carve::kRoot;
    int scan = 0;
    for (;;) {
        int32_t candidates[NeighborList::kCapacity];
        int count = 0;
        for (const int k : graph->neighbors(cell))
            if (!visited(k)) candidates[count++] = k;
        if (count > 0) {
            const int step = candidates[uniformBelow(engine, static_cast<uint32_t>(count))];
            parent[at(step)] = cell;
            recorder.walk(cell, step);
            cell = step;
            continue;
        }
        while (scan < n && visited(scan))
            ++scan;
        if (scan == n) break;
        int found = -1;
        for (int k = scan; k < n && found < 0; ++k) {
            if (visited(k)) continue;
            count = 0;
            for (const int m : graph->neighbors(k))
                if (visited(m)) candidates[count++] = m;
            if (count > 0) found = k;
        }
        if (found < 0) {
            cell = scan;
            parent[at(cell)] = carve::kRoot;
            continue;
        }
        const int from = candidates[uniformBelow(engine, static_cast<uint32_t>(count))];
        parent[at(found)] = from;
        recorder.walk(from, found);
        cell = found;
    }
    carve::keepTreeEdges(*graph, parent.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateHuntAndKillMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return huntAndKill(graph, seed, none);
}

std::shared_ptr<Graph> generateHuntAndKillMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                               GenerationRecorder& recorder) {
    return huntAndKill(graph, seed, recorder);
}
