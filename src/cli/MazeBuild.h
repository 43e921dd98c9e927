// Makes a maze through the core's recipe, the one the window's Generate
// calls, so a seed gives the maze the window gives for it. Also the solving
// both commands share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cli/CliOptions.h"
#include "maze/MazeRecipe.h"
#include "graph/Graph.h"
#include "solving/Point.h"
#include "solving/SearchRecorder.h"
#include "solving/SearchStatistics.h"

namespace mazecli {

// The recipe's maze; for a dynamic maze the automaton's generation
// `recipe.generations`. Dead cells only occur in a dynamic maze.
// `afterGeneration`, when given, hears the count of generations done so far;
// `nodesLeftOut`, when given, receives the grid nodes the shape or the mask
// took out. A mask that leaves fewer than 2 nodes throws CliError.
std::shared_ptr<Graph> mazeAtGeneration(const MazeRecipe& recipe, uint32_t seed,
                                        const std::function<void(int)>& afterGeneration = {},
                                        int* nodesLeftOut = nullptr);

struct Solution {
    bool solvable = false;
    std::vector<Point> path;  // from `from` to `to`, both included; empty when not solvable
};

// The chosen solver from the node nearest `from` to the node standing on
// `to`, as the window solves. The path is turned to run from `from` to `to`
// (the window's Dijkstra and A* hand it back end first; a drawn polyline is
// the same either way).
// A recorder receives the search's open-list traffic.
Solution solveMaze(const std::shared_ptr<Graph>& graph, const SolverChoice& choice, const Point& from,
                   const Point& to, SearchRecorder* recorder = nullptr);
// The figures of the five searches, as the window's Compare gives them.
std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to);

}  // namespace mazecli
