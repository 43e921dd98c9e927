#include "solving/Search.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

// The searches run on every automaton generation and every player step, so
// they avoid the quadratic parts of the step-by-step description while giving
// the same answers:
//  - neighbours come from the node's own list (at most eight entries), sorted
//    ascending, instead of a scan of every node index;
//  - working arrays are thread-local and reused; an epoch stamp per node says
//    whether its entries belong to the current call, so nothing is cleared;
//  - the A* open list is ordered by (f, insertion number). In a plain list a
//    node keeps its position while its f drops and leaves it when expanded,
//    so the front-most smallest f is exactly the smallest (f, insertion
//    number). It is kept as one queue of node numbers per f while the f
//    values lie close together (cosine similarity), else in a binary heap;
//    superseded entries are skipped lazily;
//  - without a heuristic every edge costs one, so the open list only ever
//    holds nodes of two consecutive path lengths, inserted in that order, and
//    no node's cost drops once it is listed: the open list is a plain FIFO
//    queue, and the search is a breadth-first one with a different stop;
//  - a search that must first test reachability does it in the same pass: the
//    end is reachable exactly when the search takes a node on the end point.
// Recording (for the replays and the figures) is a template parameter: the
// plain entry points pass an empty recorder whose calls compile away, so
// their loops are the unrecorded ones.
// The visited tests are written without branches where the answer is
// unpredictable (a maze with cycles), since mispredictions dominated, and the
// next nodes' data is prefetched, since cache misses dominated next.

namespace {

// Reachability buckets: distance to the end in steps of 2^kReachShift pixels
// (about a grid spacing), the last bucket taking everything farther.
constexpr int kReachShift = 3;
constexpr int kReachBuckets = 1024;

int saturate(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int truncateToInt(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

struct HeapEntry {
    int64_t f;
    uint64_t seq;
    int32_t node;
};

bool before(const HeapEntry& a, const HeapEntry& b) { return (a.f < b.f) | ((a.f == b.f) & (a.seq < b.seq)); }

// Min-heap on (f, seq). One spare slot past the end lets the child choice
// read both children without a bounds branch.
class OpenHeap {
public:
    void clear() { count = 0; }
    bool empty() const { return count == 0; }

    void push(const HeapEntry& e) {
        if (slots.size() < count + 2) slots.resize(2 * count + 16);
        std::size_t i = count++;
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (!before(e, slots[parent])) break;
            slots[i] = slots[parent];
            i = parent;
        }
        slots[i] = e;
    }

    HeapEntry pop() {
        const HeapEntry top = slots[0];
        const HeapEntry last = slots[--count];
        // Sink the hole to a leaf along the smaller children, then lift the
        // former last entry from there (it rarely rises far).
        std::size_t i = 0;
        for (;;) {
            std::size_t child = 2 * i + 1;
            if (child >= count) break;
            child += static_cast<std::size_t>((child + 1 < count) & before(slots[child + 1], slots[child]));
            slots[i] = slots[child];
            i = child;
        }
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (!before(last, slots[parent])) break;
            slots[i] = slots[parent];
            i = parent;
        }
        slots[i] = last;
        return top;
    }

private:
    std::vector<HeapEntry> slots;
    std::size_t count = 0;
};

// The open list while all its f values lie within kSpan of each other, as
// they do without a heuristic in pixels (cosine similarity is -1, 0 or 1, and
// the path length grows by one per edge): one first-in-first-out level per f
// value, holding node numbers in insertion-number order. Pops take the front
// of the lowest level.
//
// A node has at most one entry per f value: each new entry of a node carries
// a smaller f than its last (its cost dropped, its heuristic is fixed). So a
// level never holds more than n entries, and an entry is the node's current
// one exactly when the node is open with that f.
class OpenLevels {
public:
    static constexpr int64_t kSpan = 16;

    void reserve(std::size_t n) {
        if (perLevel >= n) return;
        perLevel = n;
        // Left uninitialised: only the written part of a level is read.
        store.reset(new int32_t[static_cast<std::size_t>(kSpan) * n]);
        for (std::size_t k = 0; k < levels.size(); ++k)
            levels[k] = {store.get() + k * n, store.get() + k * n, store.get() + k * n};
    }

    void clear() {
        for (auto& level : levels)
            level.head = level.tail = level.base;
        low = 0;
    }

    // Whether append() may take an entry with this f.
    bool inWindow(int64_t f) const { return static_cast<uint64_t>(f - low) < static_cast<uint64_t>(kSpan); }

