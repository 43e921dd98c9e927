// The sidewinder algorithm on the orthogonal grid: row 0 is one corridor;
// every later row is cut into runs (a coin ends each run), the cells of a run
// are joined along the row, and one random cell of each run is joined to the
// previous row. Every path to row 0 goes straight up one run at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object. A
// graph that is not a full rows x cols grid is returned as it came; on the
// other layouts only their orthogonal corridors would be used.
std::shared_ptr<Graph> generateSidewinderMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every corridor written to `recorder` as a Join.
std::shared_ptr<Graph> generateSidewinderMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                              GenerationRecorder& recorder);
