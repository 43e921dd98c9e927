// Small maze builders for the search tests and benchmarks that need no
// generator: a random spanning tree by our own depth-first walk, random extra
// corridors and random dead cells, all from a fixed seed.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "graph/Random.h"

// Keeps only the edges of a random spanning tree of each connected part.
void carveRandomSpanningTree(Graph& graph, uint32_t seed);
// Adds back each edge of `full` missing from `graph` with the given chance.
void addRandomEdges(Graph& graph, const Graph& full, double chance, uint32_t seed);
// Removes each edge with the given chance.
void removeRandomEdges(Graph& graph, double chance, uint32_t seed);
// Marks each node dead with the given chance.
void killRandomNodes(Graph& graph, double chance, uint32_t seed);

inline Point positionOf(const Graph& graph, int i) { return {graph.node(i).getX(), graph.node(i).getY()}; }

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
