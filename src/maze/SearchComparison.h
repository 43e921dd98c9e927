// The searches of the catalogue side by side on one maze: the window's
// Compare table and `maze-cli solve --stats`.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "maze/Catalogue.h"
#include "maze/SearchStatistics.h"

struct CompareRow {
    SearchChoice search;  // the catalogue's row: its solver, heuristic and label
    SearchStatistics stats;
    double weight = 1.0;  // A*'s heuristic weight; above 1 on the weighted row only
};

// One row per search of the catalogue's comparedSearches(), under unit steps.
std::vector<CompareRow> compareSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                        int windowWidth);
// Every search under one cost, one row per search of comparedSearches(); with
// a weight above 1 a last row of A* (Euclidean) with that weight.
std::vector<CompareRow> compareAllSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                           int windowWidth, int cost, const std::vector<uint8_t>* terrain,
                                           double weight = 1.0);
// Whether a row's path costs the least of all rows (within rounding).
std::vector<bool> cheapestRows(const std::vector<CompareRow>& rows);
