// Prim's algorithm in its frontier form: one tree grows from a random cell,
// each step joining a random cell of the frontier (the cells next to the tree)
// to a random tree cell beside it. Works on any graph; many short dead ends.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object.
std::shared_ptr<Graph> generatePrimMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every corridor written to `recorder` as a Join (tree cell, new
// cell) in the order it was carved.
std::shared_ptr<Graph> generatePrimMaze(std::shared_ptr<Graph>& graph, uint32_t seed, GenerationRecorder& recorder);
