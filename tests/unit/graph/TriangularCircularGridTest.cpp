// The triangular and circular grids: node counts, degrees, corridor lengths,
// positions inside the area and symmetric lists over a table of sizes; and
// the shapes cut out of every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graph/GridBuilders.h"
#include "graph/GridShapes.h"
#include "unit/generators/MazeChecks.h"

namespace {

constexpr int kTriangular = 3;
constexpr int kCircular = 4;

double distance(const Graph& g, int a, int b) {
    return std::hypot(g.node(a).getX() - g.node(b).getX(), g.node(a).getY() - g.node(b).getY());
}

// Symmetric, no duplicates, no self-edges, every slot filled.
std::string listProblem(const Graph& g) {
    for (int i = 0; i < g.getNodeCount(); ++i) {
        if (!g.hasNode(i)) return "empty slot " + std::to_string(i);
        const NeighborList& l = g.neighbors(i);
        for (int a = 0; a < l.size(); ++a) {
            if (l[a] == i) return "self-edge at " + std::to_string(i);
            if (!g.hasEdge(l[a], i)) return "one-way " + std::to_string(i) + "-" + std::to_string(l[a]);
            for (int b = a + 1; b < l.size(); ++b)
                if (l[a] == l[b]) return "duplicate at " + std::to_string(i);
        }
    }
    return {};
}

struct Size {
    int side;
    int gridSize;
};
// The smallest grids, the default window (720 px, Grid Size 50), Grid Size 10
// at 720 px and the full-screen 2160 px, and an odd Grid Size.
const Size kSizes[] = {{1, 50}, {2, 50}, {3, 50}, {4, 30}, {13, 50}, {71, 10}, {215, 10}, {22, 31}};

TEST(TriangularCircularGrids, StructureOverSizes) {
    for (const int type : {kTriangular, kCircular}) {
        for (const Size& s : kSizes) {
            for (const bool jitter : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " side " << s.side << " g " << s.gridSize
                                                << (jitter ? " jittered" : ""));
                const int g = s.gridSize;
                auto graph = createGridGraph(type, s.side, s.side, jitter, g, 17u);
                const int n = graph->getNodeCount();
                ASSERT_GE(n, 1);
                EXPECT_EQ(listProblem(*graph), "");
                EXPECT_TRUE(mazecheck::isConnected(*graph));
                for (int i = 0; i < n; ++i) {
                    const Node& node = graph->node(i);
                    if (!jitter) {
                        // Inside the square the orthogonal grid of that side spans.
                        EXPECT_GE(node.getX(), g);
                        EXPECT_LE(node.getX(), g * s.side);
                        EXPECT_GE(node.getY(), g);
                        EXPECT_LE(node.getY(), g * s.side);
                    } else {
                        // Jitter stays inside the cell, which stays in the maze area.
                        EXPECT_GE(node.getX(), g / 2);
                        EXPECT_LE(node.getX(), g * s.side + g / 2);
                        EXPECT_GE(node.getY(), g / 2);
                        EXPECT_LE(node.getY(), g * s.side + g / 2);
                    }
                    // Corridors at most 2 Grid Size long (a pixel for rounding).
                    if (!jitter) {
                        for (const int m : graph->neighbors(i))
                            EXPECT_LE(distance(*graph, i, m), 2.0 * g + 1.5) << i << "-" << m;
                    }
                    if (type == kTriangular) {
                        EXPECT_LE(graph->neighbors(i).size(), 3) << i;
                    }
                }
            }
        }
    }
}

TEST(TriangularCircularGrids, TriangularCountsAndNeighbours) {
    // Grid Size 50, side 13: 14 triangles across (g sqrt 3 / 2 apart), 8 rows.
    auto g = createTriangularGridGraph(13, 13, false, 50);
    ASSERT_EQ(g->getRows(), 14);
    ASSERT_EQ(g->getCols(), 8);
    ASSERT_EQ(g->getNodeCount(), 112);
    // Edges: 13 across in each of the 8 rows, and between rows one per up
    // triangle above a down one: 7 row gaps x 7 columns.
    EXPECT_EQ(g->edgeCount(), 8 * 13 + 7 * 7);
    // Node (i, j) = slot i * 8 + j points down when i + j is even: a down
    // triangle's neighbours are left, above, right; an up one's left, below, right.
    const auto list = [&](int k) { return std::vector<int>(g->neighbors(k).begin(), g->neighbors(k).end()); };
    EXPECT_EQ(list(2 * 8 + 2), (std::vector<int>{1 * 8 + 2, 2 * 8 + 1, 3 * 8 + 2}));
    EXPECT_EQ(list(2 * 8 + 3), (std::vector<int>{1 * 8 + 3, 2 * 8 + 4, 3 * 8 + 3}));
    // Neighbouring centres are Grid Size apart (to a pixel's rounding).
    for (int i = 0; i < g->getNodeCount(); ++i)
        for (const int m : g->neighbors(i))
            EXPECT_NEAR(distance(*g, i, m), 50.0, 1.5);
    // The down triangle sits g / 2 above its up neighbours in the row.
    EXPECT_EQ(g->node(3 * 8 + 2).getY() - g->node(2 * 8 + 2).getY(), 25);
}

