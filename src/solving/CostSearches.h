// The searches added beside breadth-first search, Dijkstra and A* of unit
// steps: the best-first family under a chosen cost (Dijkstra, weighted A*,
// greedy best-first), the bidirectional searches, depth-first search and the
// wall follower. Internal: solveWith picks among them. Each goes from the
// start node s to the goal (the node nearest the end point, standing on it)
// and returns its path in that order, or nothing.
#pragma once

#include <limits>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "solving/SearchCost.h"
#include "solving/SearchRecorder.h"
#include "solving/SearchScratch.h"
#include "solving/StepCosts.h"

namespace search_internal {

// Takes the open node of least key: g + weight * h (Dijkstra: no h), or h
// alone when greedy.
std::vector<Point> bestFirstSearch(const Graph& graph, int s, int goal, const SearchOptions& choice, bool greedy,
                                   SearchRecorder* recorder);
// kind: BidirectionalBreadthFirst (steps), BidirectionalDijkstra or
// BidirectionalAStar under choice.cost.
std::vector<Point> bidirectionalSearch(const Graph& graph, int s, int goal, const SearchOptions& choice, SolverType kind,
                                       SearchRecorder* recorder);
std::vector<Point> depthFirstSearch(const Graph& graph, int s, int goal, SearchRecorder* recorder);
std::vector<Point> wallFollower(const Graph& graph, int s, int goal, SearchRecorder* recorder);

// A switch for tests, set on this thread while a scope lives: the quick
// forms of a search must match the general one they stand in for.
template <typename Tag>
class ThreadSwitch {
public:
    ThreadSwitch() : before(flag()) { flag() = true; }
    ~ThreadSwitch() { flag() = before; }
    ThreadSwitch(const ThreadSwitch&) = delete;
    ThreadSwitch& operator=(const ThreadSwitch&) = delete;
    static bool on() { return flag(); }

private:
    static bool& flag() {
        thread_local bool set = false;
        return set;
    }
    bool before;
};

// Dijkstra under Length and Terrain keeps to its general loop on levels; the
// loops that serve the common cases (Terrain, where the first time a node is
// reached is the cheapest; Length, while every corridor met is as long as the
// first) must match it event for event.
using GeneralLevelsOnly = ThreadSwitch<struct GeneralLevelsTag>;
inline bool generalLevelsOnly() { return GeneralLevelsOnly::on(); }

// The best-first searches keep their open list on the keyed heap; its sorted
// buckets must give the same order.
using KeyedHeapOnly = ThreadSwitch<struct KeyedHeapTag>;
inline bool keyedHeapOnly() { return KeyedHeapOnly::on(); }

// The parts the searches from both ends (Bidirectional.cpp) share, and
// Dial's buckets as a side, which Dijkstra from one end takes too.

// The cheapest path known through an edge between the two sides, mu.
struct Meeting {
    double best = std::numeric_limits<double>::infinity();
    int joinA = -1;  // forward node
    int joinB = -1;  // backward node

    // Side k, at c, reached r, which the other side has reached too, for a
    // whole path of `total`.
    void offer(int k, int c, int r, double total) {
        if (total < best) *this = {total, k == 0 ? c : r, k == 0 ? r : c};
    }
};

// Whether the side may enter r: live nodes always; the backward side also the
// start node (a search never tests the node it starts from).
inline bool enterable(const Graph& graph, int r, int s, bool backward) {
    return graph.node(r).isAlive() || (backward && r == s);
}

// What every side knows of the search: the graph, the start node (the
// backward side may enter it) and which side it is.
struct SideOf {
    const Graph* graph;
    int s;
    int k;  // 0 forward, 1 backward
};

// Dial's buckets (DialBuckets, set up) as a side: Dijkstra where the
// levels cannot hold (a maze too large for them), alone towards `goal` or as
// one side of a bidirectional search. Gives way when a node it expanded has a
// corridor cheaper than the buckets' width (a corridor of 0 pixels), or a step
// is too dear for the largest ring.
template <int Cost>
struct RingSide : SideOf {
    DialSide* d;
    const StepCost* step;
    int goal = -1;  // taken, not expanded; -1 for none
    bool tookGoal = false;
    std::size_t queued = 1;  // entries, superseded ones included

    template <typename Recorder>
    void start(int from, Recorder& recorder) {
        d->begin(graph->getNodeCount());
        d->slots[static_cast<std::size_t>(from)] = {0.0, -1, mark(DialSide::Open)};
        d->ring.push(0.0, from);
        recorder.open(from);
    }
    uint32_t mark(DialSide::State state) const { return d->epoch << 2 | state; }
    bool reached(int v) const {
        const uint32_t m = d->slots[static_cast<std::size_t>(v)].mark;
        return m == mark(DialSide::Open) || m == mark(DialSide::Closed);
    }
    bool settle() const { return !d->ring.empty(); }
    double bound() { return d->ring.lowerBound(); }
    std::size_t waiting() const { return queued; }
    int parentOf(int v) const { return d->slots[static_cast<std::size_t>(v)].parent; }

    template <typename Recorder>
    bool take(const RingSide& other, Meeting& meeting, Recorder& recorder) {
        return take(&other, &meeting, recorder);
    }
    // The next entry off the ring, its node expanded unless superseded or the
    // goal; the other side, when given, met where it has reached a neighbour.
    template <typename Recorder>
    bool take(const RingSide* other, Meeting* meeting, Recorder& recorder) {
        const uint32_t open = mark(DialSide::Open), closed = mark(DialSide::Closed);
        DialSide::Slot* slot = d->slots.data();
        const int c = d->ring.pop();
        // The new top is most often the next node expanded.
        if (!d->ring.empty()) prefetchNode(*graph, d->ring.top(), slot);
        --queued;
        if (slot[c].mark != open) return true;  // superseded
        slot[c].mark = closed;
        recorder.expand(c);
        const double gc = slot[c].g;
        // Only a node with such a corridor can have come off too early.
        if (Cost == Length && hasCorridorUnderAPixel(*graph, *step, c)) return false;
        if (c == goal) return tookGoal = true;
        for (const int r : graph->neighbors(c)) {
            if (!enterable(*graph, r, s, k == 1)) continue;
            // Forward enters r; backward comes from r into c.
            const double tr = gc + (k == 0 ? step->template of<Cost>(c, r) : step->template of<Cost>(r, c));
            if (other && other->reached(r))
                meeting->offer(k, c, r, tr + other->d->slots[static_cast<std::size_t>(r)].g);
            DialSide::Slot& rs = slot[r];
            if (rs.mark == closed || (rs.mark == open && tr >= rs.g)) continue;
            if (rs.mark != open) recorder.open(r);
            rs = {tr, c, open};
            if (!d->ring.push(tr, r)) return false;
            ++queued;
        }
        return true;
    }
};

}  // namespace search_internal
