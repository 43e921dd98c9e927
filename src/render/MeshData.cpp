/*
 * Builds vertex and index lists on the CPU for the background, corridor lines, discs and paths.
 * Maze coordinates go through mazeToNdc, and each vertex carries its NDC position and colour.
 * Discs take a longer route: a rim table computed once is scaled into a DiscTemplate, which
 * writeDisc shifts to a centre and joins into triangles. Indices count from the start of the
 * MeshData that holds them, so appendDisc offsets them by the vertices already there.
 */
#include "render/MeshData.h"

#include <algorithm>
#include <cmath>

NdcPoint pixelToNdc(const Viewport& vp, int px, int py) {
    const float x = static_cast<float>(px) / (static_cast<float>(vp.windowWidth) * 0.5f) - 1.0f;
    // Pixel rows grow downwards and NDC upwards, hence the sign change: in a window 600 pixels
    // high, row 0 maps to 1 and row 600 to -1.
    const float y = -(static_cast<float>(py) / (static_cast<float>(vp.windowHeight) * 0.5f) - 1.0f);
    return {x, y};
}

NdcPoint mazeToNdc(const Viewport& vp, int px, int py) {
    // The maze area begins right of the panel, so the panel's width is added before scaling. With
    // a 200-pixel panel in an 800-pixel window, px 200 lands at 0.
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
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshData mazeLinesMeshData(const Graph& graph, const ColorRGBA& c, const Viewport& vp) {
    MeshData m;
    const int n = graph.getNodeCount();
    for (int i = 0; i < n; ++i) {
        const Node& from = graph.node(i);
        if (!from.isAlive()) continue;
        const NdcPoint a = mazeToNdc(vp, from.getX(), from.getY());
        // Each list entry yields its own segment, so two live nodes that name each other get it
        // twice, once in each direction.
        for (int j : graph.neighbors(i)) {
            const Node& to = graph.node(j);
            if (!to.isAlive()) continue;
            const NdcPoint b = mazeToNdc(vp, to.getX(), to.getY());
            m.vertices.push_back({a.x, a.y, c.r, c.g, c.b});
            m.vertices.push_back({b.x, b.y, c.r, c.g, c.b});
        }
    }
    for (std::size_t k = 0; k < m.vertices.size(); ++k) m.indices.push_back(static_cast<uint32_t>(k));
    return m;
}
namespace {

constexpr int kDiscSegments = 36;
// The centre plus 37 rim points: the first direction comes again at the end, so the last triangle
// needs no wrap-around index.
constexpr int kDiscVertices = kDiscSegments + 2;
constexpr int kDiscIndices = kDiscSegments * 3;
static_assert(kDiscVertices == kDiscVertexCount && kDiscIndices == kDiscIndexCount);

// Unit rim directions shared by every disc: the angles k * 2pi / 36, formed in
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

// A disc of one radius and colour on one window, relative to its centre:
// the centre vertex (offset 0) and the rim offsets, with the colour, as the
// flat floats of 38 vertices. A disc's vertices are its centre added to these,
// so the immediate and the batched discs both come out of writeDiscVertices
// bit for bit alike.
struct DiscTemplate {
    static constexpr int kFloats = kDiscVertices * 5;
    float values[kFloats];
    DiscTemplate(float radius, const ColorRGBA& c, const Viewport& vp) {
        const float w = static_cast<float>(vp.windowWidth);
        const float h = static_cast<float>(vp.windowHeight);
        // Equal NDC lengths differ in pixels, so x is divided by the aspect ratio. Radius 0.1 in
        // an 800 by 400 window gives rx 0.05 and ry 0.1, 20 pixels each way. The factors in ry
        // cancel except for rounding; MazeRenderer::setDiscUniforms forms its radii the same way,
        // so change both together.
        const float rx = radius / (w / h);
        const float ry = (h / w) * radius * (w / h);
        const RimTable& t = rim();
        for (int k = 0; k < kDiscVertices; ++k) {
            float* v = values + 5 * k;
            v[0] = k == 0 ? 0.0f : rx * t.cosines[k - 1];
            v[1] = k == 0 ? 0.0f : ry * t.sines[k - 1];
            v[2] = c.r;
            v[3] = c.g;
            v[4] = c.b;
        }
    }
};

// Adds (cx, cy, 0, 0, 0) to every vertex of the template. The pattern repeats
// every 20 floats (four vertices), which the compiler vectorises.
void writeDiscVertices(Vertex* out, NdcPoint centre, const DiscTemplate& t) {
    float pattern[20];
    for (int j = 0; j < 20; ++j) pattern[j] = j % 5 == 0 ? centre.x : (j % 5 == 1 ? centre.y : 0.0f);
    // Treats the vertices as plain floats, which needs Vertex to be exactly five floats in the
    // order x, y, r, g, b.
    float* dst = reinterpret_cast<float*>(out);
    int f = 0;
    for (; f + 20 <= DiscTemplate::kFloats; f += 20)
        for (int j = 0; j < 20; ++j) dst[f + j] = t.values[f + j] + pattern[j];
    // The 190 floats make nine full blocks of 20; this adds the last ten, and the pattern still
    // lines up because 180 is a multiple of 5.
    for (int j = 0; f + j < DiscTemplate::kFloats; ++j) dst[f + j] = t.values[f + j] + pattern[j];
}

void writeDisc(Vertex* v, uint32_t* idx, uint32_t base, NdcPoint centre, const DiscTemplate& t) {
    writeDiscVertices(v, centre, t);
    // Triangle k joins the centre to rim vertices k + 1 and k + 2. The second disc in a mesh of
    // discs has base 38 and starts with 38, 39, 40.
    for (uint32_t k = 0; k < kDiscSegments; ++k) {
        idx[3 * k] = base;
        idx[3 * k + 1] = base + k + 1;
        idx[3 * k + 2] = base + k + 2;
    }
}

}  // namespace

void appendDisc(MeshData& out, int px, int py, float radius, const ColorRGBA& c, const Viewport& vp) {
    const DiscTemplate disc(radius, c, vp);
    const std::size_t v0 = out.vertices.size();
    const std::size_t i0 = out.indices.size();
    out.vertices.resize(v0 + kDiscVertices);
    out.indices.resize(i0 + kDiscIndices);
    writeDisc(out.vertices.data() + v0, out.indices.data() + i0, static_cast<uint32_t>(v0), mazeToNdc(vp, px, py),
              disc);
}

MeshData discMeshData(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp) {
    MeshData m;
    appendDisc(m, px, py, radius, color, vp);
    return m;
}

MeshData jointDiscsMeshData(const Graph& graph, bool liveOnly, float radius, const ColorRGBA& color,
                            const Viewport& vp) {
    MeshData m;
    for (int i = 0; i < graph.getNodeCount(); ++i) {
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
    // Starts at 1 so that an empty or one-point path gets no indices. Three points give 0, 1, 1,
    // 2.
    for (std::size_t k = 1; k < points.size(); ++k) {
        m.indices.push_back(static_cast<uint32_t>(k - 1));
        m.indices.push_back(static_cast<uint32_t>(k));
    }
    return m;
}
