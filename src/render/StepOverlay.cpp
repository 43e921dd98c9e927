/*
 * Builds the CPU meshes laid over the maze: explored nodes with the corridors joining them, plain
 * node squares, and a path with an outline. The builders append coloured quads to a MeshData, with
 * positions computed in maze-area pixels and converted to NDC. Order matters throughout, since
 * later triangles cover earlier ones and the explored mesh can be cut off after any step. No GL
 * call is made here, so the results still have to be uploaded.
 */
#include "render/StepOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/WideLines.h"

namespace {

// Maze-area pixels to NDC in the arithmetic of mazeToNdc, for half pixels.
NdcPoint toNdc(const Viewport& vp, float px, float py) {
    // In a 1000 x 800 window the panel is 200 wide, so px 300 gives (300 + 200) / 500 - 1 = 0, the
    // window's middle. The y axis is flipped: py 0 gives 1, the top edge.
    const float x = (px + static_cast<float>(vp.panelWidth())) / (static_cast<float>(vp.windowWidth) * 0.5f) - 1.0f;
    const float y = -(py / (static_cast<float>(vp.windowHeight) * 0.5f) - 1.0f);
    return {x, y};
}

void appendPointSquare(MeshData& out, Point at, int widthPx, const ColorRGBA& c, const Viewport& vp);

void appendSquare(MeshData& out, const Node& n, int widthPx, const ColorRGBA& c, const Viewport& vp) {
    appendPointSquare(out, Point{n.getX(), n.getY()}, widthPx, c, vp);
}

// A quad of width `widthPx` along the corridor a-b, widened along its minor
// axis like a corridor, between the two node squares: it leaves each node's
// centre to the node's own square, whatever was expanded later.
void appendCorridor(MeshData& out, const Node& a, const Node& b, int widthPx, const ColorRGBA& c, const Viewport& vp) {
    const auto ax = static_cast<float>(a.getX()), ay = static_cast<float>(a.getY());
    const float dx = static_cast<float>(b.getX()) - ax, dy = static_cast<float>(b.getY()) - ay;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float major = xMajor ? std::fabs(dx) : std::fabs(dy);
    const float half = static_cast<float>(widthPx) * 0.5f;
    // This also catches two nodes at the same place, where major is 0 and the division below would
    // fail.
    if (major <= 2.0f * half) return;  // the squares already meet
    // The ends are trimmed by half a width, measured on the major axis. From (0,0) to (40,0) at
    // width 10, half is 5, t0 is 0.125 and t1 is 0.875, so the quad runs from x 5 to 35 and
    // touches both squares without overlapping them.
    const float t0 = half / major, t1 = 1.0f - t0;
    const float ox = xMajor ? 0.0f : half, oy = xMajor ? half : 0.0f;
    const float sx = ax + dx * t0, sy = ay + dy * t0, ex = ax + dx * t1, ey = ay + dy * t1;
    // Taken before the vertices are pushed, so that the new indices point at these four and not at
    // quads already in the mesh.
    const auto first = static_cast<uint32_t>(out.vertices.size());
    for (const NdcPoint& p : {toNdc(vp, sx - ox, sy - oy), toNdc(vp, sx + ox, sy + oy), toNdc(vp, ex + ox, ey + oy),
                              toNdc(vp, ex - ox, ey - oy)})
        out.vertices.push_back({p.x, p.y, c.r, c.g, c.b});
    appendQuadIndices(out.indices, first, 1);
}

// Guards every use of a node id as an index, into the graph as well as into stepOf.
bool inGraph(const Graph& g, int node) { return node >= 0 && node < g.getNodeCount(); }

void appendPointSquare(MeshData& out, Point at, int widthPx, const ColorRGBA& c, const Viewport& vp) {
    const float half = static_cast<float>(widthPx) * 0.5f;
    const auto x = static_cast<float>(at.x);
    const auto y = static_cast<float>(at.y);
    const auto first = static_cast<uint32_t>(out.vertices.size());
    for (const NdcPoint& p : {toNdc(vp, x - half, y - half), toNdc(vp, x - half, y + half),
                              toNdc(vp, x + half, y + half), toNdc(vp, x + half, y - half)})
        out.vertices.push_back({p.x, p.y, c.r, c.g, c.b});
    appendQuadIndices(out.indices, first, 1);
}

}  // namespace

// The overlay is narrower than the corridor so that the corridor shows on both sides. The product
// is truncated: 7 pixels give 4, and 1 pixel gives 0, which is raised to 1.
int overlayWidthPixels(float lineWidth) {
    const int corridor = wideLinePixels(lineWidth);
    return std::max(1, static_cast<int>(static_cast<float>(corridor) * 0.6f));
}

