// Mesh contents built on the CPU, without GL: vertex and index arrays for the
// background quad, the maze corridors and joint discs, path polylines and
// discs. Upload happens separately (MeshUpload.h).
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "render/Color.h"

struct Vertex {
    float x, y;
    float r, g, b;
};
static_assert(sizeof(Vertex) == 20, "five interleaved floats");

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// Window geometry that maps pixels to normalised device coordinates (none
// until the window gives its size).
struct Viewport {
    int windowWidth = 0;
    int windowHeight = 0;
    int panelWidth() const { return windowWidth - windowHeight; }
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct NdcPoint {
    float x, y;
};

// Window pixels (origin top-left) to NDC.
NdcPoint pixelToNdc(const Viewport& vp, int px, int py);
// Maze-area pixels (origin top-left of the maze area) to NDC.
NdcPoint mazeToNdc(const Viewport& vp, int px, int py);

// The maze area's quad: top-left, bottom-left, bottom-right, top-right, as
// the two triangles 0-1-2 and 0-2-3.
MeshData backgroundMeshData(const Viewport& vp, const ColorRGBA& color);
// Corridor segments, one from each end of every edge between live nodes, as
// GL_LINES pairs (the layout the wide-line quads are checked against).
MeshData mazeLinesMeshData(const Graph& graph, const ColorRGBA& color, const Viewport& vp);
// Every disc is a fan of 38 vertices (centre and 37 rim points) drawn as 36
// triangles.
constexpr int kDiscVertexCount = 38;
constexpr int kDiscIndexCount = 108;
// Joint discs for the nodes (all of them, or the live ones only) in node
// order, as one plain mesh of fans.
MeshData jointDiscsMeshData(const Graph& graph, bool liveOnly, float radius, const ColorRGBA& color,
                            const Viewport& vp);
// Polyline through the points: indices (0,1), (1,2), ... (one-pixel lines;
// the drawn paths are wide, see pathQuadsMeshData).
MeshData pathMeshData(const std::vector<Point>& points, const ColorRGBA& color, const Viewport& vp);
// A filled disc: centre plus 37 rim vertices, 36 triangles. The radius is in
// NDC units of the vertical axis.
MeshData discMeshData(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp);
// Appends a disc to `out` (indices offset by the vertices already there).
void appendDisc(MeshData& out, int px, int py, float radius, const ColorRGBA& color, const Viewport& vp);
