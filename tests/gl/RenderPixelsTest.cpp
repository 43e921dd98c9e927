// Pixels of the maze area as the frame loop draws them, read back at 1280 x 720.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <random>

#include "GlHarness.h"
#include "LiteralDrawing.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "graph/GridShapes.h"
#include "render/MazeRenderer.h"
#include "render/MeshUpload.h"
#include "render/WideLines.h"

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
    drawMesh(bg.mesh, GL_TRIANGLES);
}

// The maze as the program draws it: laid out once, shown through the bits of
// the graph it is given.
struct ScopedRenderer {
    MazeRenderer renderer;
    MazeGeometry geometry;
    ScopedRenderer() = default;
    ScopedRenderer(const Graph& g, float lineWidth) { show(g, g, lineWidth); }
    ~ScopedRenderer() { renderer.destroy(); }
    ScopedRenderer(const ScopedRenderer&) = delete;
    ScopedRenderer& operator=(const ScopedRenderer&) = delete;
    void show(const Graph& layout, const Graph& state, float lineWidth) {
        geometry.build(layout, wideLinePixels(lineWidth), kViewport);
        EXPECT_TRUE(geometry.updateVisibility(state));
        renderer.setGeometry(geometry);
    }
};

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

// Corridors only (no joints).
void drawCorridors(const Graph& g) {
    ScopedRenderer maze(g, kLineWidth);
    maze.renderer.drawMaze(kPaths, 0.0f, false, kViewport);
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
    ScopedRenderer discs;
    discs.renderer.drawDiscs({{300, 200}}, kJointRadius, kPaths, kViewport);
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
    ScopedRenderer maze(*g, kLineWidth);
    maze.renderer.drawMaze(kPaths, kJointRadius, false, kViewport);
    maze.renderer.drawDiscs({{start.getX(), start.getY()}, {end.getX(), end.getY()}}, kMarkerRadius * 1.5f, kStartEnd,
                            kViewport);
    maze.renderer.drawDiscs({{player.getX(), player.getY()}}, kMarkerRadius, kPlayer, kViewport);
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
        meshes.push_back(std::make_unique<ScopedMesh>(pathQuadsMeshData(c.points, c.width, c.color, kViewport)));
        drawMesh(meshes.back()->mesh, GL_TRIANGLES);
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

// Window pixels (top-down rows) where two frames differ.
std::vector<Point> differingPixels(const Frame& a, const Frame& b) {
    std::vector<Point> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (a.at(x, y) != b.at(x, y)) out.push_back({x, y});
    return out;
}

// Polylines of four points from a grid of anchors, stepping straight across,
// straight down, at 45 degrees, or anywhere, kept inside the maze area.
std::vector<std::vector<Point>> polylines(int kind, std::mt19937& rng) {
    std::vector<std::vector<Point>> out;
    const auto coin = [&] { return rng() % 2 ? 1 : -1; };
    for (int ay = 0; ay < 6; ++ay) {
        for (int ax = 0; ax < 6; ++ax) {
            std::vector<Point> line{{60 + 120 * ax, 60 + 120 * ay}};
            for (int k = 0; k < 3; ++k) {
                const int len = 20 + static_cast<int>(rng() % 41);
                int dx = 0, dy = 0;
                if (kind == 0) dx = coin() * len;
                if (kind == 1) dy = coin() * len;
                if (kind == 2) dx = coin() * len, dy = coin() * len;
                if (kind == 3) dx = static_cast<int>(rng() % 81) - 40, dy = static_cast<int>(rng() % 81) - 40;
                const Point& last = line.back();
                if (last.x + dx < 40 || last.x + dx > 680) dx = -dx;
                if (last.y + dy < 40 || last.y + dy > 680) dy = -dy;
                line.push_back({last.x + dx, last.y + dy});
            }
            out.push_back(line);
        }
    }
    return out;
}

TEST_F(GlTest, WideQuadsCoverTheWideLinePixels) {
    const char* const kinds[] = {"horizontal", "vertical", "45 degrees", "any angle"};
    std::mt19937 rng(7);
    for (const bool blended : {false, true}) {
        for (const float width : {1.0f, 1.65f, 3.0f, 5.0f, 8.25f, 16.5f, 25.0f, 33.0f, 50.0f}) {
            for (int kind = 0; kind < 4; ++kind) {
                SCOPED_TRACE(testing::Message() << kinds[kind] << ", width " << width << (blended ? ", blended" : ""));
                const auto lines = polylines(kind, rng);
                const ColorRGBA color = blended ? kSolution : kPaths;

                const auto draw = [&](bool literal) {
                    glClear(GL_COLOR_BUFFER_BIT);
                    drawBackground();
                    if (blended) glEnable(GL_BLEND);
                    for (const auto& line : lines) {
                        if (literal) {
                            drawLiteralLines(pathMeshData(line, color, kViewport), width);
                        } else {
                            ScopedMesh quads(pathQuadsMeshData(line, width, color, kViewport));
                            drawMesh(quads.mesh, GL_TRIANGLES);
                        }
                    }
                    glDisable(GL_BLEND);
                    return Frame::read();
                };
                const Frame expected = draw(true);
                const Frame actual = draw(false);
                // Every pixel as the wide line has it, ends and 45-degree
                // segments included: a segment at exactly 45 degrees is cut
                // the way the rasteriser's own rounding takes it.
                const auto differing = differingPixels(expected, actual);
                for (std::size_t k = 0; k < differing.size() && k < 5; ++k) {
                    const Point& p = differing[k];
                    ADD_FAILURE() << "pixel " << p.x << "," << p.y << " is " << actual.at(p.x, p.y)
                                  << ", wide line gives " << expected.at(p.x, p.y);
                }
                EXPECT_EQ(differing.size(), 0u);
            }
        }
    }
}

// A pixel whose centre lies within this distance of a fan's rim edge may come
// out either way: the fan's vertices are snapped to the rasteriser's subpixel
// grid (1/256 pixel on llvmpipe) and its edges tested there, while the disc's
// fragment stage tests the unsnapped 36-gon in single precision.
constexpr double kRimHair = 1.0 / 64.0;

// Differences between the program's discs and the fans, each of which must lie
// within a hair of the rim of the disc around the nearest centre.
int unexplainedDiscPixels(const std::vector<Point>& differing, const std::vector<Point>& centres, float radius,
                          const Frame& expected, const Frame& actual) {
    int unexplained = 0;
    for (const Point& p : differing) {
        const Point* nearest = nullptr;
        double best = 1e300;
        for (const Point& c : centres) {
            const double d = std::hypot(p.x + 0.5 - kPanelWidth - c.x, p.y + 0.5 - c.y);
            if (d < best) best = d, nearest = &c;
        }
        // Frame rows run top-down; the rim distance works in GL window rows.
        if (nearest && distanceToFanRim(p.x, kHeight - 1 - p.y, nearest->x, nearest->y, radius, kViewport) <= kRimHair)
            continue;
        if (unexplained++ < 5)
            ADD_FAILURE() << "pixel " << p.x << "," << p.y << " is " << actual.at(p.x, p.y) << ", the fan gives "
                          << expected.at(p.x, p.y);
    }
    return unexplained;
}

TEST_F(GlTest, DiscsMatchTheirFans) {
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
        {"7 x 7 at Grid Size 90: large discs", 0, 7, 90, true, false},
    };
    int hairPixels = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = createGridGraph(c.graphType, c.side, c.side, c.nonGrid, c.gridSize, 2024u);
        for (int i = 0; i < g->getNodeCount(); ++i) g->neighbors(i).clear();
        if (c.liveOnly)
            for (int i = 0; i < g->getNodeCount(); i += 3) g->node(i).setAlive(false);
        const float radius = static_cast<float>(c.gridSize) * 0.5f / static_cast<float>(kHeight);
        std::vector<Point> centres;
        for (int i = 0; i < g->getNodeCount(); ++i)
            if (!c.liveOnly || g->node(i).isAlive()) centres.push_back({g->node(i).getX(), g->node(i).getY()});

        // The discs alone, in a colour of their own, so no corridor hides a difference.
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        for (const Point& p : centres) drawLiteralDisc(p.x, p.y, radius, kSolution, kViewport);
        const Frame fans = Frame::read();

        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        {
            ScopedRenderer maze(*g, static_cast<float>(c.gridSize) * 0.5f);
            maze.renderer.drawMaze(kSolution, radius, c.liveOnly, kViewport);
        }
        const Frame joints = Frame::read();
        auto differing = differingPixels(fans, joints);
        EXPECT_EQ(unexplainedDiscPixels(differing, centres, radius, fans, joints), 0) << "joints";
        hairPixels += static_cast<int>(differing.size());

        // The same discs as markers, drawn from a list of centres.
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        {
            ScopedRenderer markers;
            markers.renderer.drawDiscs(centres, radius, kSolution, kViewport);
        }
        const Frame listed = Frame::read();
        differing = differingPixels(fans, listed);
        EXPECT_EQ(unexplainedDiscPixels(differing, centres, radius, fans, listed), 0) << "markers";
        hairPixels += static_cast<int>(differing.size());
    }
    std::printf("pixels within a hair of a fan's rim that came out the other way: %d\n", hairPixels);
}