// Darkens evenly from the full base colour at the first step to 45% of it at the last: step 2 of 5
// has t = 0.5 and a factor of 0.725. With one step or none t stays 0, which avoids dividing by
// zero. The base's alpha is ignored.
ColorRGBA exploredTint(const ColorRGBA& base, int step, int steps) {
    const float t =
        steps > 1 ? static_cast<float>(std::clamp(step, 0, steps - 1)) / static_cast<float>(steps - 1) : 0.0f;
    const float k = 1.0f - 0.55f * t;
    return {base.r * k, base.g * k, base.b * k, 1.0f};
}

// Each step adds the node's square and corridors to the neighbours expanded before it, so a prefix
// of the indices shows the search up to that step. The tints depend on the length of `order`; a
// longer order recolours earlier steps too and needs a new mesh.
ExploredMesh exploredMeshData(const Graph& graph, const std::vector<int>& order, const ColorRGBA& base, int widthPx,
                              const Viewport& vp) {
    ExploredMesh out;
    const int n = graph.getNodeCount();
    // The step at which each node was expanded, or -1.
    std::vector<int> stepOf(static_cast<std::size_t>(std::max(n, 0)), -1);
    const int steps = static_cast<int>(order.size());
    out.indexEnds.reserve(order.size());
    // Room for two quads a step, the square and one corridor; a node with more explored neighbours
    // just makes the vectors grow.
    out.mesh.vertices.reserve(order.size() * 8);
    out.mesh.indices.reserve(order.size() * 12);
    for (int k = 0; k < steps; ++k) {
        const int v = order[static_cast<std::size_t>(k)];
        // Only the first visit of a node draws; a repeat or an id outside the graph adds no
        // geometry.
        if (inGraph(graph, v) && stepOf[static_cast<std::size_t>(v)] < 0) {
            stepOf[static_cast<std::size_t>(v)] = k;
            const ColorRGBA c = exploredTint(base, k, steps);
            const Node& node = graph.node(v);
            appendSquare(out.mesh, node, widthPx, c, vp);
            for (const int u : graph.neighbors(v)) {
                // Waiting for the neighbour to be expanded leaves the corridor to its later end,
                // whose tint it takes. A self-loop needs its own test because v has already been
                // given its step above.
                if (!inGraph(graph, u) || stepOf[static_cast<std::size_t>(u)] < 0 || u == v) continue;
                appendCorridor(out.mesh, node, graph.node(u), widthPx, c, vp);
            }
        }
        // Pushed for skipped steps as well, so indexEnds[k] is always the index count after step
        // k. For order {3, 3, 7} the first two entries are equal.
        out.indexEnds.push_back(static_cast<uint32_t>(out.mesh.indices.size()));
    }
    return out;
}

void appendNodeSquares(MeshData& out, const Graph& graph, const std::vector<int>& nodes, int widthPx,
                       const ColorRGBA& color, const Viewport& vp) {
    for (const int v : nodes)
        if (inGraph(graph, v)) appendSquare(out, graph.node(v), widthPx, color, vp);
}

MeshData nodeSquaresMeshData(const Graph& graph, const std::vector<int>& nodes, int widthPx, const ColorRGBA& color,
                             const Viewport& vp) {
    MeshData out;
    appendNodeSquares(out, graph, nodes, widthPx, color, vp);
    return out;
}

MeshData outlinedPathMeshData(const std::vector<Point>& points, int widthPx, int borderPx, const ColorRGBA& color,
                              const ColorRGBA& outline, const Viewport& vp) {
    MeshData out;
    // The whole outline goes in before the whole core. Done segment by segment, the outline of one
    // segment would cover the core of the one before it. Width 6 with border 2 gives a pass at 10
    // and one at 6, leaving 2 pixels on each side.
    for (const auto& [w, c] : {std::pair{widthPx + 2 * borderPx, outline}, std::pair{widthPx, color}}) {
        for (std::size_t k = 0; k < points.size(); ++k) {
            appendPointSquare(out, points[k], w, c, vp);
            // The first point and a repeated point have no segment to draw, only their square,
            // which also fills the corner where two segments meet.
            if (k == 0 || points[k - 1] == points[k]) continue;
            const auto first = static_cast<uint32_t>(out.vertices.size());
            for (const NdcPoint& p : wideSegmentQuad(vp, points[k - 1], points[k], w))
                out.vertices.push_back({p.x, p.y, c.r, c.g, c.b});
            appendQuadIndices(out.indices, first, 1);
        }
    }
    return out;
}
