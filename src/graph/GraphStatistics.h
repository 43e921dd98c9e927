// Figures of a maze graph for the Statistics section and `maze-cli generate
// --stats`. Only live nodes and corridors between live nodes count, so a
// dynamic maze's generation is measured by its live part.
#pragma once

#include "graph/Graph.h"

struct GraphStatistics {
    int nodes = 0;
    int corridors = 0;
    int deadEnds = 0;    // nodes with exactly one corridor
    int junctions = 0;   // nodes with three or more corridors
    int components = 0;  // connected parts, a lone node counting as one
    // Independent cycles: corridors - nodes + components (0 for a perfect maze).
    int loops = 0;

    friend bool operator==(const GraphStatistics&, const GraphStatistics&) = default;
};

GraphStatistics computeGraphStatistics(const Graph& graph);
