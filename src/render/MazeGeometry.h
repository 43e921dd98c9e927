// The maze as the GPU keeps it, built on the CPU: one quad per possible
// corridor and one square per joint disc, laid out once per maze, plus the
// visibility bits that say which of them a graph shows. A new generation of a
// dynamic maze changes only the bits (one per node and one per corridor), so
// the quads are uploaded when the maze, the window or the line width changes
// and the bits on every generation.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Graph.h"
#include "render/MeshData.h"

class MazeGeometry {
public:
    // Lays out the corridors of `edges` (every pair of nodes that either list
    // names, once) at `lineWidthPx`, and a joint square per node. All bits
    // start cleared.
    void build(const Graph& edges, int lineWidthPx, const Viewport& vp);

    // Sets the bits for `state`: node i when it lives, corridor {i, j} when
    // both ends live and either list names the other. Returns false, leaving
    // the bits undefined, when `state` has another node count or a corridor
    // that was not laid out; the caller then builds from `state` itself.
    bool updateVisibility(const Graph& state);
    // The same for a state whose corridors are exactly the laid-out ones
    // between live nodes, as every generation of an automaton is on its base
    // graph: the bits follow from the alive flags alone, without reading a
    // neighbour list. Returns false on another node count.
    bool updateVisibilityFromCells(const Graph& state);

    int nodeCount() const { return nodes; }
    int corridorCount() const { return static_cast<int>(corridorEnds.size() / 2); }
    // Corridor c's bit is corridorBitBase() + c; node i's bit is i.
    uint32_t corridorBitBase() const { return bitBase; }

    // Four NDC corners per corridor, in corridor order (see wideSegmentQuad).
    const std::vector<NdcPoint>& corridorCorners() const { return corners; }
    // Each node's centre in NDC, in node order (joint discs and their squares).
    const std::vector<NdcPoint>& nodeCentres() const { return centres; }
    // The leftmost corridor corner and node centre, in NDC (+1 without any).
    float leftmostCorner() const { return leftCorner; }
    float leftmostCentre() const { return leftCentre; }
    // Bit i of word i / 32 (bit i % 32).
    const std::vector<uint32_t>& visibilityWords() const { return words; }

private:
    int nodes = 0;
    uint32_t bitBase = 0;
    float leftCorner = 1.0f;
    float leftCentre = 1.0f;
    std::vector<NdcPoint> corners;
    std::vector<NdcPoint> centres;
    std::vector<int32_t> corridorEnds;  // i, j per corridor
    // For each node, the corridors at it: neighbour and corridor number.
    std::vector<uint32_t> rowStart;
    std::vector<int32_t> rowNeighbour;
    std::vector<uint32_t> rowCorridor;
    std::vector<uint32_t> words;

    int findCorridor(int from, int to) const;
};
