// The searches' working memory: per-node arrays kept per thread and reused
// from call to call, an epoch stamp per node saying whether its entries
// belong to the current call. Internal to the searches and the reachability test.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "solving/OpenLists.h"
#include "solving/SearchRecorder.h"

namespace search_internal {

// Reachability buckets (see Reachability.cpp): one per coarse distance to the end.
constexpr int kReachBuckets = 1024;

struct Scratch {
    std::vector<uint32_t> stamp;  // == epoch: the node's entries below are live
    std::vector<int32_t> parent;
    std::vector<int32_t> queue;
    std::vector<std::vector<int32_t>> reachBuckets = std::vector<std::vector<int32_t>>(kReachBuckets);
    uint32_t epoch = 0;

    // Starts a new call over n nodes and returns its epoch.
    uint32_t begin(int n) {
        const auto size = static_cast<std::size_t>(n);
        if (stamp.size() < size) {
            stamp.resize(size, 0);
            parent.resize(size, -1);
            // One spare slot: the branch-free append writes one past the
            // last entry even when every node is queued.
            queue.resize(size + 1);
        }
        if (++epoch == 0) {
            std::fill(stamp.begin(), stamp.end(), 0u);
            epoch = 1;
        }
        return epoch;
    }
};

inline Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Per-node records kept from call to call: a record is live for this call
// when its mark >> 2 is the epoch, the mark's low bits its State, so nothing
// is cleared between calls. One record holds all a look at a neighbour
// reads: these searches touch most of a maze, and their time is the memory
// they read.
template <typename R>
struct MarkedRecords {
    enum State : uint32_t { Unseen = 0, Open = 1, Closed = 2 };
    std::vector<R> records;
    uint32_t epoch = 0;

    void begin(int n, const R& fresh) {
        if (records.size() < static_cast<std::size_t>(n)) records.resize(static_cast<std::size_t>(n), fresh);
        if (++epoch >= (1u << 30)) {
            for (R& r : records)
                r.mark = 0;
            epoch = 1;
        }
    }
    uint32_t markOf(State state) const { return epoch << 2 | state; }
    State stateOf(const R& r) const { return (r.mark >> 2) == epoch ? static_cast<State>(r.mark & 3u) : Unseen; }
    R& operator[](int v) { return records[static_cast<std::size_t>(v)]; }
    const R& operator[](int v) const { return records[static_cast<std::size_t>(v)]; }
    // The node's parent; -1 for the side's end and for nodes not reached.
    int parentOf(int v) const { return stateOf((*this)[v]) != Unseen ? (*this)[v].parent : -1; }
};

// A side of a search that counts steps or only walks (breadth-first from
// both ends, depth-first): per node its steps from the side's end and its
// parent, 12 bytes.
struct WalkEntry {
    int32_t steps;
    int32_t parent;
    uint32_t mark;
};
struct WalkSide : MarkedRecords<WalkEntry> {
    using Entry = WalkEntry;
    std::vector<int32_t> stack;  // depth-first
    std::vector<int32_t> layer;  // breadth-first: the layer taken
    std::vector<int32_t> spare;  // and the next one

    void begin(int n) { MarkedRecords::begin(n, Entry{0, -1, 0}); }
};

// Dijkstra on buckets reads one small slot per node: its cost, its parent
// and whether it is live, open or settled, in one cache line's quarter.
struct DialSide {
    enum State : uint32_t { Open = 1, Closed = 2 };
    struct Slot {
        double g;
        int32_t parent;
        uint32_t mark;  // live for this call when mark >> 2 == epoch; the low bits the State
    };
    // The same for costs that are whole numbers (Terrain), in 12 bytes.
    struct WholeSlot {
        int32_t g;
        int32_t parent;
        uint32_t mark;
    };
    std::vector<Slot> slots;
    std::vector<WholeSlot> wholeSlots;
    std::vector<int64_t> heuristic;  // per node, when a search works it out up front
    DialBuckets ring;
    uint32_t epoch = 0;

    // The most levels a ring of them holds, and the most entries all its
    // levels together may reserve.
    static constexpr int kMaxLevels = 1024;
    static constexpr std::size_t kMaxLevelEntries = std::size_t{1} << 24;  // 64 MB

