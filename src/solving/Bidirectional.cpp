// Searches from both ends at once. Every step joins the two sides where an
// edge leads from a node one side has reached to a node the other has: the
// cheapest such join so far is the best path known, mu. The stopping rules:
//  - breadth-first: whole layers at a time, from the side with the smaller
//    layer; after the first layer that finds a join, mu is at most the next
//    layer's depth on this side plus the other side's waiting layer, which
//    bounds every path not yet seen from below;
//  - Dijkstra: stop once the two smallest waiting costs add up to mu or more
//    (any cheaper path would have to leave both settled sets through nodes
//    that wait with smaller costs). On Dial's buckets a bucket's start stands
//    for its smallest cost, which only stops a little later;
//  - A*: the same search on costs reduced by the average potential
//    p(v) = (h_t(v) - h_s(v)) / 2, forward keys g + p, backward keys g - p.
//    With consistent heuristics every reduced step costs at least 0, a path's
//    reduced cost is its cost plus a constant, and the Dijkstra rule applies
//    to the keys as they are: stop once the two smallest add up to mu.
// The first node both sides reach need not lie on the best path; only mu
// decides. Terrain costs depend on direction (entering a node costs its
// weight): the backward side pays for the node it comes from.
#include <algorithm>
#include <cmath>
#include <limits>

#include "solving/CostSearches.h"
#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"
#include "solving/StepCosts.h"