    // Adds the newest entry (the largest insertion number) with f in the window.
    void append(int64_t f, int32_t node) { *levelOf(f).tail++ = node; }

    // Adds an entry anywhere: after the last current entry of its level with
    // a smaller insertion number (stale entries may sit anywhere, they are
    // skipped when taken). Refuses it, returning false, when f would stretch
    // the window past kSpan.
    template <typename IsCurrent, typename SeqOf>
    bool insert(int64_t f, int32_t node, uint64_t seq, IsCurrent isCurrent, SeqOf seqOf) {
        if (!inWindow(f)) {
            const int64_t high = highest();
            if (high < low) {
                low = f;  // nothing waiting
            } else {
                if (std::max(high, f) - std::min(low, f) >= kSpan) return false;
                low = std::min(low, f);
            }
        }
        Level& level = levelOf(f);
        int32_t* at = level.tail;
        while (at > level.head && (!isCurrent(at[-1], f) || seqOf(at[-1]) > seq))
            --at;
        std::move_backward(at, level.tail, level.tail + 1);
        *at = node;
        ++level.tail;
        return true;
    }

    // Takes the first entry of the lowest level; the caller knows one waits.
    int32_t pop(int64_t& f) {
        for (;; ++low) {
            Level& level = levelOf(low);
            if (level.head == level.tail) continue;
            const int32_t node = *level.head++;
            if (level.head == level.tail) level.head = level.tail = level.base;
            f = low;
            return node;
        }
    }

    // A node some pops ahead in the lowest level, or -1; only a hint.
    int32_t upcoming(std::ptrdiff_t ahead) const {
        const Level& level = levels[static_cast<std::size_t>(low & (kSpan - 1))];
        return ahead < level.tail - level.head ? level.head[ahead] : -1;
    }

    template <typename Sink>
    void drainInto(Sink&& sink) {
        for (int64_t f = low; f < low + kSpan; ++f) {
            Level& level = levelOf(f);
            for (const int32_t* p = level.head; p != level.tail; ++p)
                sink(f, *p);
            level.head = level.tail = level.base;
        }
    }

private:
    // Pointers rather than counts: stores of entries (int32_t) can then not
    // alias them, and they stay in registers.
    struct Level {
        int32_t* base = nullptr;
        int32_t* head = nullptr;
        int32_t* tail = nullptr;
    };
    // Every entry's f lies in [low, low + kSpan), so each f of the window has
    // a level of its own.
    Level& levelOf(int64_t f) { return levels[static_cast<std::size_t>(f & (kSpan - 1))]; }
    // The largest f waiting, or low - 1 when nothing waits.
    int64_t highest() const {
        for (int64_t f = low + kSpan - 1; f >= low; --f) {
            const Level& level = levels[static_cast<std::size_t>(f & (kSpan - 1))];
            if (level.head != level.tail) return f;
        }
        return low - 1;
    }