// Whole mazes, the program's drawing against the literal one: laid out on the
// base graph and shown through the bits of a generation, as a dynamic maze is.
TEST_F(GlTest, MazeMatchesTheLiteralDrawing) {
    struct Case {
        const char* what;
        int graphType, side, gridSize;
        bool nonGrid, dynamic;
    };
    const Case cases[] = {
        {"13 x 13 Kruskal maze at Grid Size 50", 0, 13, 50, false, false},
        {"71 x 71 jittered Kruskal maze at Grid Size 10", 0, 71, 10, true, false},
        {"hexagonal Kruskal maze at Grid Size 30, jittered", 1, 23, 30, true, false},
        {"diagonal grid at Grid Size 20, a third of the cells dead", 2, 35, 20, false, true},
        {"jittered hexagonal grid at Grid Size 10, a third dead", 1, 71, 10, true, true},
        {"triangular Kruskal maze at Grid Size 10, jittered", 3, 71, 10, true, false},
        {"circular Kruskal maze at Grid Size 20", 4, 35, 20, false, false},
        {"jittered triangular grid at Grid Size 30, a third dead", 3, 23, 30, true, true},
        {"jittered circular grid at Grid Size 10, a third dead", 4, 71, 10, true, true},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto base = createGridGraph(c.graphType, c.side, c.side, c.nonGrid, c.gridSize, 99u);
        std::shared_ptr<Graph> state;
        if (c.dynamic) {
            // A generation: the base edges between live cells.
            state = base->clone();
            for (int i = 1; i + 1 < state->getNodeCount(); ++i) {
                if (rng() % 3 != 0) continue;
                state->node(i).setAlive(false);
                for (int j : base->neighbors(i)) state->removeEdge(i, j);
            }
        } else {
            std::shared_ptr<Graph> grid = base->clone();
            state = generateKruskalModifiedMaze(grid, 0.5f, 0.2f, 5u);
        }
        const float lineWidth = static_cast<float>(c.gridSize) * 0.5f;
        const float joint = lineWidth / static_cast<float>(kHeight);

        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        drawLiteralMaze(*state, lineWidth, joint, kPaths, c.dynamic, kViewport);
        const Frame literal = Frame::read();

        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground();
        {
            ScopedRenderer maze;
            // A static maze is laid out on itself, a dynamic one on its base.
            maze.show(c.dynamic ? *base : *state, *state, lineWidth);
            maze.renderer.drawMaze(kPaths, joint, c.dynamic, kViewport);
        }
        const Frame drawn = Frame::read();

        // Corridors match exactly; only joints may differ, within a hair of a rim.
        std::vector<Point> centres;
        for (int i = 0; i < state->getNodeCount(); ++i)
            if (!c.dynamic || state->node(i).isAlive()) centres.push_back({state->node(i).getX(), state->node(i).getY()});
        EXPECT_EQ(unexplainedDiscPixels(differingPixels(literal, drawn), centres, joint, literal, drawn), 0);
    }
}

