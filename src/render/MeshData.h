// Mesh contents built on the CPU, without GL: vertex and index arrays for the
// background quad, the maze corridors and joint discs, path polylines and
// discs. Upload happens separately (MeshUpload.h).
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Graph.h"
#include "render/Color.h"
#include "solving/Point.h"

struct Vertex {
    float x, y;
    float r, g, b;
};
static_assert(sizeof(Vertex) == 20, "five interleaved floats");

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// Window geometry that maps pixels to normalised device coordinates.
struct Viewport {
    int windowWidth = 1280;
    int windowHeight = 720;
    int panelWidth() const { return windowWidth - windowHeight; }
};

struct NdcPoint {
    float x, y;
};

// Window pixels (origin top-left) to NDC.
NdcPoint pixelToNdc(const Viewport& vp, int px, int py);
// Maze-area pixels (origin top-left of the maze area) to NDC.
NdcPoint mazeToNdc(const Viewport& vp, int px, int py);

// The maze area's quad: top-left, bottom-left, bottom-right, top-right.
MeshData backgroundMeshData(const Viewport& vp, const ColorRGBA& color);
// Corridor segments, one from each end of every edge between live nodes.
MeshData mazeLinesMeshData(const Graph& graph, const ColorRGBA& color, const Viewport& vp);
// Every disc is a fan of 38 vertices (centre and 37 rim points) drawn as 36
// triangles.
constexpr int kDiscVertexCount = 38;
constexpr int kDiscIndexCount = 108;
// Joint discs are drawn in chunks of this many discs that share one index
// list (see drawDiscBatch), so a rebuild writes vertices only.
constexpr int kDiscsPerChunk = 1024;

// The fill forms replace the contents of `out` but keep its capacity, so a
// buffer reused across rebuilds costs no new memory.
void fillMazeLines(MeshData& out, const Graph& graph, const ColorRGBA& color, const Viewport& vp);
// All joint discs' vertices in node order, and the index list of one chunk
// (relative to the chunk's first vertex). Returns the number of discs.
int fillJointDiscs(MeshData& out, const Graph& graph, bool liveOnly, float radius, const ColorRGBA& color,
                   const Viewport& vp);
// Joint discs for the nodes (all of them, or the live ones only) in node
// order, as one plain mesh with absolute indices.
MeshData jointDiscsMeshData(const Graph& graph, bool liveOnly, float radius, const ColorRGBA& color,
                            const Viewport& vp);
// Polyline through the points: indices (0,1), (1,2), ...
MeshData pathMeshData(const std::vector<Point>& points, const ColorRGBA& color, const Viewport& vp);
// A filled disc: centre plus 37 rim vertices, 36 triangles. The radius is in
// NDC units of the vertical axis.
MeshData discMeshData(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp);
// Appends a disc to `out` (indices offset by the vertices already there).
void appendDisc(MeshData& out, int px, int py, float radius, const ColorRGBA& color, const Viewport& vp);
