#include "render/WideLines.h"

#include <cmath>
#include <cstdlib>

int wideLinePixels(float width) {
    // NaN and widths below one pixel draw one pixel wide, as a clamped line does.
    if (!(width >= 1.0f)) return 1;
    if (width > 65536.0f) return 65536;
    return static_cast<int>(width + 0.5f);
}

namespace {

// Maze-area pixels (here with half pixels) to NDC, in the arithmetic of mazeToNdc.
NdcPoint toNdc(const Viewport& vp, float px, float py) {
    const float x = (px + static_cast<float>(vp.panelWidth())) / (static_cast<float>(vp.windowWidth) * 0.5f) - 1.0f;
    const float y = -(py / (static_cast<float>(vp.windowHeight) * 0.5f) - 1.0f);
    return {x, y};
}

// At exactly 45 degrees the segment is as much x-major as y-major, and which
// one the rasteriser takes rests on the rounding of the window coordinates it
// derives from the NDC endpoints. Mesa maps them with a fused multiply-add,
// rows counted top-down; deciding on the same values cuts the ends the way it
// does. (GL leaves other drivers free to cut them either way.)
bool diagonalIsXMajor(const Viewport& vp, Point a, Point b) {
    const NdcPoint na = mazeToNdc(vp, a.x, a.y);
    const NdcPoint nb = mazeToNdc(vp, b.x, b.y);
    const float hw = static_cast<float>(vp.windowWidth) * 0.5f;
    const float hh = static_cast<float>(vp.windowHeight) * 0.5f;
    const float dx = std::fma(na.x, hw, hw) - std::fma(nb.x, hw, hw);
    const float dy = std::fma(na.y, -hh, hh) - std::fma(nb.y, -hh, hh);
    return std::fabs(dx) >= std::fabs(dy);
}

}  // namespace

std::array<NdcPoint, 4> wideSegmentQuad(const Viewport& vp, Point a, Point b, int widthPx) {
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
    const bool xMajor = dx != dy ? dx > dy : diagonalIsXMajor(vp, a, b);
    const float half = static_cast<float>(widthPx) * 0.5f;
    const float ox = xMajor ? 0.0f : half;
    const float oy = xMajor ? half : 0.0f;
    const auto ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
    const auto bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
    return {toNdc(vp, ax - ox, ay - oy), toNdc(vp, ax + ox, ay + oy), toNdc(vp, bx + ox, by + oy),
            toNdc(vp, bx - ox, by - oy)};
}

void appendQuadIndices(std::vector<uint32_t>& indices, uint32_t firstVertex, std::size_t quads) {
    const std::size_t at = indices.size();
    indices.resize(at + quads * kQuadIndexCount);
    uint32_t* out = indices.data() + at;
    for (std::size_t q = 0; q < quads; ++q) {
        const auto v = static_cast<uint32_t>(firstVertex + 4 * q);
        *out++ = v;
        *out++ = v + 1;
        *out++ = v + 2;
        *out++ = v;
        *out++ = v + 2;
        *out++ = v + 3;
    }
}

MeshData pathQuadsMeshData(const std::vector<Point>& points, float width, const ColorRGBA& c, const Viewport& vp) {
    MeshData m;
    const int widthPx = wideLinePixels(width);
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Point a = points[k - 1];
        const Point b = points[k];
        if (a.x == b.x && a.y == b.y) continue;
        for (const NdcPoint& p : wideSegmentQuad(vp, a, b, widthPx)) m.vertices.push_back({p.x, p.y, c.r, c.g, c.b});
    }
    appendQuadIndices(m.indices, 0, m.vertices.size() / 4);
    return m;
}
