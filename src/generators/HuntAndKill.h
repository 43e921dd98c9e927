// Hunt-and-kill: a random walk from node 0 that carves into unvisited
// cells; when it is stuck it hunts the cells in index order (row by row) for
// the first unvisited one next to the carved part, joins it there and walks
// on. Long corridors like depth-first search, without a stack. Any graph.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object.
std::shared_ptr<Graph> generateHuntAndKillMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, the walk's steps and each hunt's join written to `recorder`
// as Walks (from, to).
std::shared_ptr<Graph> generateHuntAndKillMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                               GenerationRecorder& recorder);
