// Searches from both ends at once. Every step joins the two sides where an
// edge leads from a node one side has reached to a node the other has: the
// cheapest such join so far is the best path known, mu. Each side's open list
// bounds its waiting costs from below, and the search stops once the two
// bounds add up to mu or more:
//  - breadth-first: whole layers at a time, the bound the waiting layer's depth;
//  - Dijkstra: the smallest waiting cost (on buckets or levels, the lowest
//    one's start, which only stops a little later);
//  - A*: the same on costs reduced by the average potential p(v) = (h_t(v) -
//    h_s(v)) / 2, forward keys g + p, backward g - p: with consistent
//    heuristics no reduced step is negative and a path's reduced cost is its
//    cost plus a constant, so the Dijkstra rule applies to the keys.
// The side with fewer nodes waiting takes its next node (or layer, or level).
// Terrain costs depend on direction: the backward side pays for the node it
// comes from.
#include <algorithm>
#include <cmath>
#include <limits>

#include "solving/CostSearches.h"
#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"
#include "solving/StepCosts.h"

namespace search_internal {

namespace {

// The bidirectional search, written once against its two sides. A side
// (one of the open lists below) has: settle(), false when nothing waits;
// bound(), a cost no waiting key is below; waiting(); take(other, meeting,
// recorder), which expands its next node, layer or level, false when the
// side had to give way (the caller starts afresh on another one); parentOf.
// False when it gave way; else the path, empty when there is none.
template <typename Side, typename Recorder>
bool meetInTheMiddle(const Graph& graph, Side* sides, Recorder& recorder, std::vector<Point>& path) {
    Meeting meeting;
    for (;;) {
        if (!sides[0].settle() || !sides[1].settle()) break;
        if (sides[0].bound() + sides[1].bound() >= meeting.best) break;
        const int k = sides[1].waiting() < sides[0].waiting() ? 1 : 0;
        if (!sides[k].take(sides[1 - k], meeting, recorder)) return false;
    }
    path.clear();
    if (meeting.joinA < 0) return true;
    // s .. joinA along the forward side's parents, then joinB .. t along the
    // backward side's; each side's end has parent -1.
    std::vector<int> nodes = nodesByParents(graph, meeting.joinA, [&](int c) { return sides[0].parentOf(c); });
    const std::vector<int> back = nodesByParents(graph, meeting.joinB, [&](int c) { return sides[1].parentOf(c); });
    nodes.insert(nodes.end(), back.rbegin(), back.rend());
    path = pointsOf(graph, nodes);
    return true;
}

// The neighbour walk of the sides that take neighbours in ascending order:
// f(r) for each one the side may enter.
template <typename F>
__attribute__((always_inline)) inline void forEnterableSorted(const Graph& graph, int c, int s, bool backward, F&& f) {
    int nb[NeighborList::kCapacity];
    const int count = sortedNeighbors(graph, c, nb);
    for (int i = 0; i < count; ++i)
        if (nb[i] != c && enterable(graph, nb[i], s, backward)) f(nb[i]);
}

// Breadth-first: the layer waiting in `layer`, the next one written to the
// spare queue, the lists of the nodes coming up fetched ahead. Every node of
// a layer lies as many steps from the side's end; a node taken is not
// marked, as nothing here tells it from one waiting.
struct LayerSide : SideOf {
    WalkSide* w;
    int size = 1;
    int depth = 0;  // of the waiting layer

    template <typename Recorder>
    void start(int from, Recorder& recorder) {
        const auto n = static_cast<std::size_t>(graph->getNodeCount());
        w->begin(graph->getNodeCount());
        // A layer holds each node at most once.
        if (w->layer.size() < n) {
            w->layer.resize(n);
            w->spare.resize(n);
        }
        (*w)[from] = {0, -1, w->markOf(WalkSide::Open)};
        w->layer[0] = from;
        recorder.open(from);
    }
    bool settle() const { return size > 0; }
    double bound() const { return depth; }
    int waiting() const { return size; }
    int parentOf(int v) const { return w->parentOf(v); }

