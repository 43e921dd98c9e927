// The visibility bits of a large dynamic maze span several rows of their
// integer texture (1024 words, 32,768 bits a row): every corridor and joint
// must still find its own bit, on every row.
#include "GlHarness.h"
#include "LiteralDrawing.h"
#include "graph/GridBuilders.h"
#include "render/MazeGeometry.h"
#include "render/MazeRenderer.h"
#include "render/WideLines.h"

namespace gltest {
namespace {

TEST_F(GlTest, VisibilityBitsOnEveryTextureRowMatchTheLiteralDrawing) {
    // 200 x 200 nodes 3 px apart: 40,000 node bits and 79,600 corridor bits,
    // four rows. Every third node lives; corridors join live neighbours.
    const int side = 200;
    const auto layout = createOrthogonalGridGraph(side, side, false, 3, 1u);
    const auto state = layout->clone();
    for (int i = 0; i < state->getNodeCount(); ++i) {
        state->neighbors(i).clear();
        state->node(i).setAlive((i * 7 + i / side) % 3 == 0);
    }
    for (int i = 0; i < state->getNodeCount(); ++i)
        for (int j : layout->neighbors(i))
            if (i < j && state->node(i).isAlive() && state->node(j).isAlive()) state->addEdge(i, j);

    const float lineWidth = 1.0f;
    const float jointRadius = 1.0f / static_cast<float>(kHeight);
    // Not the clear colour (white), so an empty drawing cannot pass.
    const ColorRGBA colour{1.0f, 0.0f, 0.0f, 1.0f};
    glClear(GL_COLOR_BUFFER_BIT);
    drawLiteralMaze(*state, lineWidth, jointRadius, colour, true, kViewport);
    const Frame literal = Frame::read();

    MazeGeometry geometry;
    geometry.build(*layout, wideLinePixels(lineWidth), kViewport);
    ASSERT_TRUE(geometry.updateVisibilityFromCells(*state));
    ASSERT_GT(geometry.visibilityWords().size(), 3u * 1024u);
    MazeRenderer renderer;
    renderer.setGeometry(geometry);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.drawMaze(colour, jointRadius, true, kViewport);
    renderer.destroy();
    const Frame drawn = Frame::read();

    int differing = 0, lit = 0;
    for (std::size_t k = 0; k < literal.rgb.size(); k += 3) {
        differing += literal.rgb[k] != drawn.rgb[k] || literal.rgb[k + 1] != drawn.rgb[k + 1] ||
                     literal.rgb[k + 2] != drawn.rgb[k + 2];
        lit += drawn.rgb[k] == 255 && drawn.rgb[k + 1] == 0 && drawn.rgb[k + 2] == 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 10000);
}

}  // namespace
}  // namespace gltest
