// Pixels of the maze area as the frame loop draws them, read back at 1280 x 720.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GlHarness.h"
#include "graph/GridBuilders.h"
#include "render/MeshUpload.h"

namespace gltest {
namespace {

constexpr int kGridSize = 50;
constexpr float kLineWidth = kGridSize * 0.5f;
const float kJointRadius = kLineWidth / static_cast<float>(kHeight);
const float kMarkerRadius = static_cast<float>(kGridSize) * 0.25f / static_cast<float>(kHeight);

const ColorRGBA kBackground{29.0f / 255.0f, 29.0f / 255.0f, 29.0f / 255.0f, 1.0f};
const ColorRGBA kPaths{1.0f, 1.0f, 1.0f, 1.0f};
const ColorRGBA kStartEnd{0.0f, 0.0f, 1.0f, 1.0f};
const ColorRGBA kPlayer{0.0f, 1.0f, 0.0f, 1.0f};
const ColorRGBA kPlayerPath{1.0f, 0.0f, 0.0f, 1.0f};
const ColorRGBA kSolution{0.0f, 25.0f / 255.0f, 185.0f / 255.0f, 1.0f};

// A mesh that releases its GL objects when the test is done with it.
struct ScopedMesh {
    MeshBuffers mesh;
    explicit ScopedMesh(const MeshData& data) { uploadMesh(mesh, data); }
    ~ScopedMesh() { mesh.destroy(); }
    ScopedMesh(const ScopedMesh&) = delete;
    ScopedMesh& operator=(const ScopedMesh&) = delete;
};

void drawBackground() {
    ScopedMesh bg(backgroundMeshData(kViewport, kBackground));
    drawMesh(bg.mesh, GL_QUADS);
}

// The 13 x 13 grid at Grid Size 50 with its corridors removed, so that a test
// adds exactly the ones it measures. Node (r, c) sits at (50 (r + 1), 50 (c + 1)).
std::shared_ptr<Graph> bareGrid() {
    auto g = createOrthogonalGridGraph(13, 13, false, kGridSize, 1u);
    for (int i = 0; i < g->getNodeCount(); ++i)
        g->neighbors(i).clear();
    return g;
}

// Horizontal corridor (100,100)-(150,100) and vertical corridor (400,500)-(400,550).
constexpr int kHorizontalA = 14, kHorizontalB = 27;
constexpr int kVerticalA = 100, kVerticalB = 101;

void drawCorridors(const Graph& g) {
    glLineWidth(kLineWidth);
    ScopedMesh lines(mazeLinesMeshData(g, kPaths, kViewport));
    drawMesh(lines.mesh, GL_LINES);
}

TEST_F(GlTest, BackgroundCoversExactlyTheMazeArea) {
    drawBackground();
    const Frame f = Frame::read();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb expected = x < kPanelWidth ? kWhitePx : kBackgroundPx;
            if (f.at(x, y) != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << f.at(x, y) << ", expected " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GlTest, CorridorIsLineWidthPixelsWide) {
    auto g = bareGrid();
    ASSERT_EQ(g->node(kHorizontalA).getX(), 100);
    ASSERT_EQ(g->node(kHorizontalB).getX(), 150);
    ASSERT_EQ(g->node(kVerticalA).getY(), 500);
    ASSERT_EQ(g->node(kVerticalB).getY(), 550);
    g->addEdge(kHorizontalA, kHorizontalB);
    g->addEdge(kVerticalA, kVerticalB);
    drawBackground();
    drawCorridors(*g);
    const Frame f = Frame::read();

    // Across each corridor at its middle, and along it.
    EXPECT_EQ(columnRun(f, kPanelWidth + 125, 100, kWhitePx), 25);
    EXPECT_EQ(rowRun(f, kPanelWidth + 400, 525, kWhitePx), 25);
    EXPECT_NEAR(rowRun(f, kPanelWidth + 125, 100, kWhitePx), 50, 1);
    EXPECT_NEAR(columnRun(f, kPanelWidth + 400, 525, kWhitePx), 50, 1);
    // Nothing else is drawn: two 25 x 50 bars on the background.
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kPanelWidth; x < kWidth; ++x)
            white += f.at(x, y) == kWhitePx;
    EXPECT_NEAR(white, 2 * 25 * 50, 2 * 25);
}

// Radius in pixels of the disc of `color` around maze pixel (mx, my), from its
// horizontal and vertical extent through the centre.
struct MeasuredRadius {
    double horizontal, vertical;
};
MeasuredRadius measureDisc(const Frame& f, int mx, int my, const Rgb& color) {
    return {rowRun(f, mx + kPanelWidth, my, color) / 2.0, columnRun(f, mx + kPanelWidth, my, color) / 2.0};
}

TEST_F(GlTest, JointDiscRadiusIsHalfTheLineWidth) {
    drawBackground();
    drawDisc(300, 200, kJointRadius, kPaths, kViewport);
    const Frame f = Frame::read();
    const MeasuredRadius r = measureDisc(f, 300, 200, kWhitePx);
    EXPECT_NEAR(r.horizontal, 12.5, 1.0);
    EXPECT_NEAR(r.vertical, 12.5, 1.0);
    int area = 0;
    for (int y = 150; y < 250; ++y)
        for (int x = kPanelWidth + 250; x < kPanelWidth + 350; ++x)
            area += f.at(x, y) == kWhitePx;
    // A 36-gon of circumradius 12.5 covers 99.5 % of the circle.
    EXPECT_NEAR(area, 3.14159 * 12.5 * 12.5, 15);
}

TEST_F(GlTest, MarkersOverTheMaze) {
    // The default maze layer on a full grid: corridors, joints, then the markers.
    const auto g = createOrthogonalGridGraph(13, 13, false, kGridSize, 1u);
    const Node& start = g->node(0);
    const Node& end = g->node(g->getNodeCount() - 1);
    const Node& player = g->node(84);
    drawBackground();
    drawCorridors(*g);
    ScopedMesh joints(jointDiscsMeshData(*g, false, kJointRadius, kPaths, kViewport));
    drawMesh(joints.mesh, GL_TRIANGLES);
    drawDisc(start.getX(), start.getY(), kMarkerRadius * 1.5f, kStartEnd, kViewport);
    drawDisc(end.getX(), end.getY(), kMarkerRadius * 1.5f, kStartEnd, kViewport);
    drawDisc(player.getX(), player.getY(), kMarkerRadius, kPlayer, kViewport);
    const Frame f = Frame::read();

    struct Case {
        const char* what;
        const Node& node;
        Rgb color;
        double radius;
    };
    const Case cases[] = {
        {"start", start, {0, 0, 255}, 9.375}, {"end", end, {0, 0, 255}, 9.375}, {"player", player, {0, 255, 0}, 6.25}};
    for (const Case& c : cases) {
        const MeasuredRadius r = measureDisc(f, c.node.getX(), c.node.getY(), c.color);
        EXPECT_NEAR(r.horizontal, c.radius, 1.0) << c.what;
        EXPECT_NEAR(r.vertical, c.radius, 1.0) << c.what;
        // Just outside the marker the white joint shows.
        const int reach = static_cast<int>(c.radius) + 2;
        EXPECT_EQ(f.atMaze(c.node.getX() + reach, c.node.getY()), kWhitePx) << c.what;
        EXPECT_EQ(f.atMaze(c.node.getX(), c.node.getY() - reach), kWhitePx) << c.what;
    }
}

TEST_F(GlTest, BlendedLinesShowHalfTheirColour) {
    auto g = bareGrid();
    g->addEdge(kHorizontalA, kHorizontalB);
    g->addEdge(kVerticalA, kVerticalB);
    drawBackground();
    drawCorridors(*g);

    struct Case {
        const char* what;
        std::vector<Point> points;
        ColorRGBA color;
        float width;
        Point probe;
        bool horizontal;  // measure the width along a column
        Rgb expected;
        int expectedWidth;
    };
    const Case cases[] = {
        {"solution over a corridor",
         {{100, 100}, {150, 100}},
         kSolution,
         kLineWidth * 0.33f,
         {125, 100},
         true,
         {128, 140, 220},
         8},
        {"solution over the background",
         {{100, 300}, {150, 300}},
         kSolution,
         kLineWidth * 0.33f,
         {125, 300},
         true,
         {15, 27, 107},
         8},
        {"player path over a corridor",
         {{400, 500}, {400, 550}},
         kPlayerPath,
         3.0f,
         {400, 525},
         false,
         {255, 128, 128},
         3},
    };
    glEnable(GL_BLEND);
    std::vector<std::unique_ptr<ScopedMesh>> meshes;
    for (const Case& c : cases) {
        meshes.push_back(std::make_unique<ScopedMesh>(pathMeshData(c.points, c.color, kViewport)));
        glLineWidth(c.width);
        drawMesh(meshes.back()->mesh, GL_LINES);
    }
    glDisable(GL_BLEND);
    const Frame f = Frame::read();

    for (const Case& c : cases) {
        const int x = c.probe.x + kPanelWidth, y = c.probe.y;
        EXPECT_TRUE(near(f.at(x, y), c.expected, 1)) << c.what << ": " << f.at(x, y) << " vs " << c.expected;
        const int width = c.horizontal ? columnRun(f, x, y, c.expected, 1) : rowRun(f, x, y, c.expected, 1);
        EXPECT_NEAR(width, c.expectedWidth, 1) << c.what;
    }
    // Beside the thin line the corridor stays white.
    EXPECT_EQ(f.atMaze(125, 100 - 8), kWhitePx);
    EXPECT_EQ(f.atMaze(125, 100 + 8), kWhitePx);
}

// Pixels that differ between two frames; the first few are reported.
int countDifferences(const Frame& expected, const Frame& actual, const char* what) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (expected.at(x, y) != actual.at(x, y) && differing++ < 5)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << actual.at(x, y) << ", expected "
                              << expected.at(x, y);
        }
    }
    return differing;
}