    template <typename Recorder>
    bool take(const LayerSide& other, Meeting& meeting, Recorder& recorder) {
        const uint32_t open = w->markOf(WalkSide::Open);
        const int dc = depth++;
        const int32_t* layer = w->layer.data();
        int32_t* next = w->spare.data();
        int tail = 0;
        for (int head = 0; head < size; ++head) {
            prefetchAhead(*graph, layer, head, size);
            const int c = layer[head];
            recorder.expand(c);
            forEnterableSorted(*graph, c, s, k == 1, [&](int r) {
                const WalkSide::Entry& o = (*other.w)[r];
                if (other.w->stateOf(o) != WalkSide::Unseen) meeting.offer(k, c, r, dc + 1 + o.steps);
                WalkSide::Entry& re = (*w)[r];
                if (w->stateOf(re) != WalkSide::Unseen) return;
                re = {dc + 1, c, open};
                next[tail++] = r;
                recorder.open(r);
            });
        }
        w->layer.swap(w->spare);
        size = tail;
        return true;
    }
};

// The forward side's potential, factor * (h_t(v) - h_s(v)) / 2; the backward
// side's is its negative.
template <bool HasHeuristic>
struct SidePotential {
    const Node* nodes;
    int heuristic;
    double factor;  // the share of the average potential times the scale
    int sx, sy, tx, ty;

    __attribute__((always_inline)) double operator()(int v) const {
        if constexpr (!HasHeuristic) {
            return 0.0;
        } else {
            const Node& nv = nodes[v];
            const double toEnd = rawHeuristic(heuristic, false, nv.getX(), nv.getY(), tx, ty);
            const double toStart = rawHeuristic(heuristic, false, nv.getX(), nv.getY(), sx, sy);
            return factor * (toEnd - toStart) / 2;
        }
    }
};

// The keyed open list (a heap, or sorted buckets in front of it), one node
// at a time in (key, insertion number) order, the insertion numbers counted
// over both sides. A node whose cost drops after it was taken is opened again.
template <int Cost, bool HasHeuristic>
struct KeyedBothSide : SideOf {
    KeyedSide* ks;
    const StepCost* step;
    uint64_t* nextSeq;
    SidePotential<HasHeuristic> forward;  // the backward side's potential is its negative

    double potential(int v) const { return HasHeuristic && k == 1 ? -forward(v) : forward(v); }
    template <typename Recorder>
    void start(int from, Recorder& recorder) {
        ks->begin(graph->getNodeCount());
        const double key = potential(from);
        const uint64_t seq = (*nextSeq)++;
        ks->records[static_cast<std::size_t>(from)] = {0.0, key, seq, -1, ks->markOf(KeyedSide::Open)};
        ks->openList.push({key, seq, from});
        ks->openCount = 1;
        recorder.open(from);
    }
    // Drops superseded entries off the top.
    bool settle() {
        const uint32_t open = ks->markOf(KeyedSide::Open);
        for (; !ks->openList.empty(); ks->openList.pop()) {
            const auto& top = ks->openList.top();
            const KeyedSide::Record& e = ks->records[static_cast<std::size_t>(top.node)];
            if (e.mark == open && e.key == top.key) return true;
        }
        return false;
    }
    double bound() const { return ks->openList.top().key; }
    int waiting() const { return ks->openCount; }
    int parentOf(int v) const { return ks->parentOf(v); }

