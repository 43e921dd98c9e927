#include "generators/GrowingTree.h"

#include <cmath>
#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

constexpr int32_t kRetired = -1;

// The active list keeps its order, which says which cell is newest. A
// retired cell is only marked in place: a random pick that lands on a mark
// draws again (still uniform over the active cells), the newest is the last
// unmarked entry, and the list is compacted whenever marks make up half of it,
// so every step costs O(1) on average however the two choices mix.
template <typename Recorder>
std::shared_ptr<Graph> grow(std::shared_ptr<Graph>& graph, float newestShare, uint32_t seed, Recorder& recorder) {
    if (!graph || graph->getNodeCount() == 0) return graph;
    const int n = graph->getNodeCount();
    Engine engine(seed);
    // Newest when a 32-bit output falls below the threshold; NaN counts as 0.
    const double share = newestShare >= 0.0f ? std::fmin(static_cast<double>(newestShare), 1.0) : 0.0;
    const auto threshold = static_cast<uint64_t>(std::llround(share * 4294967296.0));
    std::vector<int32_t> parent(at(n), carve::kUnreached);
    std::vector<int32_t> active;
    active.reserve(at(n));
    std::size_t retired = 0;

    int start = 0;
    for (;;) {
        parent[at(start)] = carve::kRoot;
        active.push_back(start);
        while (active.size() > retired) {
            std::size_t pick;
            if (threshold >= (uint64_t{1} << 32) || (threshold > 0 && engine() < threshold)) {
                while (active.back() == kRetired) {
                    active.pop_back();
                    --retired;
                }
                pick = active.size() - 1;
            } else {
                do {
                    pick = uniformBelow(engine, static_cast<uint32_t>(active.size()));
                } while (active[pick] == kRetired);
            }
            const int cell = active[pick];
            int32_t candidates[NeighborList::kCapacity];
            int count = 0;
            for (const int k : graph->neighbors(cell))
                if (parent[at(k)] == carve::kUnreached) candidates[count++] = k;
            if (count > 0) {
                const int step = candidates[uniformBelow(engine, static_cast<uint32_t>(count))];
                parent[at(step)] = cell;
                recorder.join(cell, step);
                active.push_back(step);
                continue;
            }
            if (pick + 1 == active.size()) {
                active.pop_back();
            } else {
                active[pick] = kRetired;
                if (++retired * 2 > active.size()) {
                    std::size_t w = 0;
                    for (const int32_t a : active)
                        if (a != kRetired) active[w++] = a;
                    active.resize(w);
                    retired = 0;
                }
            }
        }
        active.clear();
        retired = 0;
        // A part of the graph the tree could not reach grows a tree of its own.
        while (start < n && parent[at(start)] != carve::kUnreached)
            ++start;
        if (start == n) break;
    }
    carve::keepTreeEdges(*graph, parent.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateGrowingTreeMaze(std::shared_ptr<Graph>& graph, float newestShare, uint32_t seed) {
    NoGenerationRecorder none;
    return grow(graph, newestShare, seed, none);
}

std::shared_ptr<Graph> generateGrowingTreeMaze(std::shared_ptr<Graph>& graph, float newestShare, uint32_t seed,
                                               GenerationRecorder& recorder) {
    return grow(graph, newestShare, seed, recorder);
}
