// Eller's algorithm on the orthogonal grid: row by row (node (r, c) is
// r * cols + c), each row's cells in sets of cells already joined; random
// joins along the row between different sets, then at least one corridor
// from each set into the next row. The last row joins every set left.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object. A
// graph that is not a full rows x cols grid is returned as it came; on the
// other layouts only their orthogonal corridors would be used.
std::shared_ptr<Graph> generateEllerMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every corridor written to `recorder` as a Join.
std::shared_ptr<Graph> generateEllerMaze(std::shared_ptr<Graph>& graph, uint32_t seed, GenerationRecorder& recorder);
