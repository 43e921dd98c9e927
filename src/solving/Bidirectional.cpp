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
template <int Cost, bool HasHeuristic, typename Recorder>
bool levelsBoth(const Graph& graph, int s, int t, const StepCost& step, int heuristic, double scale,
                const int32_t* potentials, Recorder& recorder, std::vector<Point>& path) {
    using Slot = std::conditional_t<Cost == Length, DialSide::Slot, DialSide::WholeSlot>;
    using G = decltype(Slot::g);
    // Levels per unit of key, and the potential's share of the average one.
    constexpr double kPerUnit = Cost == Length && HasHeuristic ? 2.0 : 1.0;
    constexpr double kShare = Cost == Length ? 0.5 : 1.0;
    const int n = graph.getNodeCount();
    const auto room = static_cast<std::size_t>(n) + 1;
    // As many levels as four times the dearest step from either end takes.
    double dearestSeen = 1.0;
    if constexpr (Cost == Terrain) {
        dearestSeen = weightRange(step.weights, step.weightCount).second;
    } else {
        for (const int end : {s, t})
            for (const int r : graph.neighbors(end))
                dearestSeen = std::max(dearestSeen, step.template of<Cost>(end, r));
    }
    const int ringLevels = DialSide::levelsFor(dearestSeen, kPerUnit, n);
    if (ringLevels == 0) return false;
    const Node* nodes = &graph.node(0);
    const int sx = nodes[s].getX(), sy = nodes[s].getY();
    const int tx = nodes[t].getX(), ty = nodes[t].getY();
    // Rounded down without a library call (the potentials and Length's
    // costs are far inside int64_t).
    auto floorOf = [](double v) __attribute__((always_inline)) {
        const auto whole = static_cast<int64_t>(v);
        return whole - static_cast<int64_t>(v < static_cast<double>(whole));
    };
    // Keys: whole under whole costs, in 64 bits (a text maze's coordinates
    // may lie far apart).
    using Key = std::conditional_t<std::is_integral_v<G>, int64_t, double>;
    // The forward side's potential; the backward side's is its negative.
    // Whole costs may have them worked out up front, the same numbers.
    auto potential = [&](int v) __attribute__((always_inline)) -> Key {
        if constexpr (!HasHeuristic) {
            return Key{0};
        } else {
            if constexpr (std::is_integral_v<G>)
                if (potentials != nullptr) return potentials[v];
            const Node& nv = nodes[v];
            const double toEnd = rawHeuristic(heuristic, false, nv.getX(), nv.getY(), tx, ty);
            const double toStart = rawHeuristic(heuristic, false, nv.getX(), nv.getY(), sx, sy);
            const double p = kShare * scale * (toEnd - toStart) / 2;
            if constexpr (std::is_integral_v<G>)
                return floorOf(p);
            else
                return p;
        }
    };
    auto levelOf = [&](Key key) __attribute__((always_inline)) -> int64_t {
        if constexpr (std::is_integral_v<G>)
            return key;
        else
            return floorOf(key * kPerUnit);
    };
    struct Side {
        Slot* slot;
        int32_t* store;
        int32_t head[DialSide::kMaxLevels];
        int32_t tail[DialSide::kMaxLevels];
        int64_t low;
        int waiting;
        uint32_t open;
        uint32_t closed;
        Key sign;  // of the potential in the keys
    };
    CostScratch& w = costScratch();
    DialSide* scratch[2] = {&w.dial, &w.dialBackward};
    Side sides[2];
    for (int k = 0; k < 2; ++k) {
        DialSide& d = *scratch[k];
        d.begin(n);
        Side& side = sides[k];
        if constexpr (Cost == Length)
            side.slot = d.slots.data();
        else
            side.slot = d.wholeSlots.data();
        side.store = d.levelStore(static_cast<std::size_t>(ringLevels) * room);
        std::fill(side.head, side.head + ringLevels, 0);
        std::fill(side.tail, side.tail + ringLevels, 0);
        side.open = d.epoch << 2 | DialSide::Open;
        side.closed = d.epoch << 2 | DialSide::Closed;
        side.sign = k == 0 ? Key{1} : Key{-1};
        const int from = k == 0 ? s : t;
        side.slot[from] = {G{0}, -1, side.open};
        side.low = levelOf(side.sign * potential(from));
        side.store[static_cast<std::size_t>(side.low & (ringLevels - 1)) * room] = from;
        side.tail[side.low & (ringLevels - 1)] = 1;
        side.waiting = 1;
        recorder.open(from);
    }
    auto reached = [&](const Side& side, int v) {
        const uint32_t m = side.slot[v].mark;
        return m == side.open || m == side.closed;
    };

    double best = std::numeric_limits<double>::infinity();
    int joinA = -1, joinB = -1;
    for (;;) {
        for (Side& side : sides) {
            while (side.waiting > 0) {
                const int lv = static_cast<int>(side.low & (ringLevels - 1));
                if (side.head[lv] != side.tail[lv]) break;
                side.head[lv] = side.tail[lv] = 0;
                ++side.low;
            }
        }
        if (sides[0].waiting == 0 || sides[1].waiting == 0) break;
        // The lowest levels' starts bound every waiting key from below.
        if (static_cast<double>(sides[0].low + sides[1].low) / kPerUnit >= best) break;
        const int k = sides[1].waiting < sides[0].waiting ? 1 : 0;
        Side& me = sides[k];
        const Side& other = sides[1 - k];
        const int lv = static_cast<int>(me.low & (ringLevels - 1));
        const int32_t* level = me.store + static_cast<std::size_t>(lv) * room;
        // The whole level of this side, then the rule and the choice of
        // side again: within a level the smallest key stays the same, and
        // a best path found meanwhile only makes the search stop later.
        // Taken in stretches up to the level's end as it stood, so that
        // what decides the next node taken does not wait on the keys just
        // worked out; a stretch's new entries make the next one.
        int head = me.head[lv];
        for (int end = me.tail[lv]; head != end; end = me.tail[lv]) {
            while (head != end) {
                constexpr int kAhead = 8;
                if (head + kAhead < end) {
                    const int next = level[head + kAhead];
                    prefetchNeighbors(graph, next);
                    __builtin_prefetch(&nodes[next]);
                    __builtin_prefetch(&me.slot[next]);
                }
                const int c = level[head++];
                --me.waiting;
                Slot& cs = me.slot[c];
                // Superseded: the node was expanded from a lower level, or from this
                // one by an entry ahead of this one. An open node's own entry is in
                // no lower level (those are done) and in no higher one (a key only
                // drops), so an open node is taken at its own level.
                if (cs.mark != me.open) continue;
                cs.mark = me.closed;
                recorder.expand(c);
                const G gc = cs.g;
                const NeighborList& list = graph.neighbors(c);
                const int count = list.size();
                const int32_t* items = list.begin();
                bool giveWay = false;
                // First every neighbour's cost through c and state, apart (the
                // scattered loads go out together): a meeting with the other
                // side, and a bit for each that may improve. A node taken
                // already that c reaches cheaper means a reduced step below the
                // levels (the heuristic not consistent here): give way. Then
                // only the improving ones get a key, so that the heuristic is
                // worked out where a node is entered.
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
                        // Only a node with a corridor under a pixel can have come
                        // off too early.
                        giveWay |= used & (edge < kShortestCorridorApart);
                    } else {
                        edge = 1;
                    }
                    const G tr = gc + edge;
                    ts[i] = tr;
                    const bool usable = used & (r != c) & (nodes[r].isAlive() | ((k == 1) & (r == s)));
                    if (usable && reached(other, r) && static_cast<double>(tr + other.slot[r].g) < best) {
                        best = static_cast<double>(tr + other.slot[r].g);
                        joinA = k == 0 ? c : r;
                        joinB = k == 0 ? r : c;
                    }
                    const Slot& rs = me.slot[r];
                    const uint32_t mark = rs.mark;
                    const bool cheaper = tr < rs.g;
                    giveWay |= usable & (mark == me.closed) & cheaper;
                    const bool better = usable & (mark != me.closed) & ((mark != me.open) | cheaper);
                    improving |= static_cast<unsigned>(better) << i;
                };
                forFourSlotsOrMore(count, look);
                if (giveWay) return false;
                // In list order, each tested again as it comes (a list naming a
                // node twice sees the first update).
                for (; improving != 0; improving &= improving - 1) {
                    const int i = __builtin_ctz(improving);
                    const int r = nb[i];
                    const G tr = ts[i];
                    Slot& rs = me.slot[r];
                    if (rs.mark == me.closed) continue;
                    if (rs.mark == me.open) {
                        if (tr >= rs.g) continue;
                    } else {
                        recorder.open(r);
                    }
                    const int64_t key = levelOf(tr + me.sign * potential(r));
                    if ((key < me.low) | (key - me.low >= ringLevels - 1)) return false;
                    rs = {tr, c, me.open};
                    const int tl = static_cast<int>(key & (ringLevels - 1));
                    me.store[static_cast<std::size_t>(tl) * room + static_cast<std::size_t>(me.tail[tl]++)] = r;
                    ++me.waiting;
                    if constexpr (Cost == Length) {
                        // Levels a pixel or half a pixel wide are mostly empty,
                        // so the look-ahead above seldom finds the next nodes:
                        // r's list is fetched now, some levels before r is taken.
                        prefetchNeighbors(graph, r);
                    }
                    if (static_cast<std::size_t>(me.tail[tl]) + NeighborList::kCapacity >= room) return false;
                }
            }
        }
        me.head[lv] = head;
    }
    path.clear();
    if (joinA >= 0)
        path = joinedPath(
            graph, joinA, joinB, [&](int c) { return sides[0].slot[c].parent; },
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
