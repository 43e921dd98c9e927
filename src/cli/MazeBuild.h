// Makes a maze through the core's recipe, the one the window's Generate
// calls, so a seed gives the maze the window gives for it. Also the solving
// both commands share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cli/CliOptions.h"
#include "graph/Graph.h"
#include "graph/Point.h"
#include "maze/MazeRecipe.h"
#include "maze/SearchComparison.h"
#include "solving/SearchRecorder.h"

namespace mazecli {

// The recipe's maze; for a dynamic maze the automaton's generation
// `recipe.generations`. Dead cells only occur in a dynamic maze.
// `afterGeneration`, when given, hears the count of generations done so far;
// `nodesLeftOut`, when given, receives the grid nodes the shape or the mask
// took out. A mask that leaves fewer than 2 nodes, or a shape that leaves fewer
// than 2 of a larger grid, throws CliError, and so do edits that do not fit
// the maze.
std::shared_ptr<Graph> mazeAtGeneration(const MazeRecipe& recipe, uint32_t seed,
                                        const std::function<void(int)>& afterGeneration = {},
                                        int* nodesLeftOut = nullptr);

struct Solution {
    bool solvable = false;
    std::vector<Point> path;  // from `from` to `to`, both included; empty when not solvable
    // Solvable, yet the search returned no path: the wall follower came
    // round to where it had been before.
    bool gaveUp = false;
};

// The chosen solver from the node nearest `from` to the node standing on
// `to`, as the window solves. The path is turned to run from `from` to `to`
// (the window's Dijkstra and A* hand it back end first, some other searches
// start first; a drawn polyline is the same either way).
// A recorder receives the search's open-list traffic. `terrain` holds the
// node weights of cost Terrain (none: every weight 1).
Solution solveMaze(const std::shared_ptr<Graph>& graph, const SolverChoice& choice, const Point& from, const Point& to,
                   SearchRecorder* recorder = nullptr, const std::vector<uint8_t>* terrain = nullptr);
// The path's cost under the choice's cost.
double solutionCost(const Graph& graph, const Solution& solution, const SolverChoice& choice,
                    const std::vector<uint8_t>* terrain);
// The figures of every search under unit steps, as the window's Compare gives them.
std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to);
// The same under a cost, with a last row of weighted A* for a weight above 1,
// as the window's Compare with those settings.
std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to, int cost,
                                   const std::vector<uint8_t>* terrain, double weight);

}  // namespace mazecli
