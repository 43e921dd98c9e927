// A static maze's generation played back step by step, for the window to
// draw: which corridors are carved and which cells visited after k recorded
// steps, and for depth-first search the current cell and the stack. Plain
// data, no GL. Step k has the first k events applied; the last step shows
// exactly the finished maze. Recursive division closes corridors instead of
// carving them: its replay starts from every corridor it will close, open.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"

class GenerationReplay {
public:
    GenerationReplay() = default;
    // maze: the finished maze the events made (its nodes and corridors).
    GenerationReplay(std::shared_ptr<const Graph> maze, std::vector<GenerationEvent> events);

    int stepCount() const { return static_cast<int>(events.size()); }
    int step() const { return applied; }
    bool atEnd() const { return applied >= stepCount(); }
    bool empty() const { return events.empty(); }

    void stepForward() { advance(1); }
    // Moves n steps on, stopping at the end.
    void advance(int n);
    void toEnd() { advance(stepCount() - applied); }
    void restart();

    // Every corridor of the maze in carving order; the first corridorCount()
    // of them are carved at this step.
    const std::vector<std::pair<int32_t, int32_t>>& corridorOrder() const { return corridors; }
    int corridorCount() const { return carvedSoFar; }
    // The maze's nodes with every corridor any step shows: the finished maze's
    // and the ones walls close later. The window lays out its geometry once,
    // from this graph.
    std::shared_ptr<const Graph> layoutGraph() const { return layout; }
    // 1 for each cell visited so far (a cell joined by a corridor, for the
    // generators that join; every cell, from the start, for recursive division).
    const std::vector<uint8_t>& visited() const { return visitedCells; }
    // The cell a walker stands on (-1 before the start and for the generators
    // without a walker) and, for depth-first search, the stack from node 0 up
    // to and including it.
    int currentCell() const { return current; }
    const std::vector<int32_t>& stack() const { return cellStack; }
    // The maze as carved so far: the finished maze's nodes, with only the
    // corridors carved by this step, in the finished lists' order. At the end
    // it equals the finished maze.
    std::shared_ptr<Graph> graphSoFar() const;

private:
    void apply(const GenerationEvent& e);
    // Adds the corridors that walls from..end close, open, to g's lists.
    void addWalledCorridors(Graph& g, int from) const;

    std::shared_ptr<const Graph> maze;
    std::shared_ptr<const Graph> layout;
    std::vector<GenerationEvent> events;
    std::vector<std::pair<int32_t, int32_t>> corridors;
    std::vector<std::pair<int32_t, int32_t>> walls;  // in the order they close
    std::vector<int32_t> eventCorridor;              // per event: its corridor's number, or -1
    // Per node and list slot of the finished maze: the number of the corridor.
    std::vector<int32_t> slotCorridor;
    std::vector<uint8_t> visitedCells;
    std::vector<int32_t> cellStack;
    int applied = 0;
    int carvedSoFar = 0;
    int wallsSoFar = 0;
    int current = -1;
};