    std::array<Level, kSpan> levels;
    std::unique_ptr<int32_t[]> store;
    std::size_t perLevel = 0;
    int64_t low = 0;
};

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

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Takes the recorder's calls when nothing records; they vanish at compile time.
struct NoRecorder {
    void open(int) {}
    void expand(int) {}
};

bool standsAt(const Node& n, const Point& p) { return n.getX() == p.x && n.getY() == p.y; }

// Orders a and b without a branch (their order is unpredictable in a maze).
inline void exchange(int& a, int& b) {
    const int64_t d = int64_t{b} - a;
    const int64_t m = d >> 63;  // all ones when b < a
    const auto lo = static_cast<int>(a + (d & m));
    const auto hi = static_cast<int>(b - (d & m));
    a = lo;
    b = hi;
}

static_assert(NeighborList::kCapacity >= 4);

// c's neighbours in ascending order. Lists of up to four (every orthogonal
// grid) take four slots, the spare ones filled with c itself: every search
// here treats a node as its own neighbour as a no-op (it is already visited,
// or its cost cannot improve on itself), so the caller walks a fixed four
// slots without a length-dependent branch. Longer lists are sorted and
// walked as they are. Returns the number of slots to walk.
inline int sortedNeighbors(const Graph& graph, int c, int* out) {
    const NeighborList& list = graph.neighbors(c);
    const int n = list.size();
    if (n <= 4) {
        // The list's storage always holds kCapacity entries; stale ones are
        // masked out, never used.
        const int32_t* items = list.begin();
        for (int i = 0; i < 4; ++i) {
            const int keep = -static_cast<int>(i < n);  // all ones for a real entry
            out[i] = (items[i] & keep) | (c & ~keep);
        }
        exchange(out[0], out[1]);
        exchange(out[2], out[3]);
        exchange(out[0], out[2]);
        exchange(out[1], out[3]);
        exchange(out[1], out[2]);
        return 4;
    }
    for (int i = 0; i < n; ++i) {
        const int v = list[i];
        int j = i;
        while (j > 0 && out[j - 1] > v) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = v;
    }
    return n;
}

// A neighbour list can straddle two cache lines; fetch both.
inline void prefetchNeighbors(const Graph& graph, int c) {
    const auto* list = reinterpret_cast<const char*>(&graph.neighbors(c));
    __builtin_prefetch(list);
    __builtin_prefetch(list + sizeof(NeighborList) - 1);
}

// The queue says which nodes come next; in a maze with cycles they lie all
// over the graph, and waiting for their lists and positions dominated.
inline void prefetchAhead(const Graph& graph, const int32_t* queue, int head, int tail) {
    constexpr int kDistance = 12;
    if (head + kDistance < tail) {
        const int next = queue[head + kDistance];
        prefetchNeighbors(graph, next);
        __builtin_prefetch(&graph.node(next));
    }
}

// Breadth-first from s over usable neighbours in ascending index, recording
// the parent of each node from its first discovery. Stops after taking from
// the queue the node `goal`, or with goal < 0 the first node on the end
// point, or when the queue runs empty. Returns the last node taken; sets
// endTaken when a node on the end point was taken.
template <typename Recorder>
int breadthFirst(const Graph& graph, int s, int goal, const Point& end, uint32_t epoch, Scratch& w, bool& endTaken,
                 Recorder& recorder) {
    uint32_t* stamp = w.stamp.data();
    int32_t* parent = w.parent.data();
    int32_t* queue = w.queue.data();
    int head = 0;
    int tail = 0;
    queue[tail++] = s;
    stamp[s] = epoch;
    parent[s] = -1;
    recorder.open(s);
    endTaken = false;
    int c = s;
    while (head < tail) {
        prefetchAhead(graph, queue, head, tail);
        c = queue[head++];
        recorder.expand(c);
        if (c == goal) break;
        if (standsAt(graph.node(c), end)) {
            endTaken = true;
            if (goal < 0) break;
        }
        // Unconditional stores keep the visited test free of branches.
        auto visit = [&](int r) {
            if (!graph.node(r).isAlive()) return;
            const int fresh = stamp[r] != epoch;
            stamp[r] = epoch;
            parent[r] ^= (parent[r] ^ c) & -fresh;
            queue[tail] = r;
            tail += fresh;
            if constexpr (!std::is_same_v<Recorder, NoRecorder>) {
                if (fresh) recorder.open(r);
            }
        };
        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, c, nb);
        if (count == 4) {
            visit(nb[0]);
            visit(nb[1]);
            visit(nb[2]);
            visit(nb[3]);
        } else {
            for (int i = 0; i < count; ++i)
                visit(nb[i]);
        }
    }
    return c;
}

// The heuristics, here so that the search loops inline them.
inline int manhattan(int x1, int y1, int x2, int y2) {
    return saturate(std::llabs(int64_t{x1} - x2) + std::llabs(int64_t{y1} - y2));
}

inline int euclidean(int x1, int y1, int x2, int y2) {
    const auto dx = static_cast<double>(int64_t{x1} - x2);
    const auto dy = static_cast<double>(int64_t{y1} - y2);
    return truncateToInt(std::sqrt(dx * dx + dy * dy));
}

inline int cosine(int x1, int y1, int x2, int y2) {
    const double ax = x1, ay = y1, bx = x2, by = y2;
    // Most pairs are far from one line through the corner: with sin^2 above
    // 1e-6 the cosine lies within 1 - 4e-7 of zero, beyond any rounding of the
    // quotient below, which therefore truncates to 0. The test needs no root
    // and no division (the quotient's chain of two roots and a division
    // dominated A* with this heuristic); rounding in the cross product is far
    // below the margin.
    const double cross = ax * by - ay * bx;
    if (cross * cross > 1e-6 * (ax * ax + ay * ay) * (bx * bx + by * by)) return 0;
    const double denominator = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // A position at the corner itself has no direction; call it unrelated.
    if (denominator == 0.0) return 0;
    return truncateToInt((ax * bx + ay * by) / denominator);
}

