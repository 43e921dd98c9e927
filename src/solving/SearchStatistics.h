// Figures of one search (path length, expansions, largest open list, time)
// and the comparison of all five searches on one maze, for the Statistics
// section and `maze-cli solve --stats`.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "solving/Point.h"

struct SearchStatistics {
    bool solvable = false;
    int steps = 0;        // corridors along the path (path nodes - 1); 0 when not solvable
    double pixels = 0.0;  // the path's length in maze pixels
    int expanded = 0;     // expansions (A* may take a node off the open list more than once)
    int largestFrontier = 0;
    double microseconds = 0.0;  // the search's run, which only counts (no event list)
};

// solver: 0 breadth-first search, 1 Dijkstra, 2 A* with heuristic 0
// Manhattan, 1 Euclidean, 2 cosine similarity. From the node nearest `from`
// to the node standing on `to`, as the window solves.
SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, int solver, int heuristic, const Point& from,
                               const Point& to, int windowWidth);

// The sum of the distances between consecutive points.
double pathPixels(const std::vector<Point>& path);

struct CompareRow {
    int solver = 0;
    int heuristic = -1;  // -1 for breadth-first search and Dijkstra
    SearchStatistics stats;
};

// One row per search of the catalogue's comparedSearches(): breadth-first
// search, Dijkstra, then A* with Manhattan, Euclidean and cosine similarity.
std::vector<CompareRow> compareSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                        int windowWidth);