// The triangular and circular grids, whole and cut to a shape, at the most
// nodes the window holds (Grid Size 10): the panel's side stays untouched.
TEST_F(GlTest, NewGridsStayInsideTheMazeArea) {
    for (const int layout : {3, 4}) {
        for (const int shape : {ShapeSquare, ShapeHeart}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " shape " << shape);
            auto grid = createGridGraph(layout, 71, 71, true, 10, 7u);
            if (shape != ShapeSquare)
                grid = keepLargestPart(*grid, selectNodes(*grid, shape, shapeFrame(71, 71, 10))).graph;
            auto maze = generateKruskalModifiedMaze(grid, 0.5f, 0.3f, 3u);
            glClear(GL_COLOR_BUFFER_BIT);
            drawBackground();
            {
                ScopedRenderer drawn(*maze, 5.0f);
                // In a colour the panel's side never has.
                drawn.renderer.drawMaze(kSolution, 5.0f / static_cast<float>(kHeight), false, kViewport);
            }
            const Frame f = Frame::read();
            int outside = 0, corridor = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    if (x < kPanelWidth && f.at(x, y) != kWhitePx && outside++ < 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << " outside the maze area is " << f.at(x, y);
                    corridor += f.at(x, y) == Rgb{0, 25, 185};
                }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(corridor, 50000);
        }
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
    {
        ScopedRenderer never;  // no maze given yet
        never.renderer.drawMaze(kPaths, 0.05f, true, kViewport);
        never.renderer.drawDiscs({}, 0.05f, kPaths, kViewport);
        // A maze whose nodes all died: no corridor, no live joint.
        ScopedRenderer dead(allDead, kLineWidth);
        dead.renderer.drawMaze(kPaths, 0.05f, true, kViewport);
        ScopedMesh onePoint(pathQuadsMeshData({{100, 100}}, 8.25f, kSolution, kViewport));
        drawMesh(onePoint.mesh, GL_TRIANGLES);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(Frame::read().rgb == before.rgb);
}

}  // namespace
}  // namespace gltest
