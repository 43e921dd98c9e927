// Dijkstra, A* (weighted) and greedy best-first under any cost. The open list
// is ordered by (key, insertion number) like the A* of unit steps, so with
// cost Steps and no heuristic this expands what Dijkstra of unit steps does.
// A node whose cost drops after it was expanded is opened again, so an
// admissible heuristic gives a cheapest path, and weight w times a consistent
// one a path at most w times the cheapest.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

#include "solving/CostSearches.h"
#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"
#include "solving/StepCosts.h"

namespace search_internal {

namespace {

// Takes the next node off the lowest level that has one, moving low past the
// empty ones (each starts again at its beginning); -1 when none waits. The
// node some pops ahead, in this level or the next (a level may hold only a
// part of the wave front), is fetched meanwhile.
template <typename Slot>
__attribute__((always_inline)) inline int popLowest(const Graph& graph, const int32_t* store, std::size_t room,
                                                    int32_t* head, int32_t* tail, int ringLevels, int64_t& low,
                                                    int& waiting, const Slot* slot) {
    auto at = [&](int l, int k) { return store[static_cast<std::size_t>(l) * room + static_cast<std::size_t>(k)]; };
    while (waiting > 0) {
        const int lv = static_cast<int>(low & (ringLevels - 1));
        if (head[lv] == tail[lv]) {
            head[lv] = tail[lv] = 0;
            ++low;
            continue;
        }
        constexpr int kAhead = 10;
        const int nl = (lv + 1) & (ringLevels - 1);
        const int beyond = head[lv] + kAhead - tail[lv];
        const int next = beyond < 0                    ? at(lv, head[lv] + kAhead)
                         : head[nl] + beyond < tail[nl] ? at(nl, head[nl] + beyond)
                                                        : -1;
        if (next >= 0) prefetchNode(graph, next, slot);
        --waiting;
        return at(lv, head[lv]++);
    }
    return -1;
}

// A corridor's length is a function of fx * fx + fy * fy as StepCost works
// it out (exact below 2^53, as along an axis), so one whose square equals
// another's is exactly as long; the converse may fail far apart.
__attribute__((always_inline)) inline double squaredLength(const Node* nodes, int a, int b) {
    const auto fx = static_cast<double>(int64_t{nodes[a].getX()} - nodes[b].getX());
    const auto fy = static_cast<double>(int64_t{nodes[a].getY()} - nodes[b].getY());
    return fx * fx + fy * fy;
}

// Dijkstra under Length while every corridor it meets is as long as the
// first one at the start, d (a grid without jitter): each wave of nodes
// then costs d more than the one before, a wave lies in one level of its
// own, and no step lowers a cost already set, so the levels are read as one
// first-in-first-out queue and a neighbour is taken the first time it is
// reached, as in breadth-first search. dijkstraLevels takes the same steps
// in the same order and gives way in the same cases; at the first node with
// a corridor of another length, or where the levels would give way, this
// gives way to it (false), and it starts afresh. Small graphs, where the
// levels' full-level check can fire early, go there at once.
template <typename Recorder>
bool lengthWaves(const Graph& graph, int s, int goal, const StepCost& step, DialSide& side, Recorder& recorder,
                 std::vector<Point>& path) {
    const int n = graph.getNodeCount();
    if (n < 64 || generalLevelsOnly() || graph.neighbors(s).empty()) return false;
    const Node* nodes = &graph.node(0);
    auto squareOf = [nodes](int a, int b) __attribute__((always_inline)) { return squaredLength(nodes, a, b); };
    const int first = graph.neighbors(s)[0];
    const double d = step.template of<Length>(s, first);
    const double dSquare = squareOf(s, first);
    // A step of d from a wave's level (its cost rounded down) stays under
    // d + 1 levels ahead: inside the ring, as dijkstraLevels checks.
    const int ringLevels = DialSide::levelsFor(dearestStepFrom<Length>(graph, step, {s}), 1.0, n);
    if (!(d >= kShortestCorridorApart && d < ringLevels - 2)) return false;
    side.begin(n);
    DialSide::Slot* slot = side.slots.data();
    const auto room = static_cast<std::size_t>(n) + 1;
    int32_t* wave = side.waveQueue(room);
    const uint32_t open = side.epoch << 2 | DialSide::Open;
    slot[s] = {0.0, -1, open};
    recorder.open(s);
    wave[0] = s;
    int qhead = 0, qtail = 1;
    int waveEnd = 1;  // this wave's entries end here; the next one's follow up to qtail
    while (qhead < qtail) {
        if (qhead == waveEnd) waveEnd = qtail;
        // Further ahead than breadth-first search looks: a node here takes
        // longer, and waiting for the lists dominated at its distance.
        constexpr int kAhead = 24;
        if (qhead + kAhead < qtail) {
            prefetchNeighbors(graph, wave[qhead + kAhead]);
            __builtin_prefetch(&nodes[wave[qhead + kAhead]]);
        }
        const int c = wave[qhead];
        if (c == goal) {
            recorder.expand(c);
            if (hasCorridorUnderAPixel(graph, step, c)) return false;
            path = pathByParents(graph, goal, [slot](int v) { return slot[v].parent; });
            return true;
        }
        const NeighborList& list = graph.neighbors(c);
        const int count = list.size();
        const int32_t* items = list.begin();
        bool same = true;
        auto measure = [&](int i) __attribute__((always_inline)) {
            same &= (i >= count) | (squareOf(c, i < count ? items[i] : c) == dSquare);
        };
        forFourSlotsOrMore(count, measure);
        if (!same) return false;
        ++qhead;
        recorder.expand(c);
        auto visit = [&](int i) __attribute__((always_inline)) {
            const int r = i < count ? items[i] : c;  // c itself is reached
            DialSide::Slot& rs = slot[r];
            const uint32_t mark = rs.mark;
            const bool fresh = nodes[r].isAlive() & (mark != open);
            recorder.openIf(fresh, r);
            const uint32_t keep = static_cast<uint32_t>(fresh) - 1;  // all ones when not new
            rs.parent =
                static_cast<int32_t>((static_cast<uint32_t>(rs.parent) & keep) | (static_cast<uint32_t>(c) & ~keep));
            rs.mark = (mark & keep) | (open & ~keep);
            wave[qtail] = r;
            qtail += fresh;
        };
        forFourSlotsOrMore(count, visit);
        // Room for the entries of the next node expanded, as there.
        if (static_cast<std::size_t>(qtail - waveEnd) + NeighborList::kCapacity >= room) return false;
    }
    path.clear();
    return true;
}

// Every node's heuristic towards the goal in whole units, floor(scale * h),
// in 64 bits (a text maze's coordinates may lie far apart); none without
// one. Worked out up front: a loop would work it out for each of four slots
// (padding and the parent included), and a heuristic scaled to never
// overestimate Terrain prunes little of a maze.
template <bool HasHeuristic>
const int64_t* wholeHeuristics(const Graph& graph, int goal, int heuristic, double scale, DialSide& side) {
    if constexpr (!HasHeuristic) return nullptr;
    const int n = graph.getNodeCount();
    const int gx = graph.node(goal).getX(), gy = graph.node(goal).getY();
    side.heuristic.resize(static_cast<std::size_t>(n));
    int64_t* out = side.heuristic.data();
    for (int v = 0; v < n; ++v) {
        const double raw = scale * rawHeuristic(heuristic, false, graph.node(v).getX(), graph.node(v).getY(), gx, gy);
        const auto whole = static_cast<int64_t>(raw);
        out[v] = whole - static_cast<int64_t>(raw < static_cast<double>(whole));
    }
    return out;
}

// rs becomes {t, parent, open} when `better`, else stays, without a branch
// (whether a neighbour improves is a coin toss in a maze).
template <typename Slot, typename G>
__attribute__((always_inline)) inline void writeIf(bool better, Slot& rs, G t, int parent, uint32_t open) {
    const uint32_t keep = static_cast<uint32_t>(better) - 1;  // all ones when not better
    if constexpr (std::is_integral_v<G>) {
        rs.g = static_cast<int32_t>((static_cast<uint32_t>(rs.g) & keep) | (static_cast<uint32_t>(t) & ~keep));
    } else {
        // On the bits (the web build's library has no std::bit_cast).
        const uint64_t wide = uint64_t{keep} | (uint64_t{keep} << 32);
        const uint64_t bits = (__builtin_bit_cast(uint64_t, rs.g) & wide) | (__builtin_bit_cast(uint64_t, t) & ~wide);
        rs.g = __builtin_bit_cast(double, bits);
    }
    rs.parent =
        static_cast<int32_t>((static_cast<uint32_t>(rs.parent) & keep) | (static_cast<uint32_t>(parent) & ~keep));
    rs.mark = (rs.mark & keep) | (open & ~keep);
}

// Slot i of c's neighbour list for the levels: its node (c itself past the
// count: a stale slot is never read as a node, and c is settled), the cost
// through c and the key it would wait under. True when the levels must give
// way for it: a key below the level being taken or past the ring, or under
// Length a corridor under a pixel.
template <int Cost, bool HasHeuristic, typename G>
__attribute__((always_inline)) inline bool levelCost(int i, int count, const int32_t* items, int c, G gc,
                                                     const StepCost& step, const int64_t* hOf, int64_t low,
                                                     int ringLevels, int* nb, G* ts, int64_t* keys) {
    const bool used = i < count;
    const int r = used ? items[i] : c;
    nb[i] = r;
    if constexpr (Cost == Terrain) {
        ts[i] = gc + (r < step.weightCount && step.weights[r] > 0 ? step.weights[r] : 1);
        keys[i] = int64_t{ts[i]};
        if constexpr (!HasHeuristic) return false;
        keys[i] += hOf[r];
        return used & ((keys[i] < low) | (keys[i] - low >= ringLevels - 1));
    } else {
        const double st = step.lengthOf(c, r);
        ts[i] = gc + st;
        keys[i] = static_cast<int64_t>(ts[i]);
        const bool pastRing = ts[i] - static_cast<double>(low) >= ringLevels - 1;
        return used & ((st < kShortestCorridorApart) | pastRing);
    }
}

// r at the end of the level of `key` when `take` (stored whatever the answer,
// which only moves the level's end); the level's size after.
__attribute__((always_inline)) inline int32_t storeIf(bool take, int64_t key, int r, int32_t* store, std::size_t room,
                                                      int32_t* tail, int ringLevels) {
    const int tl = static_cast<int>(key & (ringLevels - 1));
    store[static_cast<std::size_t>(tl) * room + static_cast<std::size_t>(tail[tl])] = r;
    tail[tl] += take;
    return tail[tl];
}

// Dijkstra on levels: Dial's buckets one unit of cost wide (a pixel under
// Length, a unit of Terrain), each a first-in-first-out array with room for
// every node, in a ring as large as the steps from the start suggest. A level
// is read in order, as breadth-first search reads its queue, so the nodes
// some pops ahead are known for prefetching. Any order within a level is
// right: no step costs less than one unit, so nothing taken from a level
// lowers the cost of another node in it. An entry is superseded when its node
// was expanded from a lower level or by an entry ahead of it. Whether a
// neighbour improves is a coin toss in a maze: each slot is written back and
// each entry stored whatever the answer, which only moves the level's end.
// False when it had to give way: a corridor under a pixel (two nodes on one
// spot), a step past the ring, or a level full (under Length a node can wait
// twice in one). A* under Terrain runs here too (HasHeuristic), its key g +
// floor(scale * h): a consistent heuristic rounded down stays consistent with
// whole step costs, and a key that drops below the level makes it give way.
template <int Cost, bool HasHeuristic, typename Recorder>
bool dijkstraLevels(const Graph& graph, int s, int goal, const StepCost& step, int heuristic, double scale,
                    DialSide& side, Recorder& recorder, std::vector<Point>& path) {
    static_assert(!HasHeuristic || Cost == Terrain, "only whole keys take a heuristic");
    using Slot = std::conditional_t<Cost == Terrain, DialSide::WholeSlot, DialSide::Slot>;
    using G = decltype(Slot::g);
    const int n = graph.getNodeCount();
    // As many levels as four times the dearest step from the start takes.
    const int ringLevels = DialSide::levelsFor(dearestStepFrom<Cost>(graph, step, {s}), 1.0, n);
    if (ringLevels == 0) return false;
    side.begin(n);
    const auto room = static_cast<std::size_t>(n) + 1;
    int32_t* store = side.levelStore(static_cast<std::size_t>(ringLevels) * room);
    int32_t head[DialSide::kMaxLevels];
    int32_t tail[DialSide::kMaxLevels];
    std::fill(head, head + ringLevels, 0);
    std::fill(tail, tail + ringLevels, 0);
    Slot* slot = side.template slotsOf<Slot>();
    const uint32_t open = side.epoch << 2 | DialSide::Open;
    const uint32_t closed = side.epoch << 2 | DialSide::Closed;
    const Node* nodes = &graph.node(0);
    // Every node's heuristic up front (none for Dijkstra).
    const int64_t* hOf = wholeHeuristics<HasHeuristic>(graph, goal, heuristic, scale, side);
    slot[s] = {G{0}, -1, open};
    const int64_t first = HasHeuristic ? hOf[s] : 0;
    storeIf(true, first, s, store, room, tail, ringLevels);
    int waiting = 1;
    recorder.open(s);
    int64_t low = first;
    for (int c; (c = popLowest(graph, store, room, head, tail, ringLevels, low, waiting, slot)) >= 0;) {
        Slot& cs = slot[c];
        if (cs.mark != open) continue;  // superseded
        cs.mark = closed;
        recorder.expand(c);
        if (c == goal) {
            if (Cost == Length && hasCorridorUnderAPixel(graph, step, c)) return false;
            path = pathByParents(graph, goal, [slot](int v) { return slot[v].parent; });
            return true;
        }
        const G gc = cs.g;
        const NeighborList& list = graph.neighbors(c);
        const int count = list.size();
        const int32_t* items = list.begin();
        bool giveWay = false;
        // First the costs through c, apart (under Length each waits on a
        // square root, and the updates below chain through the levels' ends).
        int nb[NeighborList::kCapacity];
        G ts[NeighborList::kCapacity];
        int64_t keys[NeighborList::kCapacity];
        auto cost = [&](int i) __attribute__((always_inline)) {
            giveWay |= levelCost<Cost, HasHeuristic>(i, count, items, c, gc, step, hOf, low, ringLevels, nb, ts, keys);
        };
        auto relax = [&](int i) __attribute__((always_inline)) {
            const int r = nb[i];
            const G t = ts[i];
            Slot& rs = slot[r];
            const uint32_t mark = rs.mark;
            const bool better = nodes[r].isAlive() & (mark != closed) & ((mark != open) | (t < rs.g));
            recorder.openIf(better & (mark != open), r);
            writeIf(better, rs, t, c, open);
            const int32_t size = storeIf(better, keys[i], r, store, room, tail, ringLevels);
            waiting += better;
            // Room for the entries of the next node expanded (eight at most).
            if constexpr (Cost == Length) giveWay |= static_cast<std::size_t>(size) + NeighborList::kCapacity >= room;
        };
        forFourSlotsOrMore(count, cost);
        if constexpr (HasHeuristic) {
            // Before any update: a neighbour's key below this level would
            // have to come off before nodes already taken.
            if (giveWay) return false;
        }
        forFourSlotsOrMore(count, relax);
        if (giveWay) return false;
    }
    path.clear();
    return true;
}

// Dijkstra under Terrain, where a step costs the weight of the node it enters
// whatever the node it leaves. Levels are taken in order, one cost each, so
// the first time a node is reached is from the cheapest node taken so far:
// no later step lowers its cost, and every node waits in one level once.
// dijkstraLevels takes the same steps in the same order (a tie goes to the
// node reached first), with a cost and a compare per neighbour; here a mark
// and a parent per node do, as in breadth-first search. False when the ring
// would be too large (as there).
template <typename Recorder>
bool dijkstraEntering(const Graph& graph, int s, int goal, const StepCost& step, DialSide& side, Recorder& recorder,
                      std::vector<Point>& path) {
    const int n = graph.getNodeCount();
    const int ringLevels = DialSide::levelsFor(weightRange(step.weights, step.weightCount).second, 1.0, n);
    if (ringLevels == 0) return false;
    const auto room = static_cast<std::size_t>(n) + 1;
    int32_t* store = side.levelStore(static_cast<std::size_t>(ringLevels) * room);
    int32_t head[DialSide::kMaxLevels];
    int32_t tail[DialSide::kMaxLevels];
    std::fill(head, head + ringLevels, 0);
    std::fill(tail, tail + ringLevels, 0);
    side.begin(n);
    DialSide::WholeSlot* slot = side.wholeSlots.data();
    const uint32_t reached = side.epoch << 2 | DialSide::Open;
    const Node* nodes = &graph.node(0);
    // Without weights every node weighs 1; past the weights too, and a 0
    // counts 1.
    static const uint8_t kOne = 1;
    const uint8_t* weights = step.weightCount > 0 ? step.weights : &kOne;
    const int weightCount = std::max(step.weightCount, 1);
    slot[s].mark = reached;
    slot[s].parent = -1;
    store[0] = s;
    tail[0] = 1;
    int waiting = 1;
    recorder.open(s);
    int64_t low = 0;
    for (int c; (c = popLowest(graph, store, room, head, tail, ringLevels, low, waiting, slot)) >= 0;) {
        recorder.expand(c);
        if (c == goal) {
            path = pathByParents(graph, goal, [slot](int v) { return slot[v].parent; });
            return true;
        }
        const NeighborList& list = graph.neighbors(c);
        const int count = list.size();
        const int32_t* items = list.begin();
        // Whether a neighbour is new is a coin toss in a maze: every slot is
        // written and every entry stored whatever the answer, which only
        // moves the level's end. c itself (a slot past the count) is stamped.
        auto visit = [&](int i) __attribute__((always_inline)) {
            const int r = i < count ? items[i] : c;
            DialSide::WholeSlot& rs = slot[r];
            const bool fresh = nodes[r].isAlive() & (rs.mark != reached);
            recorder.openIf(fresh, r);
            const int32_t keep = static_cast<int32_t>(fresh) - 1;  // all ones when not new
            rs.parent = (rs.parent & keep) | (c & ~keep);
            rs.mark = reached;
            const int inRange = -static_cast<int>(r < weightCount);
            const int weight = weights[r & inRange];
            const int cost = ((weight + (weight == 0)) & inRange) | (1 & ~inRange);
            const int tl = static_cast<int>((low + cost) & (ringLevels - 1));
            store[static_cast<std::size_t>(tl) * room + static_cast<std::size_t>(tail[tl])] = r;
            tail[tl] += fresh;
            waiting += fresh;
        };
        forFourSlotsOrMore(count, visit);
    }
    path.clear();
    return true;
}

// Dijkstra on Dial's levels where every step fits them (Terrain's weights
// are 1 to 9; Length's steps are checked as they come), else on Dial's
// buckets; false when the steps suit neither. Each that gives way leaves
// the next to start afresh.
template <typename Recorder>
bool dijkstraBuckets(const Graph& graph, int s, int goal, const StepCost& step, Recorder& recorder,
                     std::vector<Point>& path) {
    DialSide& side = costScratch().dial;
    auto held = [&recorder](bool done) {
        if (!done) recorder.clear();
        return done;
    };
    if (step.cost == Length && (held(lengthWaves(graph, s, goal, step, side, recorder, path)) ||
                                held(dijkstraLevels<Length, false>(graph, s, goal, step, -1, 0.0, side, recorder, path))))
        return true;
    if (step.cost == Terrain && weightRange(step.weights, step.weightCount).second < 16 &&
        held(generalLevelsOnly() ? dijkstraLevels<Terrain, false>(graph, s, goal, step, -1, 0.0, side, recorder, path)
                                 : dijkstraEntering(graph, s, goal, step, side, recorder, path)))
        return true;
    const auto [cheapest, dearest] = stepRange(graph, step);
    if (!side.ring.reset(cheapest, dearest)) return false;
    return held(withCost(step.cost, [&]<int Cost>() {
        RingSide<Cost> one{{&graph, s, 0}, &side, &step, goal};
        one.start(s, recorder);
        path.clear();
        while (one.settle() && !one.tookGoal)
            if (!one.take(nullptr, nullptr, recorder)) return false;
        if (one.tookGoal) path = pathByParents(graph, goal, [&one](int v) { return one.parentOf(v); });
        return true;
    }));
}

// The keyed open list's buckets per largest step a key takes from the start:
// a few entries in each (measured flat from 64 to 1024).
constexpr double kBucketsPerStep = 128.0;

// The best-first loop for one step cost, A* as written in the books: scale
// times the heuristic is h (without HasHeuristic: none); keys are
// gFactor * g + h. True when the goal was taken; `last` is the node taken
// last.
template <int Cost, bool UnitSteps, bool HasHeuristic, typename Recorder>
bool keyedBestFirst(const Graph& graph, int s, int goal, const StepCost& step, int heuristic, double scale, bool greedy,
                    KeyedSide& side, Recorder& recorder, int& last) {
    const Node* nodes = &graph.node(0);
    const int gx = nodes[goal].getX(), gy = nodes[goal].getY();
    auto h = [&](int v) {
        if constexpr (!HasHeuristic)
            return 0.0;
        else
            return scale * rawHeuristic(heuristic, UnitSteps, nodes[v].getX(), nodes[v].getY(), gx, gy);
    };
    const double gFactor = greedy ? 0.0 : 1.0;
    side.begin(graph.getNodeCount());
    KeyedSide::Record* rec = side.records.data();
    const uint32_t open = side.markOf(KeyedSide::Open);
    const uint32_t closed = side.markOf(KeyedSide::Closed);
    uint64_t nextSeq = 1;
    rec[s] = {0.0, h(s), nextSeq++, -1, open};
    // Buckets a small part of the largest step a key takes from the start.
    double reach = 0.0;
    for (const int r : graph.neighbors(s))
        if (r != s) reach = std::max({reach, gFactor * step.template of<Cost>(s, r), std::fabs(h(r) - h(s))});
    // Whole keys under unit steps (no weight, no greedy pixels) may wait on
    // levels, one per key.
    const bool wholeKeys = UnitSteps && !greedy && scale == 1.0 && !keyedHeapOnly();
    side.openList.reset(rec[s].key, keyedHeapOnly() ? 0.0 : reach / kBucketsPerStep, wholeKeys);
    side.openList.push({rec[s].key, rec[s].seq, s});
    recorder.open(s);
    while (!side.openList.empty()) {
        const auto top = side.openList.pop();
        // The new top is most often the next node expanded; its list, its
        // position and its record lie anywhere in the graph.
        if (!side.openList.empty()) {
            const int next = side.openList.top().node;
            prefetchNode(graph, next, rec);
        }
        KeyedSide::Record& ce = rec[top.node];
        if (ce.mark != open || ce.key != top.key) continue;  // superseded
        const int c = top.node;
        ce.mark = closed;
        recorder.expand(c);
        last = c;
        if (c == goal) return true;
        const double gc = ce.g;
        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, c, nb);
        for (int i = 0; i < count; ++i) {
            const int r = nb[i];
            if (r == c || !nodes[r].isAlive()) continue;
            const double t = gc + step.template of<Cost>(c, r);
            KeyedSide::Record& re = rec[r];
            const KeyedSide::State state = side.stateOf(re);
            if (state != KeyedSide::Unseen && (greedy || t >= re.g)) continue;
            re.g = t;
            re.parent = c;
            re.key = gFactor * t + h(r);
            if (state != KeyedSide::Open) {
                re.seq = nextSeq++;
                re.mark = open;
                recorder.open(r);
            }
            side.openList.push({re.key, re.seq, r});
            // Fetched now, some pops before r is taken: the top's prefetch
            // above comes too late to hide a miss.
            prefetchNeighbors(graph, r);
        }
    }
    return false;
}

// A* of unit steps with one of the first three heuristics, the search as first
// described: where the goal is never taken but another node on its spot is
// (two nodes on one spot), its path runs to the node taken last.
bool asFirstDescribed(const SearchOptions& choice) {
    return choice.solver == AStar && choice.cost == Steps && !(choice.weight > kMinHeuristicWeight) &&
           choice.heuristic >= Manhattan && choice.heuristic <= CosineSimilarity;
}

// Whether the search on `side` took a node standing where the goal stands.
bool endTaken(const Graph& graph, const KeyedSide& side, int goal) {
    const Point end{graph.node(goal).getX(), graph.node(goal).getY()};
    for (int v = 0; v < graph.getNodeCount(); ++v)
        if (standsAt(graph.node(v), end) &&
            side.stateOf(side.records[static_cast<std::size_t>(v)]) == KeyedSide::Closed)
            return true;
    return false;
}

template <typename Recorder>
std::vector<Point> bestFirst(const Graph& graph, int s, int goal, const SearchOptions& choice, bool greedy,
                             Recorder& recorder) {
    const StepCost step = makeStepCost(graph, choice.cost, choice.terrain);
    const bool useHeuristic = greedy || choice.solver == AStar;
    if (!useHeuristic) {
        std::vector<Point> path;
        if (dijkstraBuckets(graph, s, goal, step, recorder, path)) return path;
    }
    const double weight = greedy ? 1.0 : std::clamp(choice.weight, kMinHeuristicWeight, kMaxHeuristicWeight);
    const double scale = useHeuristic ? weight * heuristicScale(graph, choice.cost, choice.terrain, false) : 0.0;
    // No scale, or no heuristic by that number: every h is 0.
    const int heuristic = scale == 0.0 ? -1 : choice.heuristic;
    // A* under Terrain on levels when its heuristic proves consistent on the
    // way (the plain weight; Terrain's weights fit the ring).
    if (!greedy && weight == 1.0 && heuristic >= Manhattan && heuristic <= Chebyshev && step.cost == Terrain &&
        weightRange(step.weights, step.weightCount).second < 16) {
        std::vector<Point> path;
        DialSide& levelSide = costScratch().dial;
        const bool done =
            dijkstraLevels<Terrain, true>(graph, s, goal, step, heuristic, scale, levelSide, recorder, path);
        if (done) return path;
        recorder.clear();  // the heap below starts afresh
    }
    KeyedSide& side = costScratch().keyed;
    int last = s;
    const bool found =
        withCostAndHeuristic(step.cost, choice.cost == Steps, heuristic, [&]<int Cost, bool Unit, bool H>() {
            return keyedBestFirst<Cost, Unit, H>(graph, s, goal, step, heuristic, scale, greedy, side, recorder, last);
        });
    if (!found && !(asFirstDescribed(choice) && endTaken(graph, side, goal))) return {};
    return pathByParents(graph, found ? goal : last,
                         [&side](int c) { return side.records[static_cast<std::size_t>(c)].parent; });
}

}  // namespace

std::vector<Point> bestFirstSearch(const Graph& graph, int s, int goal, const SearchOptions& choice, bool greedy,
                                   SearchRecorder* recorder) {
    return withRecorder(recorder, [&](auto& r) { return bestFirst(graph, s, goal, choice, greedy, r); });
}

}  // namespace search_internal