namespace search_internal {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The path s .. a along the forward side's parents, then b .. t along the
// backward side's; a and b are the two ends of the joining edge, and each
// side's end has parent -1.
template <typename ForwardParent, typename BackwardParent>
std::vector<Point> joinedPath(const Graph& graph, int a, int b, ForwardParent forward, BackwardParent backward) {
    std::vector<int> nodes;
    const int limit = graph.getNodeCount();
    for (int c = a, guard = 0; c != -1 && guard <= limit; ++guard, c = forward(c))
        nodes.push_back(c);
    std::reverse(nodes.begin(), nodes.end());
    for (int c = b, guard = 0; c != -1 && guard <= limit; ++guard, c = backward(c))
        nodes.push_back(c);
    return pointsOf(graph, nodes);
}

// Whether the side may enter r: live nodes always; the backward side also the
// start node (a search never tests the node it starts from).
inline bool enterable(const Graph& graph, int r, int s, bool backward) {
    return graph.node(r).isAlive() || (backward && r == s);
}

// Whole layers at a time, each side's next layer written to its spare queue,
// the lists of the nodes coming up fetched ahead.
template <typename Recorder>
std::vector<Point> breadthFirstBoth(const Graph& graph, int s, int t, Recorder& recorder) {
    const int n = graph.getNodeCount();
    CostScratch& w = costScratch();
    WalkSide* sides[2] = {&w.forward, &w.backward};
    int sizes[2] = {1, 1};
    int depths[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        WalkSide& side = *sides[k];
        side.begin(n);
        // A layer holds each node at most once.
        if (side.layer.size() < static_cast<std::size_t>(n)) {
            side.layer.resize(static_cast<std::size_t>(n));
            side.spare.resize(static_cast<std::size_t>(n));
        }
        const int from = k == 0 ? s : t;
        side[from] = {0, -1, side.markOf(WalkSide::Open)};
        side.layer[0] = from;
        recorder.open(from);
    }

    int best = std::numeric_limits<int>::max();
    int joinA = -1, joinB = -1;  // forward node, backward node
    while (sizes[0] > 0 && sizes[1] > 0) {
        const int k = sizes[1] < sizes[0] ? 1 : 0;
        WalkSide& me = *sides[k];
        const WalkSide& other = *sides[1 - k];
        const uint32_t open = me.markOf(WalkSide::Open);
        // Every node of a layer lies as many steps from the side's end. A
        // node taken is not marked: nothing here tells it from one waiting.
        const int dc = depths[k]++;
        const int32_t* layer = me.layer.data();
        int32_t* next = me.spare.data();
        const int size = sizes[k];
        int tail = 0;
        for (int head = 0; head < size; ++head) {
            prefetchAhead(graph, layer, head, size);
            const int c = layer[head];
            recorder.expand(c);
            int nb[NeighborList::kCapacity];
            const int count = sortedNeighbors(graph, c, nb);
            for (int i = 0; i < count; ++i) {
                const int r = nb[i];
                if (r == c || !enterable(graph, r, s, k == 1)) continue;
                const WalkSide::Entry& o = other[r];
                if (other.stateOf(o) != WalkSide::Unseen && dc + 1 + o.steps < best) {
                    best = dc + 1 + o.steps;
                    joinA = k == 0 ? c : r;
                    joinB = k == 0 ? r : c;
                }
                WalkSide::Entry& re = me[r];
                if (me.stateOf(re) != WalkSide::Unseen) continue;
                re = {dc + 1, c, open};
                next[tail++] = r;
                recorder.open(r);
            }
        }
        me.layer.swap(me.spare);
        sizes[k] = tail;
        if (joinA >= 0)
            return joinedPath(
                graph, joinA, joinB, [&](int c) { return sides[0]->parentOf(c); },
                [&](int c) { return sides[1]->parentOf(c); });
    }
    return {};
}

// Bidirectional Dijkstra on two rings of Dial's buckets, rings set up. False
// when it had to give way: a node it expanded has a corridor cheaper than the
// buckets' width (a corridor of 0 pixels), or a step is too dear for the
// largest ring.
template <int Cost, typename Recorder>
bool dialBoth(const Graph& graph, int s, int t, const StepCost& step, DialSide* sides[2], Recorder& recorder,
              std::vector<Point>& path) {
    uint32_t open[2], closed[2];
    for (int k = 0; k < 2; ++k) {
        DialSide& side = *sides[k];
        side.begin(graph.getNodeCount());
        open[k] = side.epoch << 2 | DialSide::Open;
        closed[k] = side.epoch << 2 | DialSide::Closed;
        const int from = k == 0 ? s : t;
        side.slots[static_cast<std::size_t>(from)] = {0.0, -1, open[k]};
        side.ring.push(0.0, from);
        recorder.open(from);
    }
    auto reached = [&](int k, int v) {
        const uint32_t m = sides[k]->slots[static_cast<std::size_t>(v)].mark;
        return m == open[k] || m == closed[k];
    };
    double best = kInfinity;
    int joinA = -1, joinB = -1;
    std::size_t waiting[2] = {1, 1};
    while (!sides[0]->ring.empty() && !sides[1]->ring.empty()) {
        if (sides[0]->ring.lowerBound() + sides[1]->ring.lowerBound() >= best) break;
        const int k = waiting[1] < waiting[0] ? 1 : 0;
        DialSide& me = *sides[k];
        DialSide::Slot* slot = me.slots.data();
        const DialSide::Slot* other = sides[1 - k]->slots.data();
        const int next = me.ring.upcoming(6);
        if (next >= 0) {
            prefetchNeighbors(graph, next);
            __builtin_prefetch(&graph.node(next));
            __builtin_prefetch(&slot[next]);
        }
        const int c = me.ring.pop();
        --waiting[k];
        if (slot[c].mark != open[k]) continue;  // superseded
        slot[c].mark = closed[k];
        recorder.expand(c);
        const double gc = slot[c].g;
        if constexpr (Cost == Length) {
            // Only a node with such a corridor can have come off too early.
            for (const int r : graph.neighbors(c))
                if (step.template of<Cost>(c, r) < kShortestCorridorApart) return false;
        }
        for (const int r : graph.neighbors(c)) {
            if (!enterable(graph, r, s, k == 1)) continue;
            // Forward enters r; backward comes from r into c.
            const double tr = gc + (k == 0 ? step.template of<Cost>(c, r) : step.template of<Cost>(r, c));
            if (reached(1 - k, r) && tr + other[r].g < best) {
                best = tr + other[r].g;
                joinA = k == 0 ? c : r;
                joinB = k == 0 ? r : c;
            }
            DialSide::Slot& rs = slot[r];
            if (rs.mark == closed[k] || (rs.mark == open[k] && tr >= rs.g)) continue;
            if (rs.mark != open[k]) recorder.open(r);
            rs = {tr, c, open[k]};
            if (!me.ring.push(tr, r)) return false;
            ++waiting[k];
        }
    }
    path.clear();
    if (joinA >= 0)
        path = joinedPath(
            graph, joinA, joinB, [&](int c) { return sides[0]->slots[static_cast<std::size_t>(c)].parent; },
            [&](int c) { return sides[1]->slots[static_cast<std::size_t>(c)].parent; });
    return true;
}

template <typename Recorder>
bool dialBoth(const Graph& graph, int s, int t, const StepCost& step, Recorder& recorder, std::vector<Point>& path) {
    CostScratch& w = costScratch();
    DialSide* sides[2] = {&w.dial, &w.dialBackward};
    const auto [cheapest, dearest] = stepRange(graph, step);
    if (!sides[0]->ring.reset(cheapest, dearest) || !sides[1]->ring.reset(cheapest, dearest)) return false;
    bool done = false;
    if (step.cost == Length)
        done = dialBoth<Length>(graph, s, t, step, sides, recorder, path);
    else if (step.cost == Terrain)
        done = dialBoth<Terrain>(graph, s, t, step, sides, recorder, path);
    else
        done = dialBoth<Steps>(graph, s, t, step, sides, recorder, path);
    // The heaps take over from the start; what the buckets did is forgotten.
    if (!done) recorder.clear();
    return done;
}

// Bidirectional Dijkstra and A* on levels as Dijkstra's in BestFirst.cpp, one
// ring of them per side, each level a stretch of keys no reduced step is
// shorter than, so that nodes of one level come off in any order.
//  - Steps and Terrain: levels a unit wide. A*'s potential is rounded down
//    to a whole number, p(v) = floor(scale * (h_t(v) - h_s(v)) / 2): with a
//    consistent heuristic and whole step costs every reduced step w + p(v) -
//    p(u) is still a whole number of at least 0, so a neighbour's key is in
//    this level or later.
//  - Length: Dijkstra's levels are a pixel wide (no corridor between two
//    spots is shorter). A*'s potential is half the average one, p(v) =
//    (h_t(v) - h_s(v)) / 4: a heuristic that changes by at most a corridor's
//    length along it leaves every reduced step at least half the corridor,
//    so levels half a pixel wide.
// Every key is checked as it is given, and a node already taken must not be
// reached cheaper (which a reduced step shorter than the levels allow, from a
// heuristic not consistent here, would do). The stopping rule is the keyed
// one, the lowest levels' starts standing for the smallest keys. False when
// it had to give way: a corridor under a pixel (Length), a node taken and
// then reached cheaper, a key below the level being taken or past the ring,
// or a level full.
// Keys on levels: whole under whole costs, in 64 bits (a text maze's
// coordinates may lie far apart).
template <int Cost>
using LevelKey = std::conditional_t<Cost == Length, double, int64_t>;

// The forward side's potential; the backward side's is its negative. Whole
// costs may have them worked out up front, the same numbers.
template <int Cost, bool HasHeuristic>
struct SidePotential {
    const Node* nodes;
    const int32_t* table;  // or null
    int heuristic;
    double factor;  // the share of the average potential times the scale
    int sx, sy, tx, ty;

