// The Aldous-Broder algorithm: one random walk over the whole graph that
// joins each cell to the cell it came from the first time it reaches it.
// Uniform over all spanning trees, like Wilson's, and slower. Any graph.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object.
std::shared_ptr<Graph> generateAldousBroderMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every first visit written to `recorder` as a Walk (from, to).
std::shared_ptr<Graph> generateAldousBroderMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                                GenerationRecorder& recorder);