// The A* loop for one heuristic (0, 1 or 2), so that it inlines. Returns the
// last node taken from the open list.
template <int Heuristic, typename Recorder>
int aStar(const Graph& graph, int s, int goal, const Point& start, const Point& end, uint32_t epoch, Scratch& w,
          bool& endExpanded, Recorder& recorder) {
    auto h = [](int x1, int y1, int x2, int y2) {
        if constexpr (Heuristic == 0) return manhattan(x1, y1, x2, y2);
        if constexpr (Heuristic == 1) return euclidean(x1, y1, x2, y2);
        if constexpr (Heuristic == 2) return cosine(x1, y1, x2, y2);
    };
    AStarCost* cost = w.costs.data();
    AStarSlot* slot = w.slots.data();
    OpenHeap& heap = w.heap;
    OpenLevels& levels = w.levels;
    bool inHeap = false;
    // Set once an open node's cost drops: its older entry stays behind in the
    // open list, so from then on every entry taken is checked. Until then
    // every entry is current.
    bool staleEntries = false;

    auto isCurrent = [&](int x, int64_t f) {
        return (cost[x].word & kOpenBit) != 0 && int64_t{cost[x].word & kCostMask} + slot[x].h == f;
    };
    auto seqOf = [&](int x) { return slot[x].seq; };
    // Any entry into the open list, moving it to the heap when the levels
    // cannot take it.
    auto push = [&](int64_t f, int x) {
        if (!inHeap) {
            if (levels.insert(f, x, slot[x].seq, isCurrent, seqOf)) return;
            levels.drainInto([&](int64_t fy, int y) { heap.push({fy, slot[y].seq, y}); });
            inHeap = true;
        }
        heap.push({f, slot[x].seq, x});
    };

    uint64_t nextSeq = 1;
    int openCount = 1;
    // The start node's f comes from the start point itself.
    const int h0 = h(start.x, start.y, end.x, end.y);
    cost[s] = {epoch, kOpenBit | 0u};
    slot[s] = {nextSeq++, -1, h0};
    push(h0, s);
    recorder.open(s);

    int current = -1;
    for (;;) {
        for (;;) {
            int64_t f = 0;
            int x = -1;
            if (inHeap) {
                const HeapEntry e = heap.pop();
                f = e.f;
                x = e.node;
            } else {
                const int next = levels.upcoming(8);
                if (next >= 0) {
                    prefetchNeighbors(graph, next);
                    __builtin_prefetch(&graph.node(next));
                    __builtin_prefetch(&cost[next]);
                }
                x = levels.pop(f);
            }
            if (!staleEntries || isCurrent(x, f)) {
                current = x;
                break;
            }
        }
        cost[current].word &= kCostMask;
        --openCount;
        recorder.expand(current);
        if (current == goal) break;
        if (standsAt(graph.node(current), end)) endExpanded = true;

        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, current, nb);
        const uint32_t t = cost[current].word + 1;
        // First every neighbour's state is read, without a branch, so that
        // the scattered loads all go out at once; which ones improve is then
        // a bit mask. (Whether one improves is a coin toss in a maze with
        // cycles: a branch per neighbour would wait for each load in turn.)
        unsigned improving = 0;
        for (int i = 0; i < count; ++i) {
            const int r = nb[i];
            const AStarCost& cr = cost[r];
            const uint32_t word = cr.stamp == epoch ? cr.word : kCostMask;
            const bool better = graph.node(r).isAlive() & (t < (word & kCostMask));
            improving |= static_cast<unsigned>(better) << i;
        }
        for (; improving != 0; improving &= improving - 1) {
            const int r = nb[__builtin_ctz(improving)];
            // Read again: a list naming r twice must see the first update.
            AStarCost& cr = cost[r];
            const uint32_t word = cr.stamp == epoch ? cr.word : kCostMask;
            if (t >= (word & kCostMask)) continue;
            const Node& rn = graph.node(r);
            const int hr = h(rn.getX(), rn.getY(), end.x, end.y);
            const int64_t f = int64_t{t} + hr;
            cr = {epoch, kOpenBit | t};
            AStarSlot& sr = slot[r];
            sr.parent = current;
            sr.h = hr;
            if (word & kOpenBit) {
                // An open node keeps its place (insertion number) in the list.
                staleEntries = true;
                push(f, r);
                continue;
            }
            sr.seq = nextSeq++;
            ++openCount;
            recorder.open(r);
            if (!inHeap && levels.inWindow(f))
                levels.append(f, r);
            else
                push(f, r);
        }
        if (openCount == 0) break;
    }
    return current;
}