    __attribute__((always_inline)) LevelKey<Cost> operator()(int v) const {
        if constexpr (!HasHeuristic) {
            return LevelKey<Cost>{0};
        } else {
            if constexpr (Cost != Length)
                if (table != nullptr) return table[v];
            const Node& nv = nodes[v];
            const double toEnd = rawHeuristic(heuristic, false, nv.getX(), nv.getY(), tx, ty);
            const double toStart = rawHeuristic(heuristic, false, nv.getX(), nv.getY(), sx, sy);
            const double p = factor * (toEnd - toStart) / 2;
            if constexpr (Cost != Length)
                return floorOf(p);
            else
                return p;
        }
    }
};

// Levels per unit of key: two under Length with a heuristic (levels half a
// pixel wide), else one.
template <int Cost, bool HasHeuristic>
constexpr double kLevelsPerUnit = Cost == Length&& HasHeuristic ? 2.0 : 1.0;

template <int Cost, bool HasHeuristic>
__attribute__((always_inline)) inline int64_t levelOfKey(LevelKey<Cost> key) {
    if constexpr (Cost != Length)
        return key;
    else
        return floorOf(key * kLevelsPerUnit<Cost, HasHeuristic>);
}

// One side of the bidirectional search on levels: its slots and its ring.
template <int Cost>
struct LevelSide {
    using Slot = std::conditional_t<Cost == Length, DialSide::Slot, DialSide::WholeSlot>;
    Slot* slot;
    int32_t* store;
    int32_t head[DialSide::kMaxLevels];
    int32_t tail[DialSide::kMaxLevels];
    int64_t low;
    int waiting;
    uint32_t open;
    uint32_t closed;
    LevelKey<Cost> sign;  // of the potential in the keys

