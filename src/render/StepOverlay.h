// What a replay or the explored set shows over the corridors, as plain mesh
// data: a square on each node of interest and, for the explored set, the
// corridors between explored nodes, all narrower than a corridor so they stay
// inside it (a square of side w fits in a joint disc of diameter d while
// w * sqrt(2) <= d). The explored mesh is laid out once per search, one node
// after another in expansion order, so a replay at step k draws a prefix of
// its indices and uploads nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "render/Color.h"
#include "render/MeshData.h"

// Side in whole pixels of the node squares and width of the explored
// corridors for a maze drawn at `lineWidth`: 0.6 of the corridor, at least 1.
int overlayWidthPixels(float lineWidth);

// The colour of the node expanded at `step` of `steps`: `base` for the first,
// darkening evenly to 45 % of it for the last, so the order reads at a glance
// on white corridors whether the background is dark or light.
ColorRGBA exploredTint(const ColorRGBA& base, int step, int steps);

struct ExploredMesh {
    MeshData mesh;
    // indexEnds[k]: how many indices draw the first k + 1 expanded nodes.
    std::vector<uint32_t> indexEnds;
};

// For each node of `order` in turn: its square, then a quad along each
// corridor to a node expanded before it (between the two squares, so every
// node's centre keeps its own tint), both in the node's tint. Indices of
// `order` outside the graph are skipped (their entry repeats the last end).
ExploredMesh exploredMeshData(const Graph& graph, const std::vector<int>& order, const ColorRGBA& base, int widthPx,
                              const Viewport& vp);

// One square of side `widthPx` per listed node, in `color`.
MeshData nodeSquaresMeshData(const Graph& graph, const std::vector<int>& nodes, int widthPx, const ColorRGBA& color,
                             const Viewport& vp);
// Appends the same to `out`.
void appendNodeSquares(MeshData& out, const Graph& graph, const std::vector<int>& nodes, int widthPx,
                       const ColorRGBA& color, const Viewport& vp);

// The polyline through `points` drawn to stand out over any of the above: a
// band `borderPx` wider on each side in `outline`, then the line itself,
// `widthPx` wide, in `color`. Each segment is a wide-line quad and each point
// a square as wide, so corners close; the whole outline comes first, so no
// segment's border covers the line of another.
MeshData outlinedPathMeshData(const std::vector<Point>& points, int widthPx, int borderPx, const ColorRGBA& color,
                              const ColorRGBA& outline, const Viewport& vp);
