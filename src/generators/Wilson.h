// Wilson's algorithm: loop-erased random walks from each cell not yet in
// the tree until they meet it. Every spanning tree of the graph comes out
// with the same probability. Works on any graph.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object.
std::shared_ptr<Graph> generateWilsonMaze(std::shared_ptr<Graph>& graph, uint32_t seed = wallClockSeed());
// The same maze, every corridor written to `recorder` as a Join (cell, the next
// cell of its walk towards the tree), one walk's path after the other.
std::shared_ptr<Graph> generateWilsonMaze(std::shared_ptr<Graph>& graph, uint32_t seed, GenerationRecorder& recorder);
