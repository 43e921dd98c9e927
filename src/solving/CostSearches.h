// The searches added beside breadth-first search, Dijkstra and A* of unit
// steps: the best-first family under a chosen cost (Dijkstra, weighted A*,
// greedy best-first), the bidirectional searches, depth-first search and the
// wall follower. Internal: solveWith picks among them. Each returns the path
// from the start node to the node on the end point, or nothing.
#pragma once

#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "solving/SearchCost.h"
#include "solving/SearchRecorder.h"

namespace search_internal {

// The start node and the goal (the node nearest the end point, which must
// stand on it), or {-1, -1}.
std::pair<int, int> endsOf(const Graph& graph, const Point& start, const Point& end, int windowWidth);

// Takes the open node of least key: g + weight * h (Dijkstra: no h), or h
// alone when greedy.
std::vector<Point> bestFirstSearch(const Graph& graph, const Point& start, const Point& end, int windowWidth,
                                   const SearchOptions& choice, bool greedy, SearchRecorder* recorder);
// kind: BidirectionalBreadthFirst (steps), BidirectionalDijkstra or
// BidirectionalAStar under choice.cost.
std::vector<Point> bidirectionalSearch(const Graph& graph, const Point& start, const Point& end, int windowWidth,
                                       const SearchOptions& choice, SolverType kind, SearchRecorder* recorder);
std::vector<Point> depthFirstSearch(const Graph& graph, const Point& start, const Point& end, int windowWidth,
                                    SearchRecorder* recorder);
std::vector<Point> wallFollower(const Graph& graph, const Point& start, const Point& end, int windowWidth,
                                SearchRecorder* recorder);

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

}  // namespace search_internal