TEST(TriangularCircularGrids, CircularRingsDoubleAndJoinInwardAndOutward) {
    // Side 13: rings 1..6 of 6, 12, 12, 24, 24, 24 cells around the centre.
    auto g = createCircularGridGraph(13, 13, false, 50);
    const int first[] = {0, 1, 7, 19, 31, 55, 79, 103};
    ASSERT_EQ(g->getNodeCount(), 103);
    ASSERT_EQ(g->getRows(), 7);
    ASSERT_EQ(g->getCols(), 1);
    EXPECT_EQ(g->neighbors(0).size(), 6);
    const double cx = 50 + 50 * 6;
    for (int ring = 1; ring <= 6; ++ring) {
        const int count = first[ring + 1] - first[ring];
        for (int k = first[ring]; k < first[ring + 1]; ++k) {
            SCOPED_TRACE(testing::Message() << "ring " << ring << " node " << k);
            EXPECT_EQ(g->cellRow(k), ring);
            EXPECT_NEAR(std::hypot(g->node(k).getX() - cx, g->node(k).getY() - cx), 50.0 * ring, 1.0);
            // Cells between about 1 and 2 Grid Size wide along the ring.
            const double width = 2.0 * 3.14159265358979 * ring / count;
            EXPECT_GE(width, 1.0);
            EXPECT_LE(width, 2.0);
            int along = 0, inward = 0, outward = 0;
            for (const int m : g->neighbors(k)) {
                const int r = g->cellRow(m);
                ++(r == ring ? along : r < ring ? inward : outward);
                EXPECT_EQ(std::abs(r - ring) <= 1, true);
            }
            EXPECT_EQ(along, 2);
            EXPECT_EQ(inward, 1);
            const int nextCount = ring < 6 ? first[ring + 2] - first[ring + 1] : 0;
            EXPECT_EQ(outward, nextCount == 0 ? 0 : nextCount / count);
        }
    }
    // Numbered clockwise from twelve o'clock: node 1 just right of the top.
    EXPECT_GT(g->node(1).getX(), cx);
    EXPECT_LT(g->node(1).getY(), cx);
}

TEST(TriangularCircularGrids, SameSeedSameGridAndJitterBounded) {
    for (const int type : {kTriangular, kCircular}) {
        auto a = createGridGraph(type, 30, 30, true, 20, 5u);
        auto b = createGridGraph(type, 30, 30, true, 20, 5u);
        auto plain = createGridGraph(type, 30, 30, false, 20, 5u);
        int moved = 0;
        for (int i = 0; i < a->getNodeCount(); ++i) {
            EXPECT_EQ(a->node(i).getX(), b->node(i).getX());
            EXPECT_EQ(a->node(i).getY(), b->node(i).getY());
            const double d =
                std::hypot(a->node(i).getX() - plain->node(i).getX(), a->node(i).getY() - plain->node(i).getY());
            // Never outside the disc of radius g / 2 every cell holds.
            EXPECT_LT(d, 10.0) << i;
            moved += d > 0;
        }
        EXPECT_GT(moved, a->getNodeCount() / 2);
    }
}

// ---- shapes ----