    template <typename Recorder>
    bool take(const KeyedBothSide& other, Meeting& meeting, Recorder& recorder) {
        KeyedSide::Record* rec = ks->records.data();
        const int c = ks->openList.pop().node;
        // The new top is most often this side's next node expanded.
        if (!ks->openList.empty()) prefetchNode(*graph, ks->openList.top().node, rec);
        rec[c].mark = ks->markOf(KeyedSide::Closed);
        --ks->openCount;
        recorder.expand(c);
        const double gc = rec[c].g;
        forEnterableSorted(*graph, c, s, k == 1, [&](int r) {
            // Forward enters r; backward comes from r into c.
            const double tr = gc + (k == 0 ? step->template of<Cost>(c, r) : step->template of<Cost>(r, c));
            const KeyedSide::Record& o = other.ks->records[static_cast<std::size_t>(r)];
            if (other.ks->stateOf(o) != KeyedSide::Unseen) meeting.offer(k, c, r, tr + o.g);
            KeyedSide::Record& re = rec[r];
            const KeyedSide::State state = ks->stateOf(re);
            if (state != KeyedSide::Unseen && tr >= re.g) return;
            re.g = tr;
            re.parent = c;
            re.key = tr + potential(r);
            if (state != KeyedSide::Open) {
                re.seq = (*nextSeq)++;
                re.mark = ks->markOf(KeyedSide::Open);
                ++ks->openCount;
                recorder.open(r);
            }
            ks->openList.push({re.key, re.seq, r});
        });
        return true;
    }
};

// The two sides set up by setUp(side, k), started, and searched. False
// when they gave way.
template <typename Side, typename SetUp, typename Recorder>
bool bothSides(const Graph& graph, int s, int t, SetUp&& setUp, Recorder& recorder, std::vector<Point>& path) {
    Side sides[2];
    for (int k = 0; k < 2; ++k) {
        static_cast<SideOf&>(sides[k]) = {&graph, s, k};
        setUp(sides[k], k, k == 0 ? s : t);
    }
    return meetInTheMiddle(graph, sides, recorder, path);
}

// Bidirectional Dijkstra and A* on Dial's levels, where they hold: several
// times as fast as on the sides above (the README gives the figures).

// Keys on levels: whole under whole costs, in 64 bits (a text maze's
// coordinates may lie far apart).
template <int Cost>
using LevelKey = std::conditional_t<Cost == Length, double, int64_t>;

// The potential on levels: rounded down under whole costs, from a table
// worked out up front when there is one (the same numbers).
template <int Cost, bool HasHeuristic>
struct LevelPotential {
    SidePotential<HasHeuristic> exact;
    const int32_t* table;  // or null

    __attribute__((always_inline)) LevelKey<Cost> operator()(int v) const {
        if constexpr (Cost == Length || !HasHeuristic)
            return static_cast<LevelKey<Cost>>(exact(v));
        else
            return table != nullptr ? table[v] : floorOf(exact(v));
    }
};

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

template <int Cost, bool HasHeuristic>
struct LevelSide;
template <int K, int Cost, bool HasHeuristic, typename Recorder>
bool expandOnLevels(LevelSide<Cost, HasHeuristic>& me, int c, const LevelSide<Cost, HasHeuristic>& other,
                    Meeting& meeting, Recorder& recorder);

// One side on levels: its slots and its ring, as Dijkstra's in BestFirst.cpp.
template <int Cost, bool HasHeuristic>
struct LevelSide : SideOf {
    using Slot = std::conditional_t<Cost == Length, DialSide::Slot, DialSide::WholeSlot>;
    using G = decltype(Slot::g);
    const StepCost* step;
    LevelPotential<Cost, HasHeuristic> forward;  // the backward side's potential is its negative
    int ringLevels;
    Slot* slot = nullptr;
    int32_t* store = nullptr;
    int32_t head[DialSide::kMaxLevels];
    int32_t tail[DialSide::kMaxLevels];
    int64_t low = 0;
    int waiting_ = 1;
    uint32_t open = 0;
    uint32_t closed = 0;

