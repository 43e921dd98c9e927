/*
 * Checks the functions that turn mazes, discs and paths into vertex and index lists, looking only
 * at the returned data, so no window or graphics context is involved. The coordinate mapping is
 * pinned first against hand-computed values; the later tests then use mazeToNdc as their reference
 * for where a node or point must land. Line meshes are decoded back into node pairs, and the joint
 * mesh is compared with a slow version built from single discs. Equality is exact where both sides
 * run the same arithmetic or the values are exact in float, and a tolerance is used where
 * trigonometry or rounding enters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "graph/GridBuilders.h"
#include "render/MeshData.h"

namespace {

// The panel takes what the height leaves of the width: 1280 - 720 = 560 px, so the maze area is a
// 720-px square at the right.
const Viewport kDefault{1280, 720};
const ColorRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Three different channel values, so a mesh that swaps two of them fails expectColor.
const ColorRGBA kTeal{0.1f, 0.6f, 0.4f, 0.25f};

// The radii the frame uses at Grid Size 50 in a 720-px-high window, as NDC
// units of the vertical axis.
const float kJointRadius = 50.0f * 0.5f / 720.0f;
// In pixels a radius is this value times half the window height: 50 * 0.25 / 720 * 1.5 * 360 =
// 9.375.
const float kStartEndRadius = 50.0f * 0.25f / 720.0f * 1.5f;
const float kPlayerRadius = 50.0f * 0.25f / 720.0f;

// Exact float comparison, meant for meshes whose two sides do the same arithmetic in the same
// order.
bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b;
}

// The size check must come first and be fatal, since the loop indexes both vertex lists by the
// size of one. A fatal failure leaves only this helper; the calling test goes on.
void expectSameMesh(const MeshData& actual, const MeshData& expected) {
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
    ASSERT_EQ(actual.indices, expected.indices);
    for (std::size_t k = 0; k < actual.vertices.size(); ++k)
        ASSERT_TRUE(sameVertex(actual.vertices[k], expected.vertices[k])) << "vertex " << k;
}

// An empty mesh passes, so callers that expect vertices check the count themselves.
void expectColor(const MeshData& m, const ColorRGBA& c) {
    for (const Vertex& v : m.vertices) {
        ASSERT_EQ(v.r, c.r);
        ASSERT_EQ(v.g, c.g);
        ASSERT_EQ(v.b, c.b);
    }
}

// ---------------------------------------------------------------- mapping

TEST(NdcMapping, DefaultWindowExamples) {
    // Worked example: maze x 360 is window x 360 + 560 = 920, and 2 * 920 / 1280 - 1 = 0.4375.
    // Pixel y grows downwards while NDC y grows upwards, so y 0 maps to 1 and y 720 to -1.
    struct Case {
        bool maze;
        int px, py;
        float x, y;
    };
    // All of these are exact in single precision, so equality is exact too.
    const Case cases[] = {
        {true, 0, 0, -0.125f, 1.0f},    {true, 720, 720, 1.0f, -1.0f}, {true, 360, 360, 0.4375f, 0.0f},
        {false, 560, 0, -0.125f, 1.0f}, {false, 0, 720, -1.0f, -1.0f}, {false, 1280, 360, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const NdcPoint p = c.maze ? mazeToNdc(kDefault, c.px, c.py) : pixelToNdc(kDefault, c.px, c.py);
        EXPECT_EQ(p.x, c.x) << (c.maze ? "maze " : "window ") << c.px << "," << c.py;
        EXPECT_EQ(p.y, c.y) << (c.maze ? "maze " : "window ") << c.px << "," << c.py;
    }
}

TEST(NdcMapping, MazeFrameIsWindowFrameShiftedByPanel) {
    for (const Viewport vp : {Viewport{1280, 720}, Viewport{1000, 800}, Viewport{3840, 2160}}) {
        // The third point lies on the right edge of the maze square, whose side equals the window
        // height.
        for (const auto& [px, py] : {std::pair{0, 0}, std::pair{17, 333}, std::pair{vp.windowHeight, 5}}) {
            const NdcPoint a = mazeToNdc(vp, px, py);
            const NdcPoint b = pixelToNdc(vp, px + vp.panelWidth(), py);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
        }
    }
}

// ------------------------------------------------------------- background

TEST(BackgroundMesh, CornersOrderAndIndices) {
    const MeshData m = backgroundMeshData(kDefault, kTeal);
    ASSERT_EQ(m.vertices.size(), 4u);
    // The corners run top left, bottom left, bottom right, top right; the two triangles share the
    // diagonal from vertex 0 to vertex 2.
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    const std::pair<float, float> corners[] = {{-0.125f, 1.0f}, {-0.125f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(m.vertices[k].x, corners[k].first) << "corner " << k;
        EXPECT_EQ(m.vertices[k].y, corners[k].second) << "corner " << k;
    }
    expectColor(m, kTeal);
}

TEST(BackgroundMesh, LeftEdgeFollowsAspectRatio) {
    struct Case {
        Viewport vp;
        float x0;
    };
    // The left edge is 2 * (w - h) / w - 1 = 1 - 2h / w: 1 - 1440 / 1280 = -0.125 for every 16:9
    // window, 1 - 1600 / 1000 = -0.6, and -1 for a square window, where the panel has no width.
    const Case cases[] = {
        {{1280, 720}, -0.125f}, {{1920, 1080}, -0.125f}, {{2560, 1440}, -0.125f}, {{3840, 2160}, -0.125f},
        {{640, 360}, -0.125f},  {{1000, 800}, -0.6f},    {{720, 720}, -1.0f},
    };
    for (const Case& c : cases) {
        const MeshData m = backgroundMeshData(c.vp, kWhite);
        EXPECT_FLOAT_EQ(m.vertices[0].x, c.x0) << c.vp.windowWidth << "x" << c.vp.windowHeight;
        EXPECT_FLOAT_EQ(m.vertices[1].x, c.x0);
        EXPECT_EQ(m.vertices[2].x, 1.0f);
        EXPECT_EQ(m.vertices[3].x, 1.0f);
    }
}

// ------------------------------------------------------------- corridors

// Nine nodes of a 3 x 3 grid 100 px apart, with a few hand-made corridors.
Graph smallGraph() {
    Graph g(3, 3);
    // Node i sits in column i / 3 and row i % 3, so node 7 is at (300, 200). No two nodes share a
    // position, which segments() needs to tell them apart.
    for (int i = 0; i < 9; ++i)
        g.addNode(i, 100 * (i / 3 + 1), 100 * (i % 3 + 1));
    // Added first although its ends are high indices, so a mesh in insertion order would differ
    // from one in node order.
    g.addEdge(3, 7);
    g.addEdge(0, 1);
    g.addEdge(1, 2);
    g.addEdge(4, 5);
    return g;
}

// Decodes a line mesh back into (from, to) node pairs by position.
std::vector<std::pair<int, int>> segments(const MeshData& m, const Graph& g, const Viewport& vp) {
    // Exact matching works because the expected position goes through the same mapping; a vertex
    // on no node gives -1, which then shows up in the compared pairs.
    auto nodeAt = [&](const Vertex& v) {
        for (int i = 0; i < g.getNodeCount(); ++i) {
            const NdcPoint p = mazeToNdc(vp, g.node(i).getX(), g.node(i).getY());
            if (p.x == v.x && p.y == v.y) return i;
        }
        return -1;
    };
    std::vector<std::pair<int, int>> out;
    // Reads the vertices two by two and ignores the indices, so a caller has to check separately
    // that the indices simply count upwards.
    for (std::size_t k = 0; k + 1 < m.vertices.size(); k += 2)
        out.emplace_back(nodeAt(m.vertices[k]), nodeAt(m.vertices[k + 1]));
    return out;
}

TEST(MazeLinesMesh, EveryCorridorFromBothEndsInNodeOrder) {
    const Graph g = smallGraph();
    const MeshData m = mazeLinesMeshData(g, kTeal, kDefault);
    using S = std::vector<std::pair<int, int>>;
    EXPECT_EQ(segments(m, g, kDefault), (S{{0, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 7}, {4, 5}, {5, 4}, {7, 3}}));
    ASSERT_EQ(m.indices.size(), m.vertices.size());
    for (std::size_t k = 0; k < m.indices.size(); ++k)
        EXPECT_EQ(m.indices[k], k);
    expectColor(m, kTeal);
}

TEST(MazeLinesMesh, DeadNodesAndEntriesNamingThemGiveNoSegment) {
    Graph g = smallGraph();
    g.node(1).setAlive(false);  // its list still names 0 and 2, theirs still name 1
    g.node(5).setAlive(false);
    const MeshData m = mazeLinesMeshData(g, kTeal, kDefault);
    using S = std::vector<std::pair<int, int>>;
    // Node 1 takes corridors 0-1 and 1-2 with it and node 5 takes 4-5, although 0, 2 and 4 still
    // live. Only 3-7 has two living ends.
    EXPECT_EQ(segments(m, g, kDefault), (S{{3, 7}, {7, 3}}));

    for (int i = 0; i < 9; ++i)
        g.node(i).setAlive(false);
    const MeshData none = mazeLinesMeshData(g, kTeal, kDefault);
    EXPECT_TRUE(none.vertices.empty());
    EXPECT_TRUE(none.indices.empty());
}

TEST(MazeLinesMesh, FullGridsStoreEachEdgeTwice) {
    for (int type = 0; type < 3; ++type) {
        const auto g = createGridGraph(type, 13, 13, true, 50, 1234u);
        const MeshData m = mazeLinesMeshData(*g, kWhite, kDefault);
        // Two segments per edge, one from each end, with two vertices each.
        EXPECT_EQ(m.vertices.size(), static_cast<std::size_t>(g->edgeCount()) * 4) << "graph type " << type;
    }
}

// ----------------------------------------------------------------- discs

TEST(DiscMesh, TopologyAndClosedRim) {
    const MeshData m = discMeshData(100, 200, kJointRadius, kTeal, kDefault);
    // One centre plus 37 rim vertices, and 36 triangles of three indices. The rim's start is
    // stored again as vertex 37, so the last triangle is (0, 36, 37) and no index has to wrap
    // round.
    ASSERT_EQ(m.vertices.size(), 38u);
    ASSERT_EQ(m.indices.size(), 108u);
    for (uint32_t k = 0; k < 36; ++k) {
        EXPECT_EQ(m.indices[3 * k], 0u);
        EXPECT_EQ(m.indices[3 * k + 1], k + 1);
        EXPECT_EQ(m.indices[3 * k + 2], k + 2);
    }
    const NdcPoint c = mazeToNdc(kDefault, 100, 200);
    EXPECT_EQ(m.vertices[0].x, c.x);
    EXPECT_EQ(m.vertices[0].y, c.y);
    // 36 steps of 10 degrees end where they started (up to float rounding of 2 pi).
    EXPECT_NEAR(m.vertices[37].x, m.vertices[1].x, 1e-6);
    EXPECT_NEAR(m.vertices[37].y, m.vertices[1].y, 1e-6);
    // Rim vertex 1 lies at angle 0 (right of the centre), vertex 10 at 90 degrees (above it).
    EXPECT_GT(m.vertices[1].x, c.x);
    // Exact, because the sine of angle 0 is exactly 0; the cosine at 90 degrees is not exactly 0
    // in floating point, hence the tolerance for vertex 10.
    EXPECT_EQ(m.vertices[1].y, c.y);
    EXPECT_NEAR(m.vertices[10].x, c.x, 1e-6);
    EXPECT_GT(m.vertices[10].y, c.y);
    expectColor(m, kTeal);
}

TEST(DiscMesh, CircularOnScreenForAnyWindow) {
    for (const Viewport vp : {Viewport{1280, 720}, Viewport{1000, 800}, Viewport{720, 720}, Viewport{3840, 2160}}) {
        const float w = static_cast<float>(vp.windowWidth);
        const float h = static_cast<float>(vp.windowHeight);
        const MeshData m = discMeshData(300, 300, kJointRadius, kWhite, vp);
        const Vertex& c = m.vertices[0];
        const float rx = m.vertices[1].x - c.x;   // angle 0
        const float ry = m.vertices[10].y - c.y;  // angle 90 degrees
        EXPECT_NEAR(ry, kJointRadius, 1e-6);
        // An NDC unit spans w / 2 pixels across but h / 2 down, so the horizontal radius shrinks
        // by h / w. At 1280 x 720: 0.03472 * 0.5625 * 640 = 12.5 px, the same as 0.03472 * 360.
        EXPECT_NEAR(rx, ry * h / w, 1e-6) << vp.windowWidth << "x" << vp.windowHeight;
        // Every rim vertex sits on the same circle in pixels.
        for (std::size_t k = 1; k < m.vertices.size(); ++k) {
            const double dx = (m.vertices[k].x - c.x) * w / 2.0;
            const double dy = (m.vertices[k].y - c.y) * h / 2.0;
            EXPECT_NEAR(std::hypot(dx, dy), kJointRadius * h / 2.0, 1e-3) << "rim vertex " << k;
        }
    }
}

TEST(DiscMesh, PixelRadiiAtDefaults) {
    struct Case {
        const char* what;
        float radius;
        double pixels;
    };
    const Case cases[] = {
        {"joint", kJointRadius, 12.5}, {"start/end", kStartEndRadius, 9.375}, {"player", kPlayerRadius, 6.25}};
    for (const Case& c : cases) {
        const MeshData m = discMeshData(360, 360, c.radius, kWhite, kDefault);
        // Start values outside the NDC range of -1 to 1, so the first vertex replaces all four.
        float minX = 2, maxX = -2, minY = 2, maxY = -2;
        for (const Vertex& v : m.vertices) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        // Half the window width turns the NDC extent into a diameter in pixels, and halving again
        // gives the radius, hence the 4. Steps of 10 degrees hit 0, 90, 180 and 270, so the
        // extents reach the full radius.
        EXPECT_NEAR((maxX - minX) * 1280.0 / 4.0, c.pixels, 1e-3) << c.what;
        EXPECT_NEAR((maxY - minY) * 720.0 / 4.0, c.pixels, 1e-3) << c.what;
    }
}

// The literal form of the joint mesh: one disc per node in node order, as the
// immediate draws would produce them, concatenated.
MeshData jointDiscsOneByOne(const Graph& g, bool liveOnly, float radius, const ColorRGBA& c, const Viewport& vp) {
    MeshData out;
    for (int i = 0; i < g.getNodeCount(); ++i) {
        if (liveOnly && !g.node(i).isAlive()) continue;
        const MeshData d = discMeshData(g.node(i).getX(), g.node(i).getY(), radius, c, vp);
        // Taken before the insert, so it is the position of this disc's centre. For the second
        // disc it is 38, and its first triangle becomes (38, 39, 40).
        const auto base = static_cast<uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), d.vertices.begin(), d.vertices.end());
        for (uint32_t k : d.indices)
            out.indices.push_back(base + k);
    }
    return out;
}

TEST(JointDiscsMesh, EqualsOneDiscPerNodeConcatenated) {
    struct Case {
        int graphType, side, gridSize;
        bool nonGrid;
    };
    const Case cases[] = {{0, 13, 50, false}, {1, 13, 50, true},  {2, 13, 50, true},
                          {0, 71, 10, true},  {0, 32, 20, false}, {0, 33, 20, true}};
    for (const Case& c : cases) {
        const auto g = createGridGraph(c.graphType, c.side, c.side, c.nonGrid, c.gridSize, 99u);
        // Kills nodes 0, 3, 6 and so on, which is n / 3 rounded up: (169 + 2) / 3 = 57 of 169
        // nodes, leaving 112 discs when liveOnly is set.
        for (int i = 0; i < g->getNodeCount(); i += 3)
            g->node(i).setAlive(false);
        const float radius = static_cast<float>(c.gridSize) * 0.5f / 720.0f;
        for (bool liveOnly : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << c.graphType << " side " << c.side << " liveOnly " << liveOnly);
            const MeshData literal = jointDiscsOneByOne(*g, liveOnly, radius, kTeal, kDefault);
            const int discs = liveOnly ? g->getNodeCount() - (g->getNodeCount() + 2) / 3 : g->getNodeCount();
            ASSERT_EQ(literal.vertices.size(), static_cast<std::size_t>(discs) * kDiscVertexCount);

            expectSameMesh(jointDiscsMeshData(*g, liveOnly, radius, kTeal, kDefault), literal);
        }
    }
}

TEST(JointDiscsMesh, NoNodesNoDiscs) {
    Graph g(3, 3);
    for (int i = 0; i < 9; ++i)
        g.addNode(i, 10 * i, 10);
    for (int i = 0; i < 9; ++i)
        g.node(i).setAlive(false);
    EXPECT_TRUE(jointDiscsMeshData(g, true, kJointRadius, kWhite, kDefault).vertices.empty());
    // Without liveOnly the dead nodes get their discs too.
    EXPECT_EQ(jointDiscsMeshData(g, false, kJointRadius, kWhite, kDefault).indices.size(), 9u * 108u);
    EXPECT_TRUE(jointDiscsMeshData(Graph(0, 0), false, kJointRadius, kWhite, kDefault).vertices.empty());
}

// ------------------------------------------------------------------ paths

TEST(PathMesh, OnePointPerVertexAndConsecutivePairs) {
    // n points give 2(n - 1) indices, and none for zero or one point. The closed path keeps its
    // repeated last point as a vertex of its own, ending in 3, 4 rather than 3, 0.
    struct Case {
        std::vector<Point> points;
        std::vector<uint32_t> indices;
    };
    const Case cases[] = {
        {{}, {}},
        {{{0, 0}}, {}},
        {{{0, 0}, {50, 0}, {50, 50}}, {0, 1, 1, 2}},
        {{{50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}}, {0, 1, 1, 2, 2, 3, 3, 4}},
    };
    for (const Case& c : cases) {
        const MeshData m = pathMeshData(c.points, kTeal, kDefault);
        EXPECT_EQ(m.indices, c.indices) << c.points.size() << " points";
        ASSERT_EQ(m.vertices.size(), c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const NdcPoint p = mazeToNdc(kDefault, c.points[k].x, c.points[k].y);
            EXPECT_EQ(m.vertices[k].x, p.x);
            EXPECT_EQ(m.vertices[k].y, p.y);
        }
        expectColor(m, kTeal);
    }
}

}  // namespace
