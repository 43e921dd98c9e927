// The terrain under the corridors when entering a node costs its weight: one
// square of the grid spacing per node, filled with its ground, light for
// weight 1 and dark for weight 9. The ground is the background mixed a little
// towards that shade, so the corridors, the markers and the paths keep their
// contrast on a dark and on a light background alike, and darker ground costs
// more on both. Plain data, no GL: MazeRenderer uploads and draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Graph.h"
#include "render/Color.h"
#include "render/MeshData.h"

struct TintVertex {
    float x, y;
    // The node's weight 1..9; 0 hides the square (a slot without a node or
    // without a weight).
    float weight;
};
static_assert(sizeof(TintVertex) == 12, "three packed floats");

// Four NDC corners per node slot of `graph`, in slot order and in the corner
// order of appendQuadIndices, so that node i's square is quad i. Each square
// is `sidePx` (the grid spacing) wide and cut to the maze area. It lies on the
// node's lattice point, so that the squares of a jittered grid tile the maze
// without cracks, or on the node itself when that is outside the lattice square.
std::vector<TintVertex> terrainTintVertices(const Graph& graph, const std::vector<uint8_t>& weights, float sidePx,
                                            const Viewport& vp);

// The grounds of weight 1 and weight 9 on `background`; weight w lies at
// (w - 1) / 8 of the way from the one to the other.
struct TintColours {
    ColorRGBA light;
    ColorRGBA dark;
};
TintColours terrainTintColours(const ColorRGBA& background);
// The ground of `weight` (clamped to 1..9), as the tint's shader mixes it.
ColorRGBA terrainGround(const TintColours& colours, int weight);
