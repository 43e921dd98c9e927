// The binary tree algorithm on the orthogonal grid: every cell but node 0
// joins the cell before it in its row or the one before it in its column (a
// coin decides where both exist). Row 0 and column 0 are straight corridors
// and every path to node 0 runs diagonally: a strong bias, on purpose.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object. A
// graph that is not a full rows x cols grid is returned as it came; on the
// other layouts only their orthogonal corridors would be used.
std::shared_ptr<Graph> generateBinaryTreeMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every corridor written to `recorder` as a Join (cell, earlier cell).
std::shared_ptr<Graph> generateBinaryTreeMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                              GenerationRecorder& recorder);
