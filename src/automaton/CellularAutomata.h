// The dynamic maze: a two-state cellular automaton on the nodes of a base grid.
// Cells are counted along a neighbourhood graph; corridors are the base edges
// between live cells. The first and last node always live.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/Graph.h"
#include "graph/Random.h"

class CellularAutomata {
public:
    // neighborhoodGraph may be null (then the base graph is used).
    CellularAutomata(std::string rulestring, std::shared_ptr<Graph> baseGraph,
                     const std::shared_ptr<Graph>& neighborhoodGraph, int initialSquareSize,
                     uint32_t seed = wallClockSeed());

    void evolve();
    void reset();
    std::shared_ptr<Graph>& getGraph() { return graph; }

    const std::vector<int>& getBirthCounts() const { return birthCounts; }
    const std::vector<int>& getSurvivalCounts() const { return survivalCounts; }

private:
    std::shared_ptr<Graph> baseGraph;
    std::shared_ptr<Graph> graph;
    std::shared_ptr<Graph> neighborhoodGraph;
    std::shared_ptr<Graph> initialGraph;
    std::string rulestring;
    std::vector<int> birthCounts;
    std::vector<int> survivalCounts;
};
