// The growing tree algorithm: one list of active cells; each step takes the
// newest cell of the list with probability newestShare, else a random one,
// carves from it into a random unvisited neighbour (which joins the list),
// or retires it when it has none. newestShare 1 gives depth-first search's
// long corridors, 0 the many short dead ends of Prim's. Any graph.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/Random.h"

// Keeps only the carved corridors of `graph` and returns the same object.
std::shared_ptr<Graph> generateGrowingTreeMaze(std::shared_ptr<Graph>& graph, float newestShare,
                                               uint32_t seed = wallClockSeed());
// The same maze, every corridor written to `recorder` as a Join (active cell, new cell).
std::shared_ptr<Graph> generateGrowingTreeMaze(std::shared_ptr<Graph>& graph, float newestShare, uint32_t seed,
                                               GenerationRecorder& recorder);