    std::size_t room() const { return static_cast<std::size_t>(graph->getNodeCount()) + 1; }
    LevelKey<Cost> potential(int v) const { return k == 1 ? -forward(v) : forward(v); }
    // Set up on d, `from` waiting alone.
    template <typename Recorder>
    void start(DialSide& d, int from, Recorder& recorder) {
        d.begin(graph->getNodeCount());
        slot = d.template slotsOf<Slot>();
        store = d.levelStore(static_cast<std::size_t>(ringLevels) * room());
        std::fill(head, head + ringLevels, 0);
        std::fill(tail, tail + ringLevels, 0);
        open = d.epoch << 2 | DialSide::Open;
        closed = d.epoch << 2 | DialSide::Closed;
        slot[from] = {G{0}, -1, open};
        low = levelOfKey<Cost, HasHeuristic>(potential(from));
        store[static_cast<std::size_t>(low & (ringLevels - 1)) * room()] = from;
        tail[low & (ringLevels - 1)] = 1;
        recorder.open(from);
    }
    bool reached(int v) const { return slot[v].mark == open || slot[v].mark == closed; }
    // Moves low past the empty levels (each starts again at its beginning).
    bool settle() {
        while (waiting_ > 0) {
            const int lv = static_cast<int>(low & (ringLevels - 1));
            if (head[lv] != tail[lv]) break;
            head[lv] = tail[lv] = 0;
            ++low;
        }
        return waiting_ > 0;
    }
    // The lowest level's start bounds every waiting key from below.
    double bound() const { return static_cast<double>(low) / kLevelsPerUnit<Cost, HasHeuristic>; }
    int waiting() const { return waiting_; }
    int parentOf(int v) const { return slot[v].parent; }

