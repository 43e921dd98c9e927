/*
 * Checks the CPU-side meshes drawn over a maze to show a search: the square size, the tint that
 * darkens with each step, and the quads for explored nodes and their corridors. A small fixed
 * graph feeds the mesh tests, which compare vertex and index counts, corners in normalised device
 * coordinates and colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graph/Graph.h"
#include "render/StepOverlay.h"
#include "render/WideLines.h"

namespace {

const Viewport kDefault{1280, 720};
const ColorRGBA kOrange{1.0f, 0.5f, 0.0f, 1.0f};

// 0 - 1 - 2 in a row, 50 px apart, and 3 below 0 joined to 0 and 1 (a loop).
Graph smallGraph() {
    // Six slots for four nodes, so the indices 7 and 9 used below lie outside the graph.
    Graph g(2, 3);
    g.addNode(0, 50, 50);
    g.addNode(1, 100, 50);
    g.addNode(2, 150, 50);
    g.addNode(3, 50, 100);
    g.addEdge(0, 1);
    g.addEdge(1, 2);
    g.addEdge(0, 3);
    g.addEdge(1, 3);
    return g;
}

TEST(StepOverlay, SquaresStayInsideTheJointDiscAtEveryGridSize) {
    for (int gridSize = 10; gridSize <= 100; ++gridSize) {
        const float lineWidth = static_cast<float>(gridSize) * 0.5f;
        const int w = overlayWidthPixels(lineWidth);
        EXPECT_GE(w, 1);
        // A square fits in a disc when its diagonal, side times root 2, is at most the diameter.
        // At grid size 10 the line is 5 px wide, so the side may be 3 (4.24) but not 4 (5.66).
        EXPECT_LE(static_cast<double>(w) * std::sqrt(2.0), static_cast<double>(wideLinePixels(lineWidth)))
            << "grid size " << gridSize;
    }
}

TEST(StepOverlay, TintDarkensFromTheBaseColourToTheLastStep) {
    EXPECT_EQ(exploredTint(kOrange, 0, 10), kOrange);
    const ColorRGBA last = exploredTint(kOrange, 9, 10);
    // Step 9 is the last of 10 and scales each colour channel by 0.45: 0.5 green becomes 0.225.
    EXPECT_FLOAT_EQ(last.r, 0.45f);
    EXPECT_FLOAT_EQ(last.g, 0.225f);
    EXPECT_FLOAT_EQ(last.b, 0.0f);
    EXPECT_GT(exploredTint(kOrange, 4, 10).r, exploredTint(kOrange, 5, 10).r);
    EXPECT_EQ(exploredTint(kOrange, 0, 1), kOrange) << "a single step takes the base colour";
    EXPECT_EQ(exploredTint(kOrange, 99, 10), last) << "steps past the end clamp";
}

TEST(StepOverlay, ExploredMeshGrowsNodeByNodeWithCorridorsToEarlierNodes) {
    const Graph g = smallGraph();
    // Node 3 is reached last: its square and the corridors to 0 and 1; the bad
    // index and the repeat add nothing.
    const ExploredMesh m = exploredMeshData(g, {0, 1, 7, 2, 1, 3}, kOrange, 15, kDefault);
    // One end per list entry, skipped ones included, so entry k closes the indices of steps 0 to
    // k. Each quad takes 6: node 1 adds a square and a corridor (6 to 18), 7 adds nothing, node 3
    // adds three quads (30 to 48).
    const std::vector<uint32_t> ends = {6, 18, 18, 30, 30, 48};
    EXPECT_EQ(m.indexEnds, ends);
    ASSERT_EQ(m.mesh.indices.size(), 48u);
    ASSERT_EQ(m.mesh.vertices.size(), 32u);
    // The first square sits on node 0, 15 px wide, in the base colour.
    const NdcPoint centre = mazeToNdc(kDefault, 50, 50);
    // The device range of 2 spans 1280 px, so one pixel is 1/640.
    const float halfX = 7.5f / 640.0f;
    const float halfY = 7.5f / 360.0f;
    EXPECT_FLOAT_EQ(m.mesh.vertices[0].x, centre.x - halfX);
    EXPECT_FLOAT_EQ(m.mesh.vertices[0].y, centre.y + halfY);
    EXPECT_FLOAT_EQ(m.mesh.vertices[2].x, centre.x + halfX);
    EXPECT_FLOAT_EQ(m.mesh.vertices[2].y, centre.y - halfY);
    EXPECT_EQ(m.mesh.vertices[0].r, kOrange.r);
    // The last node's pieces take the last step's tint.
    const ColorRGBA last = exploredTint(kOrange, 5, 6);
    // The tint counts list entries, not distinct nodes: node 3 is entry 5 of 6.
    EXPECT_EQ(m.mesh.vertices.back().r, last.r);
    EXPECT_EQ(m.mesh.vertices.back().g, last.g);
    for (uint32_t i : m.mesh.indices)
        EXPECT_LT(i, m.mesh.vertices.size());
}

TEST(StepOverlay, NodeSquaresSkipNodesOutsideTheGraph) {
    const Graph g = smallGraph();
    const MeshData m = nodeSquaresMeshData(g, {2, -1, 9, 3}, 9, kOrange, kDefault);
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_TRUE(nodeSquaresMeshData(g, {}, 9, kOrange, kDefault).vertices.empty());
}

}  // namespace
