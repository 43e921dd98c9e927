#include <gtest/gtest.h>

#include <vector>

#include "graph/Graph.h"
#include "graph/GridBuilders.h"
#include "graph/GridShapes.h"
#include "maze/Catalogue.h"
#include "render/MeshData.h"
#include "render/TerrainTint.h"

namespace {

const Viewport kDefault{1280, 720};

float brightness(const ColorRGBA& c) { return c.r + c.g + c.b; }

// Node i's square is quad i, its corners in fan order around the node, cut to
// the maze area; a slot without a node or a weight is hidden by weight 0.
TEST(TerrainTint, OneSquarePerSlotCutToTheMazeArea) {
    Graph g(2, 2);
    g.addNode(0, 20, 30);
    g.addNode(1, 5, 716);  // its square reaches over two edges of the maze area
    g.addNode(3, 400, 400);
    const std::vector<uint8_t> weights{4, 9, 2};  // slot 3 has none
    const std::vector<TintVertex> v = terrainTintVertices(g, weights, 10.0f, kDefault);
    ASSERT_EQ(v.size(), 16u);
    auto expectCorner = [&](std::size_t k, int px, int py) {
        const NdcPoint p = mazeToNdc(kDefault, px, py);
        EXPECT_FLOAT_EQ(v[k].x, p.x) << k;
        EXPECT_FLOAT_EQ(v[k].y, p.y) << k;
    };
    expectCorner(0, 15, 25);
    expectCorner(1, 15, 35);
    expectCorner(2, 25, 35);
    expectCorner(3, 25, 25);
    expectCorner(4, 0, 711);
    expectCorner(6, 10, 720);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(v[k].weight, 4.0f);
        EXPECT_EQ(v[4 + k].weight, 9.0f);
        EXPECT_EQ(v[8 + k].weight, 0.0f) << "slot 2 holds no node";
        EXPECT_EQ(v[12 + k].weight, 0.0f) << "slot 3 has no weight";
    }
}

// A jittered hexagonal grid: the squares tile its rows and columns without a
// crack (odd rows half a spacing along), and every node lies in its own square.
TEST(TerrainTint, JitteredGridIsTiledWithoutCracks) {
    constexpr int kSide = 12;
    constexpr int kGrid = 20;
    auto g = createHexagonalGridGraph(kSide, kSide, true, kGrid, 7u);
    const std::vector<uint8_t> weights(kSide * kSide, 5);
    const std::vector<TintVertex> v = terrainTintVertices(*g, weights, static_cast<float>(kGrid), kDefault);
    const float dx = 2.0f * kGrid / 1280.0f;
    const float dy = 2.0f * kGrid / 720.0f;
    int moved = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        const TintVertex* q = v.data() + 4 * i;
        const NdcPoint node = mazeToNdc(kDefault, g->node(i).getX(), g->node(i).getY());
        EXPECT_TRUE(node.x >= q[0].x && node.x <= q[2].x && node.y <= q[0].y && node.y >= q[2].y) << i;
        moved += node.x != (q[0].x + q[2].x) / 2 || node.y != (q[0].y + q[2].y) / 2;
        EXPECT_NEAR(q[2].x - q[0].x, dx, 1e-5f);
        EXPECT_NEAR(q[0].y - q[2].y, dy, 1e-5f);
        const int r = i / kSide;
        const int c = i % kSide;
        if (c + 1 < kSide) {
            EXPECT_NEAR(q[2].y, v[4 * (i + 1)].y, 1e-5f) << "row " << r << " col " << c;
        }
        if (r + 1 < kSide) {
            EXPECT_NEAR(q[2].x, v[4 * (i + kSide)].x, 1e-5f) << "row " << r;
            // The next row starts half a spacing along (odd rows) or back (even).
            const float along = (r % 2 == 0 ? -1.0f : 1.0f) * dy / 2;
            EXPECT_NEAR(v[4 * (i + kSide)].y - q[0].y, along, 1e-5f) << "row " << r;
        }
    }
    EXPECT_GT(moved, kSide * kSide / 2) << "the jitter moved most nodes off their square's centre";
}

