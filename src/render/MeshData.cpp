#include "render/MeshData.h"

#include <cmath>

NdcPoint pixelToNdc(const Viewport& vp, int px, int py) {
    const float x = static_cast<float>(px) / (static_cast<float>(vp.windowWidth) * 0.5f) - 1.0f;
    const float y = -(static_cast<float>(py) / (static_cast<float>(vp.windowHeight) * 0.5f) - 1.0f);
    return {x, y};
}

NdcPoint mazeToNdc(const Viewport& vp, int px, int py) {
    const float x = static_cast<float>(px + vp.panelWidth()) / (static_cast<float>(vp.windowWidth) * 0.5f) - 1.0f;
    const float y = -(static_cast<float>(py) / (static_cast<float>(vp.windowHeight) * 0.5f) - 1.0f);
    return {x, y};
}

MeshData backgroundMeshData(const Viewport& vp, const ColorRGBA& c) {
    const NdcPoint p0 = pixelToNdc(vp, vp.panelWidth(), 0);
    const NdcPoint p1 = pixelToNdc(vp, vp.windowWidth, vp.windowHeight);
    MeshData m;
    m.vertices = {{p0.x, p0.y, c.r, c.g, c.b},
                  {p0.x, p1.y, c.r, c.g, c.b},
                  {p1.x, p1.y, c.r, c.g, c.b},
                  {p1.x, p0.y, c.r, c.g, c.b}};
    m.indices = {0, 1, 2, 3};
    return m;
}

MeshData mazeLinesMeshData(const Graph& graph, const ColorRGBA& c, const Viewport& vp) {
    MeshData m;
    const int n = graph.getNodeCount();
    // Positions once per node instead of once per segment end.
    std::vector<NdcPoint> ndc(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ndc[static_cast<std::size_t>(i)] = mazeToNdc(vp, graph.node(i).getX(), graph.node(i).getY());
    m.vertices.reserve(static_cast<std::size_t>(graph.edgeCount()) * 4);
    for (int i = 0; i < n; ++i) {
        if (!graph.node(i).isAlive()) continue;
        const NdcPoint a = ndc[static_cast<std::size_t>(i)];
        for (int j : graph.neighbors(i)) {
            if (!graph.node(j).isAlive()) continue;
            const NdcPoint b = ndc[static_cast<std::size_t>(j)];
            m.vertices.push_back({a.x, a.y, c.r, c.g, c.b});
            m.vertices.push_back({b.x, b.y, c.r, c.g, c.b});
        }
    }
    m.indices.resize(m.vertices.size());
    for (std::size_t k = 0; k < m.indices.size(); ++k) m.indices[k] = static_cast<uint32_t>(k);
    return m;
}

namespace {

constexpr int kDiscSegments = 36;

// Unit rim offsets shared by every disc: the angles k * 2pi / 36, formed in
// double and rounded to float, then cos and sin in float.
struct RimTable {
    float cosines[kDiscSegments + 1];
    float sines[kDiscSegments + 1];
    RimTable() {
        for (int k = 0; k <= kDiscSegments; ++k) {
            const auto angle = static_cast<float>(k * 6.28318530718 / kDiscSegments);
            cosines[k] = std::cos(angle);
            sines[k] = std::sin(angle);
        }
    }
};

const RimTable& rim() {
    static const RimTable table;
    return table;
}

}  // namespace

void appendDisc(MeshData& out, int px, int py, float radius, const ColorRGBA& c, const Viewport& vp) {
    const NdcPoint centre = mazeToNdc(vp, px, py);
    const float w = static_cast<float>(vp.windowWidth);
    const float h = static_cast<float>(vp.windowHeight);
    const float rx = radius / (w / h);
    const float ry = (h / w) * radius * (w / h);
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({centre.x, centre.y, c.r, c.g, c.b});
    const RimTable& t = rim();
    for (int k = 0; k <= kDiscSegments; ++k)
        out.vertices.push_back({centre.x + rx * t.cosines[k], centre.y + ry * t.sines[k], c.r, c.g, c.b});
    for (uint32_t k = 0; k < kDiscSegments; ++k) {
        out.indices.push_back(base);
        out.indices.push_back(base + k + 1);
        out.indices.push_back(base + k + 2);
    }
}

MeshData discMeshData(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp) {
    MeshData m;
    m.vertices.reserve(kDiscSegments + 2);
    m.indices.reserve(kDiscSegments * 3);
    appendDisc(m, px, py, radius, color, vp);
    return m;
}

MeshData jointDiscsMeshData(const Graph& graph, bool liveOnly, float radius, const ColorRGBA& color,
                            const Viewport& vp) {
    MeshData m;
    const int n = graph.getNodeCount();
    m.vertices.reserve(static_cast<std::size_t>(n) * (kDiscSegments + 2));
    m.indices.reserve(static_cast<std::size_t>(n) * kDiscSegments * 3);
    for (int i = 0; i < n; ++i) {
        const Node& node = graph.node(i);
        if (liveOnly && !node.isAlive()) continue;
        appendDisc(m, node.getX(), node.getY(), radius, color, vp);
    }
    return m;
}

MeshData pathMeshData(const std::vector<Point>& points, const ColorRGBA& c, const Viewport& vp) {
    MeshData m;
    m.vertices.reserve(points.size());
    for (const Point& p : points) {
        const NdcPoint q = mazeToNdc(vp, p.x, p.y);
        m.vertices.push_back({q.x, q.y, c.r, c.g, c.b});
    }
    for (std::size_t k = 1; k < points.size(); ++k) {
        m.indices.push_back(static_cast<uint32_t>(k - 1));
        m.indices.push_back(static_cast<uint32_t>(k));
    }
    return m;
}
