// Recursive division on the orthogonal grid: starts with every corridor
// open and divides the area with a wall that has one gap, across the longer
// side (a coin decides squares), then each half the same way until the parts
// are one cell wide. Long straight walls; the one generator that adds walls.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object. A
// graph that is not a full rows x cols grid is returned as it came; on the
// other layouts only their orthogonal corridors would be used.
std::shared_ptr<Graph> generateRecursiveDivisionMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every corridor it closes written to `recorder` as a Wall,
// one division line after the other.
std::shared_ptr<Graph> generateRecursiveDivisionMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                                     GenerationRecorder& recorder);
