// Figures of one search (path length and cost, expansions, largest open
// list, time) and the comparison of the searches on one maze, for the
// Statistics section and `maze-cli solve --stats`.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "solving/Point.h"
#include "solving/SearchCost.h"

struct SearchStatistics {
    bool solvable = false;
    int steps = 0;        // corridors along the path (path nodes - 1); 0 when not solvable
    double pixels = 0.0;  // the path's length in maze pixels
    int expanded = 0;     // expansions (A* may take a node off the open list more than once)
    int largestFrontier = 0;
    double microseconds = 0.0;   // the search's run, which only counts (no event list)
    double cost = 0.0;           // the path's cost under the chosen cost (Steps: the steps)
    bool stoppedInLoop = false;  // the wall follower came round to where it had been
};

// solver: 0 breadth-first search, 1 Dijkstra, 2 A* with heuristic 0
// Manhattan, 1 Euclidean, 2 cosine similarity. From the node nearest `from`
// to the node standing on `to`, as the window solves.
SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, int solver, int heuristic, const Point& from,
                               const Point& to, int windowWidth);

// Any search under any cost (see SearchOptions).
SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, const SearchOptions& choice, const Point& from,
                               const Point& to, int windowWidth);

// The sum of the distances between consecutive points.
double pathPixels(const std::vector<Point>& path);

struct CompareRow {
    int solver = 0;
    int heuristic = -1;  // -1 for the searches without one
    SearchStatistics stats;
    double weight = 1.0;  // A*'s heuristic weight
};

// One row per search of the catalogue's comparedSearches(): breadth-first
// search, Dijkstra, then A* with Manhattan, Euclidean and cosine similarity.
std::vector<CompareRow> compareSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                        int windowWidth);
// Every search under one cost, one row per search of the catalogue's Compare
// table (the five rows above first); with a weight above 1 a last row of A*
// (Euclidean) with that weight.
std::vector<CompareRow> compareAllSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                           int windowWidth, int cost, const std::vector<uint8_t>* terrain,
                                           double weight = 1.0);
// Whether a row's path costs the least of all rows (within rounding).
std::vector<bool> cheapestRows(const std::vector<CompareRow>& rows);
