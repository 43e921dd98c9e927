// Reachability and the searches on a maze graph, from the node nearest a start
// point to the node standing exactly on an end point. Every search returns its
// path in that order: the start node's point first, the end point last.
// windowWidth bounds the nearest-node look-up (see Graph::findNearestNode).
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "solving/SearchCost.h"
#include "solving/SearchRecorder.h"

int manhattanDistance(int x1, int y1, int x2, int y2);
int euclideanDistance(int x1, int y1, int x2, int y2);
int cosineSimilarity(int x1, int y1, int x2, int y2);
// max(|dx|, |dy|) + (sqrt 2 - 1) min(|dx|, |dy|): the length of the shortest
// walk of straight and diagonal steps, truncated like the Euclidean distance.
int octileDistance(int x1, int y1, int x2, int y2);
// max(|dx|, |dy|).
int chebyshevDistance(int x1, int y1, int x2, int y2);

bool isSolvable(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int windowWidth);
// Start to end, both included; empty when not solvable.
std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth);
// Start to end, both included; empty when not solvable.
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth);
// heuristic: Manhattan, Euclidean or CosineSimilarity; any other value none.
std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth);

// The same searches with their open-list traffic written to `recorder`; the
// paths are the ones the plain forms return.
std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth, SearchRecorder& recorder);
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth, SearchRecorder& recorder);
std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth, SearchRecorder& recorder);

// A search by its SolverType under unit steps, A* with `heuristic` (and the
// others that take one); an unknown one gives an empty path. Recorded when a
// recorder is given.
std::vector<Point> solveWith(int solver, int heuristic, const std::shared_ptr<Graph>& graph, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder = nullptr);

// Any search under any cost (see SearchOptions). Breadth-first search always
// counts steps; with cost Steps and weight 1 the three searches above run
// exactly as they do there. The optimal ones (Dijkstra and the bidirectional
// ones always; A* with a heuristic that never overestimates, see
// heuristicIsAdmissible) return a cheapest path. Empty when not solvable; a
// recorder, when given, is told what the search did.
std::vector<Point> solveWith(const SearchOptions& choice, const std::shared_ptr<Graph>& graph, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder = nullptr);

// Whether A* (and bidirectional A*) with this heuristic and cost is sure to
// find a cheapest path on any maze: Euclidean and Chebyshev with Length or
// Terrain (Terrain scales the pixels by the smallest weight over the longest
// corridor). Unit steps take the pixels as they are, which overestimates.
bool heuristicIsAdmissible(int heuristic, int cost);

// While one lives on this thread, what the searches work out about its graph
// as a whole (its longest corridor, for the heuristics' scale) is worked out
// once and kept: Compare runs every search on one graph that does not change
// meanwhile. Scopes nest; the innermost one for the graph asked about serves.
class SameGraphScope {
public:
    explicit SameGraphScope(const Graph& graph) { kept().push_back({&graph, false, 0.0}); }
    ~SameGraphScope() { kept().pop_back(); }
    SameGraphScope(const SameGraphScope&) = delete;
    SameGraphScope& operator=(const SameGraphScope&) = delete;

    // The longest corridor of the graph, from the innermost scope for it
    // when there is one (worked out there the first time).
    static double longestOf(const Graph& graph);
private:
    struct Kept {
        const Graph* graph;
        bool known;
        double longest;
    };
    // The live scopes of this thread, innermost last.
    static std::vector<Kept>& kept();
};