// The path from `last` back to s along the parents (each parent has a smaller
// cost, so the walk reaches s).
template <typename ParentOf>
std::vector<Point> pathBack(const Graph& graph, int last, int s, ParentOf parentOf) {
    std::vector<Point> path;
    // The bound only guards against a broken invariant; it never binds.
    for (int c = last, steps = 0; c != s && c != -1 && steps < graph.getNodeCount(); c = parentOf(c), ++steps)
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
    path.push_back({graph.node(s).getX(), graph.node(s).getY()});
    return path;
}

}  // namespace

int manhattanDistance(int x1, int y1, int x2, int y2) { return manhattan(x1, y1, x2, y2); }
int euclideanDistance(int x1, int y1, int x2, int y2) { return euclidean(x1, y1, x2, y2); }
int cosineSimilarity(int x1, int y1, int x2, int y2) { return cosine(x1, y1, x2, y2); }

bool isSolvable(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end, int windowWidth) {
    if (!graphPtr) return false;
    const Graph& graph = *graphPtr;
    const int s = graph.findNearestNode(start.x, start.y, windowWidth);
    if (s < 0) return false;

    // Reachability does not depend on the order nodes are visited in, so the
    // search first heads for the end point: nodes wait in buckets by their
    // coarse distance to it, nearest bucket first. Where the end is reachable
    // this usually finds it after a few hundred nodes instead of the whole
    // maze. The buckets cost more per node than a plain queue, so once a
    // budget of nodes is spent (an unreachable end means visiting everything)
    // the search starts over as a plain breadth-first one: handing over the
    // scattered waiting nodes instead proved slower than starting afresh.
    Scratch& w = scratch();
    uint32_t epoch = w.begin(graph.getNodeCount());
    uint32_t* stamp = w.stamp.data();
    int32_t* queue = w.queue.data();
    auto& buckets = w.reachBuckets;
    auto bucketOf = [&](const Node& n) {
        const int64_t d = std::llabs(int64_t{n.getX()} - end.x) + std::llabs(int64_t{n.getY()} - end.y);
        return static_cast<int>(std::min<int64_t>(d >> kReachShift, kReachBuckets - 1));
    };
    int low = bucketOf(graph.node(s));
    int high = low;
    int waiting = 1;
    buckets[static_cast<std::size_t>(low)].push_back(s);
    stamp[s] = epoch;
    auto clearBuckets = [&] {
        for (int k = 0; k <= high; ++k)
            buckets[static_cast<std::size_t>(k)].clear();
    };
    // A path across a maze with cycles is a few times its side long; a perfect
    // maze's winding path usually exceeds the budget and falls back.
    const int budgetNodes = 8 * static_cast<int>(std::sqrt(static_cast<double>(graph.getNodeCount()))) + 64;
    for (int budget = budgetNodes; waiting > 0; --budget) {
        if (budget == 0) break;
        while (buckets[static_cast<std::size_t>(low)].empty())
            ++low;
        auto& bucket = buckets[static_cast<std::size_t>(low)];
        const int c = bucket.back();
        bucket.pop_back();
        --waiting;
        if (standsAt(graph.node(c), end)) {
            clearBuckets();
            return true;
        }
        for (const int r : graph.neighbors(c)) {
            const Node& rn = graph.node(r);
            if (!rn.isAlive() || stamp[r] == epoch) continue;
            stamp[r] = epoch;
            const int k = bucketOf(rn);
            buckets[static_cast<std::size_t>(k)].push_back(r);
            ++waiting;
            low = std::min(low, k);
            high = std::max(high, k);
        }
    }
    clearBuckets();
    if (waiting == 0) return false;

    epoch = w.begin(graph.getNodeCount());
    int head = 0;
    int tail = 0;
    queue[tail++] = s;
    stamp[s] = epoch;

    while (head < tail) {
        prefetchAhead(graph, queue, head, tail);
        const int c = queue[head++];
        if (standsAt(graph.node(c), end)) return true;
        const NeighborList& list = graph.neighbors(c);
        const int n = list.size();
        const int32_t* items = list.begin();
        // Four slots at least, spares filled with c (already visited), so
        // the usual short lists are walked without a length branch.
        auto visit = [&](int r) {
            if (!graph.node(r).isAlive()) return;
            const int fresh = stamp[r] != epoch;
            stamp[r] = epoch;
            queue[tail] = r;
            tail += fresh;
        };
        if (n <= 4) {
            for (int i = 0; i < 4; ++i) {
                const int keep = -static_cast<int>(i < n);
                visit((items[i] & keep) | (c & ~keep));
            }
        } else {
            for (int i = 0; i < n; ++i)
                visit(items[i]);
        }
    }
    return false;
}

