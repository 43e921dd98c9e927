// The terrain under the corridors: with cost Terrain each node's ground shows
// its weight, darker the heavier, under everything else the maze area draws;
// with the other costs the frame is the one it always was. Drawn through the
// window's own caches, read back from a real GL context.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "GlHarness.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "app/MazeGraphics.h"
#include "graph/GridBuilders.h"
#include "render/MazeRenderer.h"
#include "render/TerrainTint.h"

namespace {

using gltest::AppTest;
using gltest::ExportTest;
using gltest::Frame;
using gltest::GlTest;
using gltest::Rgb;

constexpr int kGrid = 40;
// A maze-area offset from a node that lies inside its square (20 pixels each
// way) and off its corridors and joint (10 pixels each way) on the
// orthogonal grid.
constexpr int kGroundOffset = 15;

Rgb bytesOf(const ColorRGBA& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

int brightness(const Rgb& c) { return c.r + c.g + c.b; }

Rgb groundAt(const Frame& f, const Graph& g, int node) {
    return f.atMaze(g.node(node).getX() + kGroundOffset, g.node(node).getY() + kGroundOffset);
}

class TerrainTest : public AppTest {
protected:
    void useStyle(int style) {
        s.guiStyle = style;
        onStyleChanged(s);
    }
    void makeMaze(uint32_t seed) {
        s.gridSize = kGrid;
        onGridSizeEdited(s);
        generateMaze(s, seed);
    }
    Frame frame() {
        drawFrame();
        return Frame::read();
    }
    // The lightest and the heaviest node away from the two markers.
    std::pair<int, int> lightestAndHeaviest() const {
        const int n = s.currentMazeGraph()->getNodeCount();
        int light = 1, heavy = 1;
        for (int i = 1; i + 1 < n; ++i) {
            if (s.terrainWeights[static_cast<std::size_t>(i)] < s.terrainWeights[static_cast<std::size_t>(light)])
                light = i;
            if (s.terrainWeights[static_cast<std::size_t>(i)] > s.terrainWeights[static_cast<std::size_t>(heavy)])
                heavy = i;
        }
        return {light, heavy};
    }
};

// On both styles: Steps draws today's frame; Terrain puts each node's ground
// (exactly the shade of its weight) under corridors, joints and markers, the
// cached layer shows the same pixels as the first, direct draw, and going
// back to Steps gives today's frame byte for byte.
TEST_F(TerrainTest, GroundShowsTheWeightUnderTheMazeOnBothStyles) {
    for (int style : {0, 1}) {
        SCOPED_TRACE(style == 0 ? "Dark" : "Light");
        useStyle(style);
        makeMaze(2024u);
        const Graph& g = *s.mazeGraph;
        const Rgb background = bytesOf(s.backgroundColor);
        s.costType = Steps;
        const Frame steps = frame();
        const Frame stepsCached = frame();
        ASSERT_EQ(steps.rgb, stepsCached.rgb);

        s.costType = Terrain;
        updateSolutions(s);
        const Frame direct = frame();
        const Frame cached = frame();
        EXPECT_EQ(direct.rgb, cached.rgb) << "the cached layer shows what was drawn";
        EXPECT_NE(direct.rgb, steps.rgb);

        const auto [light, heavy] = lightestAndHeaviest();
        const TintColours colours = terrainTintColours(s.backgroundColor);
        ASSERT_LT(s.terrainWeights[static_cast<std::size_t>(light)], s.terrainWeights[static_cast<std::size_t>(heavy)]);
        const Rgb lightGround = groundAt(cached, g, light);
        const Rgb heavyGround = groundAt(cached, g, heavy);
        EXPECT_LT(brightness(heavyGround), brightness(lightGround) - 60) << heavyGround << " vs " << lightGround;
        // Each channel falls with the weight, so "darker" holds whatever the hue.
        EXPECT_LT(heavyGround.r, lightGround.r);
        EXPECT_LT(heavyGround.g, lightGround.g);
        EXPECT_LT(heavyGround.b, lightGround.b);
        // Every node's ground is the shade of its own weight; Steps had the background there.
        for (int i = 0; i < g.getNodeCount(); i += 7) {
            const Rgb want = bytesOf(terrainGround(colours, s.terrainWeights[static_cast<std::size_t>(i)]));
            ASSERT_TRUE(gltest::near(groundAt(cached, g, i), want, 1)) << i << ": " << groundAt(cached, g, i);
            ASSERT_EQ(groundAt(steps, g, i), background) << i;
        }
        // Corridors, joints and markers draw over the ground as before.
        int corridorsChecked = 0;
        for (int i = 0; i < g.getNodeCount(); ++i) {
            for (int j : g.neighbors(i)) {
                const int mx = (g.node(i).getX() + g.node(j).getX()) / 2;
                const int my = (g.node(i).getY() + g.node(j).getY()) / 2;
                ASSERT_EQ(cached.atMaze(mx, my), gltest::kWhitePx) << i << "-" << j;
                ++corridorsChecked;
            }
        }
        EXPECT_GT(corridorsChecked, 100);
        const Node& end = g.node(g.getNodeCount() - 1);
        EXPECT_EQ(cached.atMaze(end.getX(), end.getY()), (Rgb{0, 0, 255}));
        EXPECT_EQ(cached.atMaze(g.node(0).getX(), g.node(0).getY()), (Rgb{0, 255, 0}));
        // Outside the nodes' squares the background stays.
        EXPECT_EQ(cached.atMaze(3, 3), background);

        s.costType = Length;
        updateSolutions(s);
        EXPECT_EQ(frame().rgb, steps.rgb);
        s.costType = Steps;
        updateSolutions(s);
        EXPECT_EQ(frame().rgb, steps.rgb) << "Steps after Terrain is today's frame";
    }
}

// A new maze brings new weights, and the ground follows them.
TEST_F(TerrainTest, GroundFollowsANewMaze) {
    s.costType = Terrain;
    makeMaze(5u);
    frame();
    frame();
    makeMaze(6u);
    ASSERT_EQ(s.costType, Terrain);
    const Frame f = frame();
    const TintColours colours = terrainTintColours(s.backgroundColor);
    const Graph& g = *s.mazeGraph;
    for (int i = 0; i < g.getNodeCount(); i += 5) {
        const Rgb want = bytesOf(terrainGround(colours, s.terrainWeights[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(gltest::near(groundAt(f, g, i), want, 1)) << i;
    }
}

// A dynamic maze: the dead cells have no ground, the live ones their weight's,
// generation after generation; and the ground costs no GL object per frame.
TEST_F(TerrainTest, DeadCellsHaveNoGroundAndFramesMakeNoObjects) {
    s.mazeType = Dynamic;
    s.speed = 1.0f;
    s.costType = Terrain;
    makeMaze(77u);
    advanceEvolution(s);
    frame();
    const auto buffers = gltest::liveBuffers(64);
    const auto arrays = gltest::liveVertexArrays(64);
    const TintColours colours = terrainTintColours(s.backgroundColor);
    const Rgb background = bytesOf(s.backgroundColor);
    int dead = 0, live = 0;
    for (int k = 0; k < 300; ++k) {
        advanceEvolution(s);
        const Frame f = frame();
        if (k % 50 != 0) continue;
        const Graph& g = *s.currentMazeGraph();
        for (int i = 1; i + 1 < g.getNodeCount(); ++i) {
            // Ground checked where no corridor of a live neighbour passes.
            const Rgb px = groundAt(f, g, i);
            if (!g.node(i).isAlive()) {
                ++dead;
                ASSERT_EQ(px, background) << "dead " << i << " at generation " << k;
            } else {
                ++live;
                const Rgb want = bytesOf(terrainGround(colours, s.terrainWeights[static_cast<std::size_t>(i)]));
                ASSERT_TRUE(gltest::near(px, want, 1)) << "live " << i << ": " << px << " want " << want;
            }
        }
    }
    EXPECT_GT(dead, 0);
    EXPECT_GT(live, 0);
    EXPECT_EQ(gltest::liveBuffers(64), buffers);
    EXPECT_EQ(gltest::liveVertexArrays(64), arrays);
}

// The renderer's terrain buffers: made once, reused by every upload and draw,
// released by destroy().
TEST_F(GlTest, TerrainUploadsAndDrawsReuseTheirObjects) {
    auto g = createOrthogonalGridGraph(17, 17, false, 40, 1u);
    MazeGeometry geometry;
    geometry.build(*g, 20, gltest::kViewport);
    geometry.updateVisibility(*g);
    MazeRenderer renderer;
    renderer.setGeometry(geometry);
    EXPECT_EQ(renderer.bufferNames().size(), 4u) << "no terrain objects until the terrain is shown";
    std::vector<uint8_t> weights(17 * 17, 9);
    const TintColours colours = terrainTintColours({1.0f, 1.0f, 1.0f, 1.0f});
    renderer.setTint(terrainTintVertices(*g, weights, 40.0f, gltest::kViewport));
    renderer.drawTint(colours, false);
    const std::set<GLuint> buffersBefore = gltest::liveBuffers(16);
    const std::set<GLuint> arraysBefore = gltest::liveVertexArrays(16);
    for (int k = 0; k < 300; ++k) {
        // Every node but the last one.
        weights[static_cast<std::size_t>(k % (weights.size() - 1))] = static_cast<uint8_t>(1 + k % 9);
        renderer.setTint(terrainTintVertices(*g, weights, 40.0f, gltest::kViewport));
        renderer.drawTint(colours, k % 2 == 0);
    }
    EXPECT_EQ(gltest::liveBuffers(900), buffersBefore);
    EXPECT_EQ(gltest::liveVertexArrays(900), arraysBefore);
    GLint boundArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    EXPECT_EQ(boundArray, 0);
    // The last node weighed 9 on a white background: the dark ground.
    EXPECT_TRUE(gltest::near(Frame::read().atMaze(17 * 40 + 15, 17 * 40 + 15), bytesOf(colours.dark), 1));
    const std::vector<GLuint> held = renderer.bufferNames();
    EXPECT_EQ(held.size(), 5u);
    renderer.destroy();
    for (GLuint name : held)
        EXPECT_FALSE(glIsBuffer(name)) << name;
}

// The picture of the maze area shows what the user sees: the ground too.
TEST_F(ExportTest, RawMazeShowsTheTerrain) {
    s.gridSize = kGrid;
    onGridSizeEdited(s);
    s.costType = Terrain;
    generateMaze(s, 2024u);
    drawFrame();
    const Frame before = Frame::read();
    exportRawMaze(s, graphics);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);
    const Image raw = load(files[0]);
    ASSERT_EQ(raw.w, 720);
    const Graph& g = *s.mazeGraph;
    for (int i = 1; i + 1 < g.getNodeCount(); ++i) {
        const int x = g.node(i).getX() + kGroundOffset;
        const int y = g.node(i).getY() + kGroundOffset;
        ASSERT_EQ(raw.at(x, y), before.atMaze(x, y)) << i;
    }
    EXPECT_EQ(Frame::read().rgb, before.rgb);
}

}  // namespace
