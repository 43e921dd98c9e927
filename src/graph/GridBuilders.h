// The three complete grid graphs every maze starts from, optionally jittered
// ("Non-Grid"). Row r sits at x = gridSize * (r + 1), column c at
// y = gridSize * (c + 1); node (r, c) is slot r * cols + c.
#pragma once

#include <cstdint>
#include <memory>

#include "graph/Graph.h"
#include "graph/Random.h"

std::shared_ptr<Graph> createOrthogonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                 uint32_t seed = wallClockSeed());
std::shared_ptr<Graph> createHexagonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                uint32_t seed = wallClockSeed());
std::shared_ptr<Graph> createOrthogonalDiagonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                         uint32_t seed = wallClockSeed());

// Dispatch on a GraphType value (0 orthogonal, 1 hexagonal, 2 diagonal);
// any other value builds the orthogonal grid.
std::shared_ptr<Graph> createGridGraph(int graphType, int rows, int cols, bool nonGrid, int gridSize,
                                       uint32_t seed = wallClockSeed());
