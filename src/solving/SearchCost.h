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
#include "graph/Point.h"

// The searches, heuristics and costs by number: the catalogue (maze/Catalogue.h)
// lists them under these values, which never change. Stored as 32-bit ints:
// the panel's combo boxes edit them as indices into their lists.
enum SolverType : int32_t {
    BreadthFirstSearch = 0,
    Dijkstra = 1,
    AStar = 2,
    GreedyBestFirst = 3,
    BidirectionalBreadthFirst = 4,
    BidirectionalDijkstra = 5,
    BidirectionalAStar = 6,
    DepthFirst = 7,
    WallFollower = 8
};
enum HeuristicType : int32_t { Manhattan = 0, Euclidean = 1, CosineSimilarity = 2, Octile = 3, Chebyshev = 4 };
// What a step costs: Steps counts corridors, Length their pixels, Terrain the
// weight of the node entered.
enum CostType : int32_t { Steps = 0, Length = 1, Terrain = 2 };

constexpr double kMinHeuristicWeight = 1.0;
constexpr double kMaxHeuristicWeight = 5.0;

// One search as the user chose it: a SolverType, a HeuristicType (any other
// value: none) and a CostType. weight multiplies the heuristic of A* (clamped
// to 1..5). terrain: one weight per node slot, 1..9; a missing entry (or no
// vector) counts 1.
struct SearchOptions {
    int solver = AStar;
    int heuristic = Euclidean;
    int cost = Steps;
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

// The cost of a path as the searches return it (either direction: the end
// standing on `from`'s nearest node is where it starts). Consecutive points
// must be neighbours; 0 for an empty or one-point path.
double pathCost(const Graph& graph, const std::vector<Point>& path, const Point& from, int cost,
                const std::vector<uint8_t>* terrain, int windowWidth);
