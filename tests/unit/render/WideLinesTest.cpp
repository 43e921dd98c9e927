// Wide lines as quads and the maze's GPU layout, on the CPU: widths, corner
// placement, which corridors are laid out once, and the visibility bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "automaton/CellularAutomata.h"
#include "graph/GridBuilders.h"
#include "render/MazeGeometry.h"
#include "render/WideLines.h"

namespace {

const Viewport kDefault{1280, 720};

// NDC back to maze-area pixels (exact enough for half pixels at these sizes).
std::pair<double, double> toPixels(const NdcPoint& p) {
    return {(p.x + 1.0) * 640.0 - 560.0, (1.0 - p.y) * 360.0};
}

TEST(WideLines, WidthRoundsHalfAwayFromZeroAndNeverBelowOne) {
    const std::pair<float, int> cases[] = {
        {1.0f, 1},  {0.5f, 1},   {0.0f, 1},    {-4.0f, 1},   {1.49f, 1}, {1.5f, 2},
        {1.65f, 2}, {3.0f, 3},   {8.25f, 8},   {16.5f, 17},  {25.0f, 25}, {50.0f, 50},
        {std::numeric_limits<float>::quiet_NaN(), 1}, {std::numeric_limits<float>::infinity(), 65536}, {1e12f, 65536}};
    for (const auto& [width, pixels] : cases) EXPECT_EQ(wideLinePixels(width), pixels) << width;
}

TEST(WideLines, QuadGrowsAlongTheMinorAxis) {
    struct Case {
        const char* what;
        Point a, b;
        int width;
        double corners[4][2];  // maze pixels: a - o, a + o, b + o, b - o
    };
    const Case cases[] = {
        {"horizontal", {100, 100}, {150, 100}, 25, {{100, 87.5}, {100, 112.5}, {150, 112.5}, {150, 87.5}}},
        {"vertical", {400, 500}, {400, 550}, 25, {{387.5, 500}, {412.5, 500}, {412.5, 550}, {387.5, 550}}},
        {"x-major slope", {0, 0}, {30, 10}, 8, {{0, -4}, {0, 4}, {30, 14}, {30, 6}}},
        {"y-major slope", {0, 0}, {-10, 30}, 3, {{-1.5, 0}, {1.5, 0}, {-8.5, 30}, {-11.5, 30}}},
    };
    for (const Case& c : cases) {
        const auto quad = wideSegmentQuad(kDefault, c.a, c.b, c.width);
        for (int k = 0; k < 4; ++k) {
            const auto [x, y] = toPixels(quad[static_cast<std::size_t>(k)]);
            EXPECT_NEAR(x, c.corners[k][0], 1e-3) << c.what << " corner " << k;
            EXPECT_NEAR(y, c.corners[k][1], 1e-3) << c.what << " corner " << k;
        }
    }
}

TEST(WideLines, FortyFiveDegreesTakesOneAxisAndKeepsTheWidth) {
    for (const Point b : {Point{150, 150}, Point{50, 150}, Point{150, 50}, Point{50, 50}}) {
        const auto quad = wideSegmentQuad(kDefault, {100, 100}, b, 9);
        const auto [x0, y0] = toPixels(quad[0]);
        const auto [x1, y1] = toPixels(quad[1]);
        // The offset is 4.5 pixels along exactly one axis.
        const double dx = std::fabs(x1 - x0), dy = std::fabs(y1 - y0);
        EXPECT_NEAR(std::max(dx, dy), 9.0, 1e-3);
        EXPECT_NEAR(std::min(dx, dy), 0.0, 1e-3);
    }
}

TEST(WideLines, PathQuadsOnePerMovingSegment) {
    const ColorRGBA c{0.0f, 0.1f, 0.7f, 1.0f};
    const MeshData none = pathQuadsMeshData({}, 8.25f, c, kDefault);
    EXPECT_TRUE(none.vertices.empty() && none.indices.empty());
    const MeshData one = pathQuadsMeshData({{5, 5}}, 8.25f, c, kDefault);
    EXPECT_TRUE(one.vertices.empty() && one.indices.empty());
    // A repeated point (the player relocated onto itself) adds no quad.
    const MeshData m = pathQuadsMeshData({{0, 0}, {50, 0}, {50, 0}, {50, 50}}, 8.25f, c, kDefault);
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    for (const Vertex& v : m.vertices) EXPECT_TRUE(v.r == c.r && v.g == c.g && v.b == c.b);
    // 8.25 rounds to 8: the first quad spans y -4 .. 4.
    EXPECT_NEAR(toPixels({m.vertices[0].x, m.vertices[0].y}).second, -4.0, 1e-3);
    EXPECT_NEAR(toPixels({m.vertices[1].x, m.vertices[1].y}).second, 4.0, 1e-3);
}

// ------------------------------------------------------------- maze layout

TEST(MazeGeometry, EachCorridorOnceWhicheverListsNameIt) {
    Graph g(1, 6);
    for (int i = 0; i < 6; ++i) g.addNode(i, 50 * (i + 1), 50);
    g.addEdge(0, 1);              // both lists
    g.neighbors(2).pushBack(3);   // only the smaller end names it
    g.neighbors(5).pushBack(4);   // only the larger end names it
    g.neighbors(4).pushBack(4);   // a self-link draws nothing
    MazeGeometry geo;
    geo.build(g, 25, kDefault);
    EXPECT_EQ(geo.nodeCount(), 6);
    EXPECT_EQ(geo.corridorCount(), 3);
    EXPECT_EQ(geo.corridorCorners().size(), 12u);
    EXPECT_EQ(geo.nodeCentres().size(), 6u);
    EXPECT_EQ(geo.corridorBitBase(), 32u);
    ASSERT_TRUE(geo.updateVisibility(g));
    EXPECT_EQ(geo.visibilityWords(), (std::vector<uint32_t>{0x3f, 0x7}));
}

TEST(MazeGeometry, BitsFollowLiveNodesAndListedCorridors) {
    auto g = createOrthogonalGridGraph(4, 4, false, 50, 1u);
    MazeGeometry geo;
    geo.build(*g, 25, kDefault);
    ASSERT_EQ(geo.corridorCount(), 24);
    // Node 5 dies but stays named in its neighbours' lists; the entry 0-1 is
    // dropped from one list only; 14-15 from both.
    g->node(5).setAlive(false);
    g->neighbors(0).erase(1);
    g->neighbors(14).erase(15);
    g->neighbors(15).erase(14);
    ASSERT_TRUE(geo.updateVisibility(*g));
    const auto& w = geo.visibilityWords();
    const auto bit = [&](uint32_t b) { return (w[b >> 5] >> (b & 31)) & 1u; };
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(bit(i), i == 5 ? 0u : 1u) << "node " << i;
    int shown = 0;
    for (uint32_t c = 0; c < 24; ++c) shown += static_cast<int>(bit(geo.corridorBitBase() + c));
    // 24 corridors, 4 of them at node 5, and 14-15 gone; 0-1 stays (1 names 0).
    EXPECT_EQ(shown, 24 - 4 - 1);
}

TEST(MazeGeometry, UnknownCorridorOrNodeCountAsksForANewLayout) {
    auto g = createOrthogonalGridGraph(3, 3, false, 50, 1u);
    MazeGeometry geo;
    geo.build(*g, 25, kDefault);
    auto extra = g->clone();
    extra->addEdge(0, 8);
    EXPECT_FALSE(geo.updateVisibility(*extra));
    const auto bigger = createOrthogonalGridGraph(4, 4, false, 50, 1u);
    EXPECT_FALSE(geo.updateVisibility(*bigger));
    EXPECT_FALSE(geo.updateVisibilityFromCells(*bigger));
    EXPECT_TRUE(geo.updateVisibility(*g));
}

// The alive flags alone give the bits the neighbour lists give, on every
// generation of automata on each layout.
TEST(MazeGeometry, GenerationBitsFromCellsEqualThoseFromLists) {
    for (int type = 0; type < 3; ++type) {
        auto base = createGridGraph(type, 40, 40, type == 1, 10, 3u);
        CellularAutomata automaton("B3/S1234", base, nullptr, -1, 17u);
        MazeGeometry fromCells;
        fromCells.build(*base, 5, kDefault);
        MazeGeometry fromLists = fromCells;
        for (int generation = 0; generation < 20; ++generation) {
            const Graph& state = *automaton.getGraph();
            ASSERT_TRUE(fromCells.updateVisibilityFromCells(state));
            ASSERT_TRUE(fromLists.updateVisibility(state));
            ASSERT_EQ(fromCells.visibilityWords(), fromLists.visibilityWords()) << type << " " << generation;
            automaton.evolve();
        }
    }
}

// One bit per node and per base corridor: a generation on the largest maze
// (Grid Size 10 on a 2160-px maze area, diagonal grid) sends under 64 KB.
TEST(MazeGeometry, GenerationUploadStaysSmallAtTheLargestMaze) {
    const Viewport fullScreen{3840, 2160};
    for (int type = 0; type < 3; ++type) {
        auto base = createGridGraph(type, 215, 215, true, 10, 5u);
        MazeGeometry geo;
        geo.build(*base, 5, fullScreen);
        EXPECT_LE(geo.visibilityWords().size() * sizeof(uint32_t), 64u * 1024u) << type;
    }
}

}  // namespace