namespace {

template <typename Recorder>
std::vector<Point> breadthFirstPath(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                                    int windowWidth, Recorder& recorder) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const auto [s, t] = graph.findNearestNodePair(start.x, start.y, end.x, end.y, windowWidth);
    if (s < 0 || t < 0) return {};
    // The nearest node to the end point is not on it: no node is, so the end
    // cannot be reached.
    if (!standsAt(graph.node(t), end)) return {};

    // One pass does both the reachability test and the parent search: they
    // walk the same queue up to the first node standing on the end point.
    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    bool found = false;
    breadthFirst(graph, s, -1, end, epoch, w, found, recorder);
    if (!found) return {};

    std::vector<Point> path;
    // Parents form a tree, so the chain ends; the bound guards a broken graph.
    for (int c = t, steps = 0; c != -1 && steps <= graph.getNodeCount(); ++steps) {
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
        c = w.stamp[static_cast<std::size_t>(c)] == epoch ? w.parent[static_cast<std::size_t>(c)] : -1;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

template <typename Recorder>
std::vector<Point> aStarPath(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                             int heuristic, int windowWidth, Recorder& recorder) {
    if (!graphPtr) return {};
    const Graph& graph = *graphPtr;
    const auto [s, goal] = graph.findNearestNodePair(start.x, start.y, end.x, end.y, windowWidth);
    if (s < 0 || goal < 0) return {};
    // No node stands on the end point when even the nearest one does not.
    if (!standsAt(graph.node(goal), end)) return {};
    // Only 0, 1 and 2 name a heuristic; anything else searches without one.
    const bool useHeuristic = heuristic >= 0 && heuristic <= 2;

    Scratch& w = scratch();
    const uint32_t epoch = w.begin(graph.getNodeCount());
    int32_t* parent = w.parent.data();
    // Whether a node on the end point was expanded: when the open list runs
    // empty this is exactly the reachability test's answer, since by then
    // every reachable node has been expanded.
    bool endExpanded = false;

    if (!useHeuristic) {
        const int last = breadthFirst(graph, s, goal, end, epoch, w, endExpanded, recorder);
        if (last != goal && !endExpanded) return {};
        return pathBack(graph, last, s, [parent](int c) { return parent[c]; });
    }

    int current = -1;
    switch (heuristic) {
        case 0:
            current = aStar<0>(graph, s, goal, start, end, epoch, w, endExpanded, recorder);
            break;
        case 1:
            current = aStar<1>(graph, s, goal, start, end, epoch, w, endExpanded, recorder);
            break;
        default:
            current = aStar<2>(graph, s, goal, start, end, epoch, w, endExpanded, recorder);
            break;
    }
    const AStarSlot* slot = w.slots.data();
    if (current != goal && !endExpanded) return {};

    return pathBack(graph, current, s, [slot](int c) { return slot[c].parent; });
}

}  // namespace

std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth) {
    NoRecorder none;
    return breadthFirstPath(graph, start, end, windowWidth, none);
}

std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth, SearchRecorder& recorder) {
    return breadthFirstPath(graph, start, end, windowWidth, recorder);
}

std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth) {
    NoRecorder none;
    return aStarPath(graph, start, end, heuristic, windowWidth, none);
}

std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth, SearchRecorder& recorder) {
    return aStarPath(graph, start, end, heuristic, windowWidth, recorder);
}

// solveAStar already answers empty exactly when the end is unreachable.
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth) {
    return solveAStar(graph, start, end, -1, windowWidth);
}

std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth, SearchRecorder& recorder) {
    return solveAStar(graph, start, end, -1, windowWidth, recorder);
}

std::vector<Point> solveWith(int solver, int heuristic, const std::shared_ptr<Graph>& graph, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder) {
    switch (solver) {
        case 0:
            return recorder ? solveBreadthFirstSearch(graph, start, end, windowWidth, *recorder)
                            : solveBreadthFirstSearch(graph, start, end, windowWidth);
        case 1:
            return recorder ? solveDijkstra(graph, start, end, windowWidth, *recorder)
                            : solveDijkstra(graph, start, end, windowWidth);
        case 2:
            return recorder ? solveAStar(graph, start, end, heuristic, windowWidth, *recorder)
                            : solveAStar(graph, start, end, heuristic, windowWidth);
        default:
            return {};
    }
}
