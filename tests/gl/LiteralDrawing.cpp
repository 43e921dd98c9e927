/*
 * Uploads each mesh into buffers that live for one draw, giving tests a plain reference picture.
 * All drawing ends in drawOnce, so it needs a current GL context. The rim distance is plain
 * arithmetic on the same disc mesh the drawing uses.
 */
#include "LiteralDrawing.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/MeshUpload.h"

namespace gltest {

namespace {

void drawOnce(const MeshData& data, GLenum mode) {
    MeshBuffers mesh;
    uploadMesh(mesh, data);
    drawMesh(mesh, mode);
    mesh.destroy();
}

}  // namespace

void drawLiteralDisc(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp) {
    drawOnce(discMeshData(px, py, radius, color, vp), GL_TRIANGLES);
}

void drawLiteralLines(const MeshData& lines, float width) {
    glLineWidth(width);
    drawOnce(lines, GL_LINES);
    // Line width is context state, so later line draws would inherit it.
    glLineWidth(1.0f);
}

void drawLiteralMaze(const Graph& g, float lineWidth, float jointRadius, const ColorRGBA& color, bool liveOnly,
                     const Viewport& vp) {
    drawLiteralLines(mazeLinesMeshData(g, color, vp), lineWidth);
    drawOnce(jointDiscsMeshData(g, liveOnly, jointRadius, color, vp), GL_TRIANGLES);
}

double distanceToFanRim(double x, double y, int px, int py, float radius, const Viewport& vp) {
    const MeshData fan = discMeshData(px, py, radius, {}, vp);
    // Window coordinates of the fan's vertices, as the viewport maps them.
    const auto window = [&](const Vertex& v) {
        // Maps -1..1 to 0..window size: at width 1280, x = 0 gives 640.
        return std::pair{(v.x + 1.0) * vp.windowWidth * 0.5, (v.y + 1.0) * vp.windowHeight * 0.5};
    };
    const double cx = x + 0.5, cy = y + 0.5;
    double best = std::numeric_limits<double>::infinity();
    // Vertex 0 is no rim point; with under three vertices the result stays infinity.
    for (std::size_t k = 1; k + 1 < fan.vertices.size(); ++k) {
        const auto [ax, ay] = window(fan.vertices[k]);
        const auto [bx, by] = window(fan.vertices[k + 1]);
        const double ex = bx - ax, ey = by - ay;
        const double len2 = ex * ex + ey * ey;
        // Clamping keeps the nearest point on the edge: for (0,0)-(10,0) and centre (12,3), t is
        // 1.2, cut to 1, distance about 3.6. A zero-length edge counts as its first point.
        const double t = len2 > 0 ? std::clamp(((cx - ax) * ex + (cy - ay) * ey) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(cx - (ax + t * ex), cy - (ay + t * ey)));
    }
    return best;
}

}  // namespace gltest
