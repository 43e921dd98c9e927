// The searches' working memory: per-node arrays kept per thread and reused
// from call to call. An epoch stamp per node says whether its entries belong
// to the current call, so nothing is cleared between calls. Internal to the
// searches and the reachability test, which share one set.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solving/OpenLists.h"

namespace search_internal {

// Reachability buckets (see Reachability.cpp): one per coarse distance to the end.
constexpr int kReachBuckets = 1024;

// What A* reads for every neighbour it looks at, kept small: whether the
// node is in the open list and its cost so far, in one word.
struct AStarCost {
    uint32_t stamp;  // == epoch: this and the node's AStarSlot are live for this call
    uint32_t word;   // kOpenBit when in the open list, | the cost
};
constexpr uint32_t kOpenBit = 0x80000000u;
constexpr uint32_t kCostMask = 0x7fffffffu;
// The rest, written when a node's cost improves; read back for the path and
// for the open list's bookkeeping. f is the cost plus h.
struct AStarSlot {
    uint64_t seq;  // insertion number of the node's entry in the open list
    int32_t parent;
    int32_t h;
};

struct Scratch {
    std::vector<uint32_t> stamp;  // == epoch: the node's entries below are live
    std::vector<int32_t> parent;
    std::vector<AStarCost> costs;
    std::vector<AStarSlot> slots;
    std::vector<int32_t> queue;
    OpenHeap heap;
    OpenLevels levels;
    std::vector<std::vector<int32_t>> reachBuckets = std::vector<std::vector<int32_t>>(kReachBuckets);
    uint32_t epoch = 0;

    // Starts a new call over n nodes and returns its epoch.
    uint32_t begin(int n) {
        const auto size = static_cast<std::size_t>(n);
        if (stamp.size() < size) {
            stamp.resize(size, 0);
            parent.resize(size, -1);
            costs.resize(size);
            slots.resize(size);
            levels.reserve(size);
            // One spare slot: the branch-free append writes one past the
            // last entry even when every node is queued.
            queue.resize(size + 1);
        }
        if (++epoch == 0) {
            std::fill(stamp.begin(), stamp.end(), 0u);
            for (auto& c : costs)
                c.stamp = 0;
            epoch = 1;
        }
        heap.clear();
        levels.clear();
        return epoch;
    }
};

inline Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Takes the recorder's calls when nothing records; they vanish at compile time.
struct NoRecorder {
    void open(int) {}
    void expand(int) {}
};

}  // namespace search_internal