    // Set up on d for n nodes, `from` waiting alone at level `first`.
    void start(DialSide& d, int n, int ringLevels, int from, int64_t first, LevelKey<Cost> keySign) {
        d.begin(n);
        const auto room = static_cast<std::size_t>(n) + 1;
        slot = d.template slotsOf<Slot>();
        store = d.levelStore(static_cast<std::size_t>(ringLevels) * room);
        std::fill(head, head + ringLevels, 0);
        std::fill(tail, tail + ringLevels, 0);
        open = d.epoch << 2 | DialSide::Open;
        closed = d.epoch << 2 | DialSide::Closed;
        sign = keySign;
        slot[from] = {decltype(Slot::g){0}, -1, open};
        low = first;
        store[static_cast<std::size_t>(low & (ringLevels - 1)) * room] = from;
        tail[low & (ringLevels - 1)] = 1;
        waiting = 1;
    }
    bool reached(int v) const { return slot[v].mark == open || slot[v].mark == closed; }
    // Moves low past the empty levels (each starts again at its beginning).
    void settle(int ringLevels) {
        while (waiting > 0) {
            const int lv = static_cast<int>(low & (ringLevels - 1));
            if (head[lv] != tail[lv]) break;
            head[lv] = tail[lv] = 0;
            ++low;
        }
    }
};

// The cheapest path known through an edge between the two sides, mu.
struct Meeting {
    double best = std::numeric_limits<double>::infinity();
    int joinA = -1;  // forward node
    int joinB = -1;  // backward node
};

// c, just taken by side k (me), expanded on the levels. First every
// neighbour's cost through c and state, apart (the scattered loads go out
// together): a meeting with the other side, and a bit for each that may
// improve. A node taken already that c reaches cheaper means a reduced step
// below the levels (the heuristic not consistent here): give way. Then only
// the improving ones get a key, so that the heuristic is worked out where a
// node is entered; in list order, each tested again as it comes (a list
// naming a node twice sees the first update). False when it must give way.
template <int Cost, bool HasHeuristic, typename Recorder>
__attribute__((always_inline)) inline bool expandOnLevels(const Graph& graph, int s, int k, int c, LevelSide<Cost>& me,
                                                          const LevelSide<Cost>& other, const StepCost& step,
                                                          const SidePotential<Cost, HasHeuristic>& potential,
                                                          int ringLevels, Meeting& meeting, Recorder& recorder) {
    using G = decltype(LevelSide<Cost>::Slot::g);
    const Node* nodes = &graph.node(0);
    const auto room = static_cast<std::size_t>(graph.getNodeCount()) + 1;
    const G gc = me.slot[c].g;
    const NeighborList& list = graph.neighbors(c);
    const int count = list.size();
    const int32_t* items = list.begin();
    bool giveWay = false;
    int nb[NeighborList::kCapacity];
    G ts[NeighborList::kCapacity];
    unsigned improving = 0;
    auto look = [&](int i) __attribute__((always_inline)) {
        const bool used = i < count;
        const int r = used ? items[i] : c;  // a stale slot is never read as a node; c is settled
        nb[i] = r;
        // Forward enters r; backward comes from r into c.
        G edge;
        if constexpr (Cost == Terrain) {
            const int into = k == 0 ? r : c;
            edge = into < step.weightCount && step.weights[into] > 0 ? step.weights[into] : 1;
        } else if constexpr (Cost == Length) {
            edge = step.lengthOf(c, r);
            // Only a node with a corridor under a pixel can have come off too early.
            giveWay |= used & (edge < kShortestCorridorApart);
        } else {
            edge = 1;
        }
        const G tr = gc + edge;
        ts[i] = tr;
        const bool usable = used & (r != c) & (nodes[r].isAlive() | ((k == 1) & (r == s)));
        if (usable && other.reached(r) && static_cast<double>(tr + other.slot[r].g) < meeting.best) {
            meeting = {static_cast<double>(tr + other.slot[r].g), k == 0 ? c : r, k == 0 ? r : c};
        }
        const uint32_t mark = me.slot[r].mark;
        const bool cheaper = tr < me.slot[r].g;
        giveWay |= usable & (mark == me.closed) & cheaper;
        const bool better = usable & (mark != me.closed) & ((mark != me.open) | cheaper);
        improving |= static_cast<unsigned>(better) << i;
    };
    forFourSlotsOrMore(count, look);
    if (giveWay) return false;
    for (; improving != 0; improving &= improving - 1) {
        const int i = __builtin_ctz(improving);
        const int r = nb[i];
        const G tr = ts[i];
        auto& rs = me.slot[r];
        if (rs.mark == me.closed) continue;
        if (rs.mark == me.open) {
            if (tr >= rs.g) continue;
        } else {
            recorder.open(r);
        }
        const int64_t key = levelOfKey<Cost, HasHeuristic>(tr + me.sign * potential(r));
        if ((key < me.low) | (key - me.low >= ringLevels - 1)) return false;
        rs = {tr, c, me.open};
        const int tl = static_cast<int>(key & (ringLevels - 1));
        me.store[static_cast<std::size_t>(tl) * room + static_cast<std::size_t>(me.tail[tl]++)] = r;
        ++me.waiting;
        // Levels a pixel or half a pixel wide are mostly empty, so the
        // look-ahead seldom finds the next nodes: r's list is fetched now,
        // some levels before r is taken.
        if constexpr (Cost == Length) prefetchNeighbors(graph, r);
        if (static_cast<std::size_t>(me.tail[tl]) + NeighborList::kCapacity >= room) return false;
    }
    return true;
}

// Side k takes its whole lowest level, then the rule and the choice of side
// again: within a level the smallest key stays the same, and a best path
// found meanwhile only makes the search stop later. Taken in stretches up to
// the level's end as it stood, so that what decides the next node taken does
// not wait on the keys just worked out; a stretch's new entries make the next
// one. An entry is superseded when its node was expanded from a lower level,
// or from this one by an entry ahead of it (an open node's own entry is in no
// lower level and in no higher one, so it is taken at its own level). False
// when it must give way.
template <int Cost, bool HasHeuristic, typename Recorder>
bool takeLevel(const Graph& graph, int s, int k, LevelSide<Cost>* sides, const StepCost& step,
               const SidePotential<Cost, HasHeuristic>& potential, int ringLevels, Meeting& meeting,
               Recorder& recorder) {
    LevelSide<Cost>& me = sides[k];
    const auto room = static_cast<std::size_t>(graph.getNodeCount()) + 1;
    const int lv = static_cast<int>(me.low & (ringLevels - 1));
    const int32_t* level = me.store + static_cast<std::size_t>(lv) * room;
    int head = me.head[lv];
    for (int end = me.tail[lv]; head != end; end = me.tail[lv]) {
        while (head != end) {
            constexpr int kAhead = 8;
            if (head + kAhead < end) {
                const int next = level[head + kAhead];
                prefetchNeighbors(graph, next);
                __builtin_prefetch(&graph.node(next));
                __builtin_prefetch(&me.slot[next]);
            }
            const int c = level[head++];
            --me.waiting;
            if (me.slot[c].mark != me.open) continue;  // superseded
            me.slot[c].mark = me.closed;
            recorder.expand(c);
            if (!expandOnLevels(graph, s, k, c, me, sides[1 - k], step, potential, ringLevels, meeting, recorder))
                return false;
        }
    }
    me.head[lv] = head;
    return true;
}

template <int Cost, bool HasHeuristic, typename Recorder>
bool levelsBoth(const Graph& graph, int s, int t, const StepCost& step, int heuristic, double scale,
                const int32_t* potentials, Recorder& recorder, std::vector<Point>& path) {
    constexpr double kPerUnit = kLevelsPerUnit<Cost, HasHeuristic>;
    // The potential's share of the average one.
    constexpr double kShare = Cost == Length ? 0.5 : 1.0;
    const int n = graph.getNodeCount();
    const int ringLevels = DialSide::levelsFor(dearestStepFrom<Cost>(graph, step, {s, t}), kPerUnit, n);
    if (ringLevels == 0) return false;
    const Node* nodes = &graph.node(0);
    const SidePotential<Cost, HasHeuristic> potential{nodes,           potentials,      heuristic,
                                                      kShare * scale,  nodes[s].getX(), nodes[s].getY(),
                                                      nodes[t].getX(), nodes[t].getY()};
    CostScratch& w = costScratch();
    DialSide* scratch[2] = {&w.dial, &w.dialBackward};
    LevelSide<Cost> sides[2];
    for (int k = 0; k < 2; ++k) {
        const int from = k == 0 ? s : t;
        const LevelKey<Cost> sign = k == 0 ? 1 : -1;
        sides[k].start(*scratch[k], n, ringLevels, from, levelOfKey<Cost, HasHeuristic>(sign * potential(from)), sign);
        recorder.open(from);
    }
    Meeting meeting;
    for (;;) {
        for (LevelSide<Cost>& side : sides)
            side.settle(ringLevels);
        if (sides[0].waiting == 0 || sides[1].waiting == 0) break;
        // The lowest levels' starts bound every waiting key from below.
        if (static_cast<double>(sides[0].low + sides[1].low) / kPerUnit >= meeting.best) break;
        const int k = sides[1].waiting < sides[0].waiting ? 1 : 0;
        if (!takeLevel(graph, s, k, sides, step, potential, ringLevels, meeting, recorder)) return false;
    }
    path.clear();
    if (meeting.joinA >= 0)
        path = joinedPath(
            graph, meeting.joinA, meeting.joinB, [&](int c) { return sides[0].slot[c].parent; },
            [&](int c) { return sides[1].slot[c].parent; });
    return true;
}

// Drops superseded entries off the side's top; false when it ran empty.
inline bool settleTop(KeyedSide& side, uint32_t open) {
    while (!side.openList.empty()) {
        const auto& top = side.openList.top();
        const KeyedSide::Record& e = side.records[static_cast<std::size_t>(top.node)];
        if (e.mark == open && e.key == top.key) return true;
        side.openList.pop();
    }
    return false;
}

// The side set up for a search of n nodes from `from`, open under `key`.
inline void startSide(KeyedSide& side, int n, int from, double key, uint64_t seq) {
    side.begin(n);
    side.records[static_cast<std::size_t>(from)] = {0.0, key, seq, -1, side.markOf(KeyedSide::Open)};
    side.openList.push({key, seq, from});
    side.openCount = 1;
}

inline int keyedParent(const KeyedSide& side, int c) {
    const KeyedSide::Record& r = side.records[static_cast<std::size_t>(c)];
    return side.stateOf(r) != KeyedSide::Unseen ? r.parent : -1;
}

// Bidirectional Dijkstra or A* on the keyed heaps, for one step cost and
// heuristic: the potential scale * (h to t - h to s) / 2 (none without HasHeuristic)
// is added to the forward keys and taken from the backward ones.
template <int Cost, bool HasHeuristic, typename Recorder>
std::vector<Point> keyedBoth(const Graph& graph, int s, int t, const StepCost& step, int heuristic, double scale,
                             Recorder& recorder) {
    const Node* nodes = &graph.node(0);
    const int sx = nodes[s].getX(), sy = nodes[s].getY();
    const int tx = nodes[t].getX(), ty = nodes[t].getY();
    auto h = [&](int v, bool backward) {
        if constexpr (!HasHeuristic) {
            return 0.0;
        } else {
            const Node& n = nodes[v];
            const double toEnd = rawHeuristic(heuristic, false, n.getX(), n.getY(), tx, ty);
            const double toStart = rawHeuristic(heuristic, false, n.getX(), n.getY(), sx, sy);
            const double p = scale * (toEnd - toStart) / 2;
            return backward ? -p : p;
        }
    };

    CostScratch& w = costScratch();
    KeyedSide* sides[2] = {&w.keyed, &w.keyedBackward};
    uint32_t open[2], closed[2];
    uint64_t nextSeq = 1;
    for (int k = 0; k < 2; ++k) {
        const int from = k == 0 ? s : t;
        startSide(*sides[k], graph.getNodeCount(), from, h(from, k == 1), nextSeq++);
        open[k] = sides[k]->markOf(KeyedSide::Open);
        closed[k] = sides[k]->markOf(KeyedSide::Closed);
        recorder.open(from);
    }
    auto settle = [&](int k) { return settleTop(*sides[k], open[k]); };

    double best = kInfinity;
    int joinA = -1, joinB = -1;
    for (;;) {
        if (!settle(0) || !settle(1)) break;
        const double topF = sides[0]->openList.top().key;
        const double topB = sides[1]->openList.top().key;
        if (topF + topB >= best) break;
        const int k = sides[1]->openCount < sides[0]->openCount ? 1 : 0;
        KeyedSide& me = *sides[k];
        const KeyedSide& other = *sides[1 - k];
        KeyedSide::Record* rec = me.records.data();
        const KeyedSide::Record* otherRec = other.records.data();
        const int c = me.openList.pop().node;
        // The side's new top is most often its next node expanded.
        if (!me.openList.empty()) {
            const int next = me.openList.top().node;
            prefetchNeighbors(graph, next);
            __builtin_prefetch(&nodes[next]);
            __builtin_prefetch(&rec[next]);
        }
        KeyedSide::Record& ce = rec[c];
        ce.mark = closed[k];
        --me.openCount;
        recorder.expand(c);
        const double gc = ce.g;
        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, c, nb);
        for (int i = 0; i < count; ++i) {
            const int r = nb[i];
            if (r == c || !(nodes[r].isAlive() || (k == 1 && r == s))) continue;
            // Forward enters r; backward comes from r into c.
            const double edge = k == 0 ? step.template of<Cost>(c, r) : step.template of<Cost>(r, c);
            const double tr = gc + edge;
            const KeyedSide::Record& o = otherRec[r];
            if (other.stateOf(o) != KeyedSide::Unseen && tr + o.g < best) {
                best = tr + o.g;
                joinA = k == 0 ? c : r;
                joinB = k == 0 ? r : c;
            }
            KeyedSide::Record& re = rec[r];
            const KeyedSide::State state = me.stateOf(re);
            if (state != KeyedSide::Unseen && tr >= re.g) continue;
            re.g = tr;
            re.parent = c;
            re.key = tr + h(r, k == 1);
            if (state != KeyedSide::Open) {
                re.seq = nextSeq++;
                re.mark = open[k];
                ++me.openCount;
                recorder.open(r);
            }
            me.openList.push({re.key, re.seq, r});
        }
    }
    if (joinA < 0) return {};
    return joinedPath(
        graph, joinA, joinB, [&](int c) { return keyedParent(*sides[0], c); },
        [&](int c) { return keyedParent(*sides[1], c); });
}

