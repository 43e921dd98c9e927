// What a step through the maze costs, and the whole choice of a search. Steps
// counts corridors (every corridor costs 1, as breadth-first search always
// counts); Length is a corridor's length in pixels between its two nodes, so
// jittered and diagonal corridors differ; Terrain gives every node a weight
// from 1 to 9 out of a smooth random field made from the maze's seed, and
// entering a node costs its weight.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "solving/Point.h"

constexpr int kCostSteps = 0;
constexpr int kCostLength = 1;
constexpr int kCostTerrain = 2;

constexpr double kMinHeuristicWeight = 1.0;
constexpr double kMaxHeuristicWeight = 5.0;

// One search as the user chose it. solver: 0 breadth-first search, 1
// Dijkstra, 2 A*, 3 greedy best-first, 4 bidirectional BFS, 5 bidirectional
// Dijkstra, 6 bidirectional A*, 7 depth-first search, 8 wall follower.
// heuristic: 0 Manhattan, 1 Euclidean, 2 cosine similarity, 3 octile, 4
// Chebyshev. weight multiplies the heuristic of A* (clamped to 1..5). terrain:
// one weight per node slot, 1..9; a missing entry (or no vector) counts 1.
struct SearchOptions {
    int solver = 2;
    int heuristic = 1;
    int cost = kCostSteps;
    double weight = 1.0;
    const std::vector<uint8_t>* terrain = nullptr;
};

// One weight from 1 to 9 per node slot of `graph` (1 for an empty slot): value
// noise, a coarse lattice of random values every 8 grid units, smoothly
// interpolated and sampled at each node's position in grid units (its pixels
// over `gridSize`). The lattice comes from `seed` alone, so the same maze seed
// gives the same terrain in the window, maze-cli and the page, whatever the
// layout, its jitter or the numbering of its nodes.
std::vector<uint8_t> terrainWeights(const Graph& graph, int gridSize, uint32_t seed);

// The cost of going from node a to its neighbour b.
double stepCost(const Graph& graph, int a, int b, int cost, const std::vector<uint8_t>* terrain);

// The cost of a path as the searches return it (either direction: the end
// standing on `from`'s nearest node is where it starts). Consecutive points
// must be neighbours; 0 for an empty or one-point path.
double pathCost(const Graph& graph, const std::vector<Point>& path, const Point& from, int cost,
                const std::vector<uint8_t>* terrain, int windowWidth);