// On the triangular and circular grids, and on an orthogonal grid cut to a
// heart (nodes numbered again, each keeping its cell): every node lies in its
// own square of one spacing, and the cut grid's squares are the whole grid's.
TEST(TerrainTint, EveryLayoutAndShapeHasItsNodesInTheirSquares) {
    constexpr int kSide = 15;
    constexpr int kGrid = 20;
    for (int layout = 0; layout < 5; ++layout) {
        for (const int shape : {static_cast<int>(ShapeSquare), static_cast<int>(ShapeHeart)}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " shape " << shape);
            const auto whole = createGridGraph(layout, kSide, kSide, true, kGrid, 11u);
            const std::vector<int32_t> kept =
                largestPart(*whole, selectNodes(*whole, shape, shapeFrame(kSide, kSide, kGrid)));
            auto g = whole->clone();
            cutToNodes(*g, kept);
            const std::vector<uint8_t> weights(static_cast<std::size_t>(whole->getNodeCount()), 3);
            const std::vector<TintVertex> v = terrainTintVertices(*g, weights, static_cast<float>(kGrid), kDefault);
            const std::vector<TintVertex> all =
                terrainTintVertices(*whole, weights, static_cast<float>(kGrid), kDefault);
            ASSERT_EQ(v.size(), 4u * static_cast<std::size_t>(g->getNodeCount()));
            for (int i = 0; i < g->getNodeCount(); ++i) {
                const TintVertex* q = v.data() + 4 * i;
                const NdcPoint node = mazeToNdc(kDefault, g->node(i).getX(), g->node(i).getY());
                EXPECT_TRUE(node.x >= q[0].x && node.x <= q[2].x && node.y <= q[0].y && node.y >= q[2].y) << i;
                EXPECT_EQ(q[0].weight, 3.0f);
                if (layout == Orthogonal) {
                    const TintVertex* w = all.data() + 4 * kept[static_cast<std::size_t>(i)];
                    EXPECT_FLOAT_EQ(q[0].x, w[0].x) << i;
                    EXPECT_FLOAT_EQ(q[2].y, w[2].y) << i;
                }
            }
        }
    }
}

// On the dark and the light background alike: every channel falls from
// weight 1 to weight 9 (darker ground costs more), weights outside 1..9 take
// the nearest end, and white corridors stay far brighter than any ground on
// the dark style while the light style's ground stays light.
TEST(TerrainTint, DarkerGroundCostsMoreOnBothStyles) {
    const ColorRGBA dark{29 / 255.0f, 29 / 255.0f, 29 / 255.0f, 1.0f};
    const ColorRGBA light{240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1.0f};
    for (const ColorRGBA& background : {dark, light}) {
        const TintColours colours = terrainTintColours(background);
        for (int w = 1; w < 9; ++w) {
            const ColorRGBA a = terrainGround(colours, w);
            const ColorRGBA b = terrainGround(colours, w + 1);
            EXPECT_GT(a.r, b.r) << w;
            EXPECT_GT(a.g, b.g) << w;
            EXPECT_GT(a.b, b.b) << w;
        }
        EXPECT_EQ(terrainGround(colours, 0), terrainGround(colours, 1));
        EXPECT_EQ(terrainGround(colours, 12), terrainGround(colours, 9));
        // The step between two weights can be seen: at least 3 levels in 255.
        EXPECT_GT(brightness(terrainGround(colours, 1)) - brightness(terrainGround(colours, 9)), 8 * 3 * 3 / 255.0f);
        // Within reach of the background, so the maze stays the figure.
        EXPECT_LT(brightness(terrainGround(colours, 1)) - brightness(background), 1.0f);
        EXPECT_LT(brightness(background) - brightness(terrainGround(colours, 9)), 1.0f);
    }
    EXPECT_LT(brightness(terrainGround(terrainTintColours(dark), 1)), 1.5f) << "white corridors stand out";
    EXPECT_GT(brightness(terrainGround(terrainTintColours(light), 9)), 1.5f);
}

}  // namespace
