// The dynamic maze: a two-state cellular automaton on the nodes of a base grid.
// Cells are counted along a neighbourhood graph; corridors are the base edges
// between live cells. The first and last node always live.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/Graph.h"
#include "graph/Random.h"

class CellularAutomata {
public:
    // neighborhoodGraph may be null (then the base graph is used). The first
    // generation is random inside the initialSquareSize square at node 0
    // (-1 or below: the whole grid); the seed makes it repeatable.
    CellularAutomata(std::string rulestring, std::shared_ptr<Graph> baseGraph,
                     const std::shared_ptr<Graph>& neighborhoodGraph, int initialSquareSize,
                     uint32_t seed = wallClockSeed());

    // Puts a new Graph into graph; a pointer kept from getGraph() still sees
    // the previous generation, unchanged. Callers only read a generation; one
    // they put in through getGraph() is taken as it stands.
    void evolve();
    void reset();
    std::shared_ptr<Graph>& getGraph() { return graph; }
    // The grid whose edges between live cells every generation's corridors are.
    const std::shared_ptr<Graph>& getBaseGraph() const { return baseGraph; }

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

    // Everything below serves evolve. Built once: the rule as a table and
    // both graphs' neighbours in rows of kSlots, padded with the index
    // nodeCount, whose cell is always dead.
    static constexpr int kSlots = NeighborList::kCapacity;
    std::array<uint8_t, 32> nextState{};                // [alive now << 4 | live count] -> alive next
    std::vector<int32_t> countedSlots;                  // neighbourhood neighbours, clipped to the base's nodes
    std::vector<int32_t> baseSlots;                     // base neighbours, ascending
    std::vector<uint8_t> belowMask;                     // slots of baseSlots holding a smaller index
    std::array<NeighborList, kSlots + 1> sizedLists{};  // sizedLists[c] has c entries

    // What is known about `graph` while it is still the generation evolve
    // made (producedGraph); read off the graph itself after construction,
    // reset, or a generation put in through getGraph(). The queues are
    // preallocated to nodeCount and hold each node at most once.
    std::shared_ptr<Graph> producedGraph;
    std::shared_ptr<Graph> nodeTemplate;  // its nodes and alive flags, no edges
    std::vector<uint8_t> cellState;       // bit 0: alive now, bit 1: alive next
    std::vector<uint8_t> liveCounts;      // live counted neighbours of each node
    std::vector<uint32_t> listSlots;      // each list as baseSlots positions, 3 bits each; size from bit 24
    std::vector<uint8_t> mayChange;       // own state or live count changed last generation
    std::vector<int32_t> mayChangeQueue;
    bool everyCellMayChange = true;    // in place of the queue, after a large change
    std::vector<uint8_t> listToBuild;  // list not just a copy of the old one
    std::vector<int32_t> listQueue;
    std::vector<int32_t> changedNodes;

    void prepareFor(const Graph& current);
    void countAll(int n);
    int applyRule(int n);
    bool buildList(Graph& next, int v);
};