TEST(GridShapes, KeptNodesInsideShapeAndConnected) {
    for (int layout = 0; layout < 5; ++layout) {
        for (int shape = 1; shape < kShapeCount; ++shape) {
            for (const int side : {3, 13, 40}) {
                SCOPED_TRACE(testing::Message() << "layout " << layout << " shape " << shape << " side " << side);
                auto grid = createGridGraph(layout, side, side, true, 20, 3u);
                const ShapeFrame frame = shapeFrame(side, side, 20);
                const ShapedGraph shaped = keepLargestPart(*grid, selectNodes(*grid, shape, frame));
                const Graph& g = *shaped.graph;
                EXPECT_EQ(listProblem(g), "");
                EXPECT_TRUE(mazecheck::isConnected(g));
                EXPECT_EQ(g.getNodeCount() + shaped.leftOut, grid->getNodeCount());
                ASSERT_EQ(shaped.keptNodes.size(), static_cast<std::size_t>(g.getNodeCount()));
                for (int k = 0; k < g.getNodeCount(); ++k) {
                    const int old = shaped.keptNodes[static_cast<std::size_t>(k)];
                    EXPECT_TRUE(insideShape(shape, frame, g.node(k).getX(), g.node(k).getY())) << k;
                    // Same position and cell, numbered in the grid's order.
                    EXPECT_EQ(g.node(k).getX(), grid->node(old).getX());
                    EXPECT_EQ(g.cellOf(k), grid->cellOf(old));
                    if (k > 0) {
                        EXPECT_GT(old, shaped.keptNodes[static_cast<std::size_t>(k - 1)]);
                    }
                    for (const int m : g.neighbors(k))
                        EXPECT_TRUE(grid->hasEdge(old, shaped.keptNodes[static_cast<std::size_t>(m)]));
                }
                // The circular grid lies inside the circle whole.
                if (side >= 13 && !(layout == 4 && shape == ShapeCircle)) {
                    EXPECT_GT(shaped.leftOut, 0);
                    EXPECT_GT(g.getNodeCount(), grid->getNodeCount() / 5);
                }
            }
        }
    }
}

TEST(GridShapes, ShapeGeometry) {
    const ShapeFrame f{100, 100, 50};
    struct Case {
        int shape;
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {ShapeSquare, 0, 0, true},      {ShapeCircle, 100, 100, true},  {ShapeCircle, 149, 100, true},
        {ShapeCircle, 140, 140, false}, {ShapeHexagon, 149, 100, true}, {ShapeHexagon, 100, 145, false},
        {ShapeHexagon, 100, 142, true}, {ShapeTriangle, 100, 58, true}, {ShapeTriangle, 60, 60, false},
        {ShapeTriangle, 55, 142, true}, {ShapeRing, 100, 100, false},   {ShapeRing, 140, 100, true},
        {ShapeRing, 120, 100, false},   {ShapeHeart, 100, 145, true},   {ShapeHeart, 100, 52, false},
        {ShapeHeart, 75, 65, true},     {ShapeHeart, 145, 140, false},  {99, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insideShape(c.shape, f, c.x, c.y), c.inside) << c.shape << " at " << c.x << "," << c.y;
}

TEST(GridShapes, LargestPartWinsAndSquareKeepsAll) {
    // A 1 x 7 row cut into parts {0,1} {3,4,5} {7}: the middle one stays.
    auto g = createOrthogonalGridGraph(1, 8, false, 10);
    const ShapedGraph s = keepLargestPart(*g, {1, 1, 0, 1, 1, 1, 0, 1});
    EXPECT_EQ(s.keptNodes, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(s.leftOut, 5);
    EXPECT_EQ(s.graph->node(0).getY(), 40);
    // Equal parts: the one with the earlier node.
    EXPECT_EQ(keepLargestPart(*g, {1, 1, 0, 1, 1, 0, 0, 0}).keptNodes, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(keepLargestPart(*g, std::vector<uint8_t>(8, 0)).graph->getNodeCount(), 0);

    // The square selects every node of every layout.
    for (int layout = 0; layout < 5; ++layout) {
        auto grid = createGridGraph(layout, 13, 13, true, 50, 9u);
        const auto keep = selectNodes(*grid, ShapeSquare, shapeFrame(13, 13, 50));
        EXPECT_EQ(std::count(keep.begin(), keep.end(), 1), grid->getNodeCount());
    }
}

TEST(GridShapes, MaskTakesOutNodesUnderDarkPixels) {
    // A 2 x 2 picture over a 140-px area: the dark top-right quarter takes out
    // the nodes with x >= 70 and y < 70 of a 13 x 13 grid at Grid Size 10.
    MaskPicture mask{2, 2, {0, 1, 0, 0}};
    auto grid = createOrthogonalGridGraph(13, 13, false, 10);
    const auto keep = selectNodes(*grid, ShapeSquare, shapeFrame(13, 13, 10), &mask, 140);
    for (int k = 0; k < grid->getNodeCount(); ++k) {
        const bool dark = grid->node(k).getX() >= 70 && grid->node(k).getY() < 70;
        EXPECT_EQ(keep[static_cast<std::size_t>(k)], dark ? 0 : 1) << k;
    }
    // A picture of the wrong size is ignored rather than read out of bounds.
    MaskPicture broken{4, 4, {1}};
    const auto all = selectNodes(*grid, ShapeSquare, shapeFrame(13, 13, 10), &broken, 140);
    EXPECT_EQ(std::count(all.begin(), all.end(), 1), 169);
}

}  // namespace