template <typename Recorder>
std::vector<Point> bestFirstBoth(const Graph& graph, int s, int t, const SearchOptions& choice, bool aStar,
                                 Recorder& recorder) {
    const StepCost step = makeStepCost(graph, choice.cost, choice.terrain);
    // Only a heuristic that never overestimates keeps the stopping rule
    // exact, so unit steps take pixels per longest corridor here.
    double scale = 0.0;
    const int32_t* potentials = nullptr;
    if (aStar && step.cost != Length) {
        // Whole costs: every node's potential up front, so that the search
        // works out no square root.
        scale = admissibleScale(longestCorridor(graph), choice.cost, choice.terrain);
        CostScratch& w = costScratch();
        w.potentials.resize(static_cast<std::size_t>(graph.getNodeCount()));
        const Point from{graph.node(s).getX(), graph.node(s).getY()};
        const Point to{graph.node(t).getX(), graph.node(t).getY()};
        // Where one does not fit, each is worked out as it comes, in 64 bits.
        if (heuristicPotentials(graph, choice.heuristic, from, to, scale, w.potentials.data()))
            potentials = w.potentials.data();
    } else if (aStar) {
        scale = heuristicScale(graph, choice.cost, choice.terrain, true);
    }
    const int heuristic = scale == 0.0 ? -1 : choice.heuristic;
    // Levels where Terrain's weights fit the ring.
    if (step.cost != Terrain || weightRange(step.weights, step.weightCount).second < 16) {
        std::vector<Point> path;
        const bool done = withCostAndHeuristic(step.cost, false, heuristic, [&]<int Cost, bool Unit, bool H>() {
            return levelsBoth<Cost, H>(graph, s, t, step, heuristic, scale, potentials, recorder, path);
        });
        if (done) return path;
        recorder.clear();  // what follows starts afresh
    }
    if (!aStar) {
        std::vector<Point> path;
        if (dialBoth(graph, s, t, step, recorder, path)) return path;
    }
    return withCostAndHeuristic(step.cost, false, heuristic, [&]<int Cost, bool Unit, bool H>() {
        return keyedBoth<Cost, H>(graph, s, t, step, heuristic, scale, recorder);
    });
}

template <typename Recorder>
std::vector<Point> bothWays(const Graph& graph, int s, int t, const SearchOptions& choice, SolverType kind,
                            Recorder& recorder) {
    if (s == t) {
        recorder.open(s);
        recorder.expand(s);
        return {{graph.node(s).getX(), graph.node(s).getY()}};
    }
    // The forward side could never enter a dead end node.
    if (!graph.node(t).isAlive()) return {};
    if (kind == BidirectionalBreadthFirst) return breadthFirstBoth(graph, s, t, recorder);
    return bestFirstBoth(graph, s, t, choice, kind == BidirectionalAStar, recorder);
}

}  // namespace

std::vector<Point> bidirectionalSearch(const Graph& graph, const Point& start, const Point& end, int windowWidth,
                                       const SearchOptions& choice, SolverType kind, SearchRecorder* recorder) {
    const auto [s, t] = endsOf(graph, start, end, windowWidth);
    if (s < 0) return {};
    return withRecorder(recorder, [&, s = s, t = t](auto& r) { return bothWays(graph, s, t, choice, kind, r); });
}

}  // namespace search_internal
