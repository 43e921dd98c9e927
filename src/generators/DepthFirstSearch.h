// Randomised depth-first search (recursive backtracker with an explicit stack):
// carves a perfect maze out of a grid graph, in place.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the walked edges of `graph` and returns the same object.
std::shared_ptr<Graph> generateDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, its steps written to `recorder`: Start at node 0, then a
// Carve for every new cell and a Backtrack for every stack pop.
std::shared_ptr<Graph> generateDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                                    GenerationRecorder& recorder);