    // The whole lowest level: within a level the smallest key stays the
    // same, and a best path found meanwhile only makes the search stop later.
    // Taken in stretches up to the level's end as it stood, so that what
    // decides the next node taken does not wait on the keys just worked out;
    // a stretch's new entries make the next one. An entry is superseded when
    // its node was expanded from a lower level, or from this one by an entry
    // ahead of it (an open node's own entry is in no lower level and in no
    // higher one, so it is taken at its own level).
    template <typename Recorder>
    bool take(const LevelSide& other, Meeting& meeting, Recorder& recorder) {
        const int lv = static_cast<int>(low & (ringLevels - 1));
        const int32_t* level = store + static_cast<std::size_t>(lv) * room();
        int at = head[lv];
        for (int end = tail[lv]; at != end; end = tail[lv]) {
            while (at != end) {
                constexpr int kAhead = 8;
                if (at + kAhead < end) prefetchNode(*graph, level[at + kAhead], slot);
                const int c = level[at++];
                --waiting_;
                if (slot[c].mark != open) continue;  // superseded
                slot[c].mark = closed;
                recorder.expand(c);
                // Each side's own expansion, compiled for it.
                const bool held = k == 0 ? expandOnLevels<0>(*this, c, other, meeting, recorder)
                                         : expandOnLevels<1>(*this, c, other, meeting, recorder);
                if (!held) return false;
            }
        }
        head[lv] = at;
        return true;
    }
};

// c, just taken by side me, expanded. First every neighbour's cost through c and
// state, apart (the scattered loads go out together): a meeting with the
// other side, and a bit for each that may improve. A node taken already
// that c reaches cheaper means a reduced step below the levels (the
// heuristic not consistent here): give way. Then only the improving ones
// get a key, so that the heuristic is worked out where a node is
// entered; in list order, each tested again as it comes (a list naming a
// node twice sees the first update). False when it must give way.
template <int K, int Cost, bool HasHeuristic, typename Recorder>
__attribute__((always_inline)) inline bool expandOnLevels(LevelSide<Cost, HasHeuristic>& me, int c,
                                                          const LevelSide<Cost, HasHeuristic>& other, Meeting& meeting,
                                                          Recorder& recorder) {
    using G = typename LevelSide<Cost, HasHeuristic>::G;
    // In locals: the stores into the levels could otherwise alias them.
    const Graph& graph = *me.graph;
    const Node* nodes = &graph.node(0);
    const std::size_t room = me.room();
    const int ringLevels = me.ringLevels, s = me.s;
    constexpr int k = K;
    const int64_t low = me.low;
    const uint32_t open = me.open, closed = me.closed;
    auto* const slot = me.slot;
    int32_t* const store = me.store;
    int32_t* const tail = me.tail;
    const StepCost& step = *me.step;
    const LevelPotential<Cost, HasHeuristic>& forward = me.forward;
    const G gc = slot[c].g;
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
        if (usable && other.reached(r)) meeting.offer(k, c, r, static_cast<double>(tr + other.slot[r].g));
        const uint32_t mark = slot[r].mark;
        const bool cheaper = tr < slot[r].g;
        giveWay |= usable & (mark == closed) & cheaper;
        const bool better = usable & (mark != closed) & ((mark != open) | cheaper);
        improving |= static_cast<unsigned>(better) << i;
    };
    forFourSlotsOrMore(count, look);
    if (giveWay) return false;
    for (; improving != 0; improving &= improving - 1) {
        const int i = __builtin_ctz(improving);
        const int r = nb[i];
        const G tr = ts[i];
        auto& rs = slot[r];
        if (rs.mark == closed) continue;
        if (rs.mark == open) {
            if (tr >= rs.g) continue;
        } else {
            recorder.open(r);
        }
        const LevelKey<Cost> p = forward(r);
        const int64_t key = levelOfKey<Cost, HasHeuristic>(tr + (k == 1 ? -p : p));
        if ((key < low) | (key - low >= ringLevels - 1)) return false;
        rs = {tr, c, open};
        const int tl = static_cast<int>(key & (ringLevels - 1));
        store[static_cast<std::size_t>(tl) * room + static_cast<std::size_t>(tail[tl]++)] = r;
        ++me.waiting_;
        // Levels a pixel or half a pixel wide are mostly empty, so the
        // look-ahead seldom finds the next nodes: r's list is fetched now,
        // some levels before r is taken.
        if constexpr (Cost == Length) prefetchNeighbors(graph, r);
        if (static_cast<std::size_t>(tail[tl]) + NeighborList::kCapacity >= room) return false;
    }
    return true;
}

// Bidirectional Dijkstra and A* on levels, where Terrain's weights fit the
// ring and the levels' memory holds; false when they gave way. Under whole
// costs every node's potential is worked out up front, so that the search
// works out no square root (where one does not fit in 32 bits, each is
// worked out as it comes, in 64 bits).
template <typename Recorder>
bool bothOnLevels(const Graph& graph, int s, int t, const StepCost& step, int heuristic, double scale,
                  Recorder& recorder, std::vector<Point>& path) {
    if (step.cost == Terrain && weightRange(step.weights, step.weightCount).second >= 16) return false;
    CostScratch& w = costScratch();
    const Node* nodes = &graph.node(0);
    const Point from{nodes[s].getX(), nodes[s].getY()}, to{nodes[t].getX(), nodes[t].getY()};
    const int32_t* potentials = nullptr;
    if (heuristic >= 0 && step.cost != Length) {
        w.potentials.resize(static_cast<std::size_t>(graph.getNodeCount()));
        if (heuristicPotentials(graph, heuristic, from, to, scale, w.potentials.data())) potentials = w.potentials.data();
    }
    DialSide* dial[2] = {&w.dial, &w.dialBackward};
    const bool done = withCostAndHeuristic(step.cost, false, heuristic, [&]<int Cost, bool Unit, bool H>() {
        const int ringLevels = DialSide::levelsFor(dearestStepFrom<Cost>(graph, step, {s, t}),
                                                   kLevelsPerUnit<Cost, H>, graph.getNodeCount());
        if (ringLevels == 0) return false;
        // The potential's share of the average one.
        const double share = Cost == Length ? 0.5 : 1.0;
        const LevelPotential<Cost, H> forward{{nodes, heuristic, share * scale, from.x, from.y, to.x, to.y}, potentials};
        auto setUp = [&](LevelSide<Cost, H>& side, int k, int end) {
            side.step = &step;
            side.forward = forward;
            side.ringLevels = ringLevels;
            side.start(*dial[k], end, recorder);
        };
        return bothSides<LevelSide<Cost, H>>(graph, s, t, setUp, recorder, path);
    });
    if (!done) recorder.clear();  // what follows starts afresh
    return done;
}

// Dijkstra and A* on levels where they hold, else Dijkstra on Dial's buckets,
// else on the keyed heap; each that gives way leaves the next to start afresh.
template <typename Recorder>
std::vector<Point> bestFirstBoth(const Graph& graph, int s, int t, const SearchOptions& choice, bool aStar,
                                 Recorder& recorder) {
    const StepCost step = makeStepCost(graph, choice.cost, choice.terrain);
    // Only a heuristic that never overestimates keeps the stopping rule
    // exact, so unit steps take pixels per longest corridor here.
    const double scale = aStar ? heuristicScale(graph, choice.cost, choice.terrain, true) : 0.0;
    const int heuristic = scale == 0.0 ? -1 : choice.heuristic;
    std::vector<Point> path;
    if (bothOnLevels(graph, s, t, step, heuristic, scale, recorder, path)) return path;
    CostScratch& w = costScratch();
    DialSide* dial[2] = {&w.dial, &w.dialBackward};
    const auto [cheapest, dearest] = stepRange(graph, step);
    if (!aStar && dial[0]->ring.reset(cheapest, dearest) && dial[1]->ring.reset(cheapest, dearest)) {
        const bool done = withCost(step.cost, [&]<int Cost>() {
            auto setUp = [&](RingSide<Cost>& side, int k, int from) {
                side.d = dial[k];
                side.step = &step;
                side.start(from, recorder);
            };
            return bothSides<RingSide<Cost>>(graph, s, t, setUp, recorder, path);
        });
        if (done) return path;
        recorder.clear();  // the heaps take over from the start
    }
    uint64_t nextSeq = 1;
    KeyedSide* keyed[2] = {&w.keyed, &w.keyedBackward};
    const Node* nodes = &graph.node(0);
    withCostAndHeuristic(step.cost, false, heuristic, [&]<int Cost, bool Unit, bool H>() {
        auto setUp = [&](KeyedBothSide<Cost, H>& side, int k, int from) {
            side.ks = keyed[k];
            side.step = &step;
            side.nextSeq = &nextSeq;
            side.forward = {nodes, heuristic, scale, nodes[s].getX(), nodes[s].getY(), nodes[t].getX(), nodes[t].getY()};
            side.start(from, recorder);
        };
        return bothSides<KeyedBothSide<Cost, H>>(graph, s, t, setUp, recorder, path);
    });
    return path;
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
    if (kind != BidirectionalBreadthFirst) return bestFirstBoth(graph, s, t, choice, kind == BidirectionalAStar, recorder);
    CostScratch& w = costScratch();
    WalkSide* walks[2] = {&w.forward, &w.backward};
    std::vector<Point> path;
    auto setUp = [&](LayerSide& side, int k, int from) {
        side.w = walks[k];
        side.start(from, recorder);
    };
    bothSides<LayerSide>(graph, s, t, setUp, recorder, path);
    return path;
}

}  // namespace

std::vector<Point> bidirectionalSearch(const Graph& graph, int s, int goal, const SearchOptions& choice, SolverType kind,
                                       SearchRecorder* recorder) {
    return withRecorder(recorder, [&](auto& r) { return bothWays(graph, s, goal, choice, kind, r); });
}

}  // namespace search_internal