TEST_F(GlTest, BatchedJointDiscsMatchOneDrawPerNode) {
    struct Case {
        const char* what;
        int graphType, side, gridSize;
        bool nonGrid, liveOnly;
    };
    const Case cases[] = {
        {"13 x 13 orthogonal at Grid Size 50", 0, 13, 50, false, false},
        {"71 x 71 jittered orthogonal at Grid Size 10, live nodes only", 0, 71, 10, true, true},
        {"13 x 13 jittered hexagonal at Grid Size 50", 1, 13, 50, true, false},
        {"71 x 71 jittered diagonal at Grid Size 10", 2, 71, 10, true, false},
        {"32 x 32 at Grid Size 20: one full chunk", 0, 32, 20, false, false},
        {"33 x 33 jittered at Grid Size 20: a second chunk", 0, 33, 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = createGridGraph(c.graphType, c.side, c.side, c.nonGrid, c.gridSize, 2024u);
        if (c.liveOnly)
            for (int i = 0; i < g->getNodeCount(); i += 3)
                g->node(i).setAlive(false);
        const float radius = static_cast<float>(c.gridSize) * 0.5f / static_cast<float>(kHeight);

        // The discs alone, in a colour of their own, so no corridor hides a difference.
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        for (int i = 0; i < g->getNodeCount(); ++i)
            if (!c.liveOnly || g->node(i).isAlive())
                drawDisc(g->node(i).getX(), g->node(i).getY(), radius, kSolution, kViewport);
        const Frame oneByOne = Frame::read();
        int discPixels = 0;
        for (std::size_t k = 0; k + 2 < oneByOne.rgb.size(); k += 3)
            discPixels += oneByOne.rgb[k] == 0 && oneByOne.rgb[k + 1] == 25 && oneByOne.rgb[k + 2] == 185;
        EXPECT_GT(discPixels, 0);

        // As the maze layer draws them: one vertex buffer, drawn chunk by chunk.
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        {
            MeshData data;
            const int discs = fillJointDiscs(data, *g, c.liveOnly, radius, kSolution, kViewport);
            ScopedMesh joints(data);
            drawDiscBatch(joints.mesh, discs);
        }
        EXPECT_EQ(countDifferences(oneByOne, Frame::read(), "chunked"), 0);

        // One plain mesh with absolute indices.
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        {
            ScopedMesh joints(jointDiscsMeshData(*g, c.liveOnly, radius, kSolution, kViewport));
            drawMesh(joints.mesh, GL_TRIANGLES);
        }
        EXPECT_EQ(countDifferences(oneByOne, Frame::read(), "one mesh"), 0);
    }
}

TEST_F(GlTest, EmptyMeshesDrawNothing) {
    Graph allDead(2, 2);
    for (int i = 0; i < 4; ++i)
        allDead.addNode(i, 100 * i, 100);
    allDead.addEdge(0, 1);
    for (int i = 0; i < 4; ++i)
        allDead.node(i).setAlive(false);

    struct Case {
        const char* what;
        MeshData data;
        GLenum mode;
    };
    const Case cases[] = {
        {"no vertices, no indices", MeshData{}, GL_LINES},
        {"a one-point path", pathMeshData({{100, 100}}, kSolution, kViewport), GL_LINES},
        {"corridors of a graph without live nodes", mazeLinesMeshData(allDead, kPaths, kViewport), GL_LINES},
        {"no discs", MeshData{}, GL_TRIANGLES},
    };
    const Frame before = Frame::read();
    for (const Case& c : cases) {
        ScopedMesh m(c.data);
        ASSERT_FALSE(m.mesh.empty()) << c.what;
        EXPECT_EQ(m.mesh.ebo->indexCount, 0) << c.what;
        glLineWidth(kLineWidth);
        drawMesh(m.mesh, c.mode);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
    drawMesh(MeshBuffers{}, GL_LINES);  // never built
    drawDiscBatch(MeshBuffers{}, 3);
    {
        // Joint discs of a maze whose nodes all died.
        MeshData data;
        const int discs = fillJointDiscs(data, allDead, true, 0.05f, kPaths, kViewport);
        EXPECT_EQ(discs, 0);
        ScopedMesh joints(data);
        drawDiscBatch(joints.mesh, discs);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(Frame::read().rgb == before.rgb);
}

}  // namespace
}  // namespace gltest