    // The levels a ring needs for steps up to `dearestSeen` units of cost,
    // `perUnit` levels to the unit, with room for steps four times as dear
    // (a heuristic's share doubles a step at most; corridors elsewhere may be
    // longer): a power of two of at least 16, or 0 when more than
    // kMaxLevels, or more than kMaxLevelEntries entries for n nodes, would be
    // needed.
    static int levelsFor(double dearestSeen, double perUnit, int n) {
        const double wanted = 4.0 * dearestSeen * perUnit + 4.0;
        int levels = 16;
        while (levels < wanted && levels < kMaxLevels)
            levels *= 2;
        if (!(levels >= wanted)) return 0;
        if (static_cast<std::size_t>(levels) * (static_cast<std::size_t>(n) + 1) > kMaxLevelEntries) return 0;
        return levels;
    }

    // Room for a queue of `entries` nodes (Dijkstra's waves under Length).
    int32_t* waveQueue(std::size_t entries) {
        if (waves.size() < entries) waves.resize(entries);
        return waves.data();
    }

    // The slots of one kind: Slot or WholeSlot.
    template <typename S>
    S* slotsOf() {
        if constexpr (std::is_same_v<S, WholeSlot>)
            return wholeSlots.data();
        else
            return slots.data();
    }

    // Room for `entries` level entries; left uninitialised, as only the
    // written part of a level is read, so that untouched pages cost nothing.
    int32_t* levelStore(std::size_t entries) {
        if (levelRoom < entries) {
            levels.reset(new int32_t[entries]);
            levelRoom = entries;
        }
        return levels.get();
    }

    void begin(int n) {
        const auto size = static_cast<std::size_t>(n);
        if (slots.size() < size) {
            slots.resize(size, Slot{0.0, -1, 0});
            wholeSlots.resize(size, WholeSlot{0, -1, 0});
        }
        if (++epoch >= (1u << 30)) {
            for (Slot& slot : slots)
                slot.mark = 0;
            for (WholeSlot& slot : wholeSlots)
                slot.mark = 0;
            epoch = 1;
        }
    }

private:
    std::unique_ptr<int32_t[]> levels;  // Dijkstra's levels (see BestFirst.cpp)
    std::vector<int32_t> waves;
    std::size_t levelRoom = 0;
};

// A side of a search on the keyed heap (Dijkstra off the buckets, A*, greedy
// best-first, the bidirectional ones): per node its cost so far, the key it
// waits under, its insertion number and its parent, 32 bytes.
struct KeyedRecord {
    double g;
    double key;
    uint64_t seq;
    int32_t parent;
    uint32_t mark;
};
struct KeyedSide : MarkedRecords<KeyedRecord> {
    using Record = KeyedRecord;
    KeyedOpen openList;
    int openCount = 0;

    void begin(int n) {
        MarkedRecords::begin(n, Record{0.0, 0.0, 0, -1, 0});
        openList.reset(0.0, 0.0);  // the heap, unless the search sets buckets up
        openCount = 0;
    }
};

struct CostScratch {
    WalkSide forward;
    WalkSide backward;
    DialSide dial;
    DialSide dialBackward;
    KeyedSide keyed;
    KeyedSide keyedBackward;
    // Bidirectional A*'s potentials, per node.
    std::vector<int32_t> potentials;
};

inline CostScratch& costScratch() {
    thread_local CostScratch s;
    return s;
}

// Takes the recorder's calls when nothing records; they vanish at compile time.
struct NoRecorder {
    void open(int) {}
    void openIf(bool, int) {}
    void expand(int) {}
    void stoppedInLoop() {}
    void clear() {}
};

// Counts without an event list, so that the loops keep no call and no branch
// for it (a recorder that may keep events costs a third of a fast search).
struct CountingRecorder {
    int openNow = 0;
    int widest = 0;
    int expansions = 0;
    bool loop = false;

    void open(int) {
        ++openNow;
        widest = std::max(widest, openNow);
    }
    void openIf(bool joined, int) {
        openNow += static_cast<int>(joined);
        widest = std::max(widest, openNow);
    }
    void expand(int) {
        --openNow;
        ++expansions;
    }
    void stoppedInLoop() { loop = true; }
    void clear() { *this = CountingRecorder{}; }
};

// search(recorder) with no recorder, the caller's when it keeps events, or
// a counter whose figures go to the caller's after.
template <typename Search>
auto withRecorder(SearchRecorder* recorder, Search&& search) {
    if (!recorder) {
        NoRecorder none;
        return search(none);
    }
    if (recorder->keepsEvents()) return search(*recorder);
    CountingRecorder counter;
    auto result = search(counter);
    recorder->setCounts(counter.expansions, counter.widest, counter.loop);
    return result;
}

}  // namespace search_internal
