// Figures of one search (path length and cost, expansions, largest open
// list, time), for the Statistics section and `maze-cli solve --stats`.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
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

// A search under unit steps (see SearchOptions), from the node nearest `from`
// to the node standing on `to`, as the window solves.
SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, int solver, int heuristic, const Point& from,
                               const Point& to, int windowWidth);

// Any search under any cost (see SearchOptions).
SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, const SearchOptions& choice, const Point& from,
                               const Point& to, int windowWidth);

// The sum of the distances between consecutive points.
double pathPixels(const std::vector<Point>& path);
