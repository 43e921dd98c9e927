// The commands, the solution upkeep, pointer steps, the evolution timer and the
// exports, on a real GL context (the commands upload meshes).
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "GlHarness.h"
#include "LiteralDrawing.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "app/MazeGraphics.h"
#include "maze/RecipeText.h"
#include "reference/GraphCompare.h"
#include "render/MeshUpload.h"

namespace {

using gltest::AppTest;
using gltest::ExportTest;
using gltest::Frame;
using gltest::Rgb;

Point nodePoint(const Graph& g, int i) { return {g.node(i).getX(), g.node(i).getY()}; }

TEST_F(AppTest, ResetBeforeGenerateDoesNothing) {
    resetMaze(s);
    EXPECT_EQ(s.player, nullptr);
    EXPECT_FALSE(s.mazeGenerated || s.solvable || s.solvableFromPlayer || s.solved);
    s.mazeType = Dynamic;
    resetMaze(s);
    EXPECT_EQ(s.player, nullptr);
    // A solver change before any maze computes nothing.
    s.solverType = BreadthFirstSearch;
    updateSolutions(s);
    EXPECT_FALSE(s.solvable || s.solvableFromPlayer);
    EXPECT_TRUE(s.solutionPath.empty());
}

// A shape in the window: Generate keeps the largest part inside it and counts
// the nodes it left out; a generator that needs the whole grid gives way to
// the default when the shape cuts it, and the recipe never names one there.
TEST_F(AppTest, AShapeCutsTheMazeAndSendsTheRowWalkersAway) {
    generateMaze(s, 8u);
    const int gridNodes = s.baseGraph->getNodeCount();
    EXPECT_EQ(s.nodesLeftOut, 0);

    s.generatorType = Eller;
    s.shapeType = ShapeRing;
    EXPECT_EQ(mazeRecipeOf(s).generator, KruskalModified) << "Eller's cannot carve a ring";
    onBaseGraphChanged(s);
    EXPECT_EQ(s.generatorType, AppSettings{}.generatorType);
    generateMaze(s, 8u);
    EXPECT_GT(s.nodesLeftOut, 0);
    EXPECT_EQ(s.baseGraph->getNodeCount() + s.nodesLeftOut, gridNodes);
    EXPECT_EQ(s.mazeGraph->getNodeCount(), s.baseGraph->getNodeCount());
    EXPECT_NE(writeRecipeText(mazeRecipeOf(s)).find("shape=ring"), std::string::npos);
}

// A ring on a 2 x 2 circular grid (a 150-pixel maze area) keeps no node:
// Generate shows an empty maze with nothing of the last one left over it,
// and the frame draws without touching a node that is not there.
TEST_F(AppTest, AShapeThatLeavesNoNodeShowsAnEmptyMaze) {
    for (const int32_t type : {Static, Dynamic}) {
        SCOPED_TRACE(type == Static ? "static" : "dynamic");
        AppSettings fresh;
        s.windowHeight = fresh.windowHeight;
        s.baseGraphType = fresh.baseGraphType;
        s.shapeType = fresh.shapeType;
        s.mazeType = type;
        generateMaze(s, 5u);
        ASSERT_TRUE(s.player);

        s.windowHeight = 150;
        s.baseGraphType = Circular;
        s.shapeType = ShapeRing;
        generateMaze(s, 5u);
        EXPECT_EQ(s.currentMazeGraph()->getNodeCount(), 0);
        EXPECT_FALSE(s.player);
        EXPECT_TRUE(s.solutionPath.empty());
        EXPECT_TRUE(s.solutionFromPlayerPath.empty());
        EXPECT_FALSE(s.solvable || s.solvableFromPlayer || s.solved);
        resetMaze(s);
        if (type == Dynamic) advanceEvolution(s);
        drawFrame();
        EXPECT_FALSE(pointTo({75, 75}));
    }
}

TEST_F(AppTest, GenerateResetClearStateTable) {
    generateMaze(s, 11u);
    ASSERT_TRUE(s.mazeGraph);
    EXPECT_TRUE(s.mazeGenerated);
    EXPECT_EQ(s.mazeGraph, s.baseGraph);  // the generator carves the base graph in place
    EXPECT_EQ(s.mazeGraph->getNodeCount(), 169);
    EXPECT_EQ(s.mazeGraph->edgeCount(), 168);
    ASSERT_TRUE(s.player);
    EXPECT_EQ(s.player->getPath(), std::vector<Point>{nodePoint(*s.mazeGraph, 0)});
    EXPECT_TRUE(s.solvable);
    EXPECT_TRUE(s.solvableFromPlayer);
    EXPECT_FALSE(s.solved);
    EXPECT_EQ(s.solutionPath, s.solutionFromPlayerPath);  // the player stands on the start
    EXPECT_EQ(s.automaton, nullptr);
    const auto staticMaze = s.mazeGraph;

    // Generate a dynamic maze: the static objects stay.
    s.mazeType = Dynamic;
    generateMaze(s, 12u);
    EXPECT_EQ(s.mazeGraph, staticMaze);
    ASSERT_TRUE(s.automaton);
    ASSERT_TRUE(s.neighborhoodGraph);
    EXPECT_NE(s.baseGraph, staticMaze);
    const auto firstGeneration = s.automaton->getGraph()->clone();
    const auto automaton = s.automaton;

    // Generate static again: the automaton stays.
    s.mazeType = Static;
    generateMaze(s, 13u);
    EXPECT_EQ(s.automaton, automaton);
    EXPECT_NE(s.mazeGraph, staticMaze);

    // Reset on a static maze: same corridors, player back on the start.
    const auto maze = s.mazeGraph;
    const int edges = maze->edgeCount();
    s.player->moveTo(1, 1);
    s.solved = true;
    resetMaze(s);
    EXPECT_EQ(s.mazeGraph, maze);
    EXPECT_EQ(maze->edgeCount(), edges);
    EXPECT_EQ(s.player->getPath().size(), 1u);
    EXPECT_FALSE(s.solved);

    // Clear hides the maze and changes nothing else.
    const auto pathBefore = s.solutionPath;
    clearMaze(s);
    EXPECT_FALSE(s.mazeGenerated);
    EXPECT_EQ(s.mazeGraph, maze);
    EXPECT_TRUE(s.solvable);
    EXPECT_EQ(s.solutionPath, pathBefore);
    // Reset after Clear refreshes the player but keeps the maze hidden.
    resetMaze(s);
    EXPECT_FALSE(s.mazeGenerated);

    // Reset on a dynamic maze restores its first generation.
    s.mazeType = Dynamic;
    for (int i = 0; i < 20; ++i)
        s.automaton->evolve();
    resetMaze(s);
    EXPECT_EQ(describeGraphDifference(*s.automaton->getGraph(), *firstGeneration), "");
    EXPECT_EQ(s.player->getPath(), std::vector<Point>{nodePoint(*firstGeneration, 0)});
}

TEST_F(AppTest, ResetAfterSwitchingBackUsesTheOldStaticMaze) {
    generateMaze(s, 21u);
    const Point start = nodePoint(*s.mazeGraph, 0);
    s.mazeType = Dynamic;
    onMazeTypeChanged(s);
    s.gridSize = 40;  // a dynamic maze of another size
    onGridSizeEdited(s);
    generateMaze(s, 22u);
    s.mazeType = Static;
    onMazeTypeChanged(s);
    resetMaze(s);
    EXPECT_EQ(s.player->getX(), start.x);
    EXPECT_EQ(s.player->getY(), start.y);
    EXPECT_FALSE(s.mazeGenerated);
    EXPECT_TRUE(s.solvable);
}

TEST_F(AppTest, WalkingToTheEndSolvesAndStaysSolved) {
    s.solverType = BreadthFirstSearch;  // start-to-end order
    generateMaze(s, 31u);
    const Graph& g = *s.mazeGraph;
    const std::vector<Point> route = s.solutionPath;
    ASSERT_GE(route.size(), 2u);

    // Pointer outside the active square, over the own node, two edges away: nothing.
    EXPECT_FALSE(handlePointerMove(s, 10, 300));
    EXPECT_FALSE(pointTo(route[0]));
    if (route.size() > 2) {
        EXPECT_FALSE(pointTo(route[2]));
    }
    EXPECT_EQ(s.player->getPath().size(), 1u);

    for (std::size_t k = 1; k < route.size(); ++k) {
        ASSERT_TRUE(pointTo(route[k])) << "step " << k;
        EXPECT_TRUE(s.solvableFromPlayer);
        EXPECT_EQ(s.solutionFromPlayerPath.front(), route[k]);
        EXPECT_EQ(s.solved, k + 1 == route.size());
    }
    EXPECT_EQ(s.solutionFromPlayerPath, std::vector<Point>{route.back()});
    EXPECT_EQ(s.player->getPath(), route);
    // Walking off the end keeps the maze solved.
    ASSERT_TRUE(pointTo(route[route.size() - 2]));
    EXPECT_TRUE(s.solved);
    EXPECT_EQ(s.player->getPath().size(), route.size() + 1);
    // The start-to-end solution is not recomputed by steps.
    EXPECT_EQ(s.solutionPath, route);
    EXPECT_EQ(g.getNodeCount(), 169);

    // Before Generate, or after Clear, the pointer does nothing.
    clearMaze(s);
    EXPECT_FALSE(pointTo(route.back()));
}

TEST_F(AppTest, DynamicMazeMovesOnlyWhilePausedAndRelocates) {
    s.mazeType = Dynamic;
    s.initialSquareSize = -1;
    generateMaze(s, 41u);
    auto& g = *s.automaton->getGraph();
    // A live neighbour of the start joined by a corridor (this seed gives one).
    ASSERT_FALSE(g.neighbors(0).empty());
    const int target = g.neighbors(0)[0];
    EXPECT_FALSE(pointTo(nodePoint(g, target)));  // evolution running
    s.evolutionPaused = true;
    EXPECT_TRUE(pointTo(nodePoint(g, target)));
    // A player standing on a dead cell is moved to the nearest live one.
    int dead = -1;
    for (int i = 0; i < g.getNodeCount() && dead < 0; ++i)
        if (!g.node(i).isAlive()) dead = i;
    ASSERT_GE(dead, 0);
    s.player->moveTo(g.node(dead).getX(), g.node(dead).getY());
    const std::size_t before = s.player->getPath().size();
    relocatePlayerToAliveNode(s);
    EXPECT_EQ(s.player->getPath().size(), before + 1);
    const int nowAt = g.findNearestNode(s.player->getX(), s.player->getY(), s.windowWidth);
    EXPECT_TRUE(g.node(nowAt).isAlive());
    EXPECT_EQ(nowAt, g.findNearestAliveNode(g.node(dead).getX(), g.node(dead).getY(), s.windowWidth));
    // On a live cell nothing moves.
    relocatePlayerToAliveNode(s);
    EXPECT_EQ(s.player->getPath().size(), before + 1);
}

TEST_F(AppTest, EvolutionTimerStepsOnceAfterAPause) {
    s.mazeType = Dynamic;
    generateMaze(s, 51u);
    s.evolutionReferenceNs = now;
    const auto first = s.automaton->getGraph();

    now += 399'000'000;  // 399 ms at speed 0.6: not yet
    EXPECT_FALSE(checkEvolutionTimer(s));
    now += 1'000'000;
    EXPECT_TRUE(checkEvolutionTimer(s));
    EXPECT_NE(s.automaton->getGraph(), first);
    EXPECT_EQ(s.evolutionReferenceNs, now);

    // Paused for ten seconds: no steps, then exactly one.
    s.evolutionPaused = true;
    for (int i = 0; i < 10; ++i) {
        now += 1'000'000'000;
        EXPECT_FALSE(checkEvolutionTimer(s));
    }
    s.evolutionPaused = false;
    EXPECT_TRUE(checkEvolutionTimer(s));
    now += 1'000'000;
    EXPECT_FALSE(checkEvolutionTimer(s));

    // Static mode and a hidden maze do not step.
    now += 5'000'000'000;
    s.mazeType = Static;
    EXPECT_FALSE(checkEvolutionTimer(s));
    s.mazeType = Dynamic;
    s.mazeGenerated = false;
    EXPECT_FALSE(checkEvolutionTimer(s));
}

TEST_F(AppTest, ManyGenerationsKeepTheGlObjectCount) {
    s.mazeType = Dynamic;
    s.speed = 1.0f;
    generateMaze(s, 61u);
    advanceEvolution(s);
    drawFrame();  // the maze's buffers are made at its first draw
    const auto buffers = gltest::liveBuffers(64).size();
    const auto arrays = gltest::liveVertexArrays(64).size();
    for (int i = 0; i < 2000; ++i) {
        now += 1'000'000;
        ASSERT_TRUE(checkEvolutionTimer(s));
        if (i % 100 == 0) {
            drawFrame();  // the immediate marker discs must not leave objects behind
            glfwPollEvents();
        }
    }
    EXPECT_EQ(gltest::liveBuffers(64).size(), buffers);
    EXPECT_EQ(gltest::liveVertexArrays(64).size(), arrays);
}

TEST_F(AppTest, DefaultMazeOnScreen) {
    s.showSolution = true;
    generateMaze(s, 71u);
    drawFrame();
    const Frame f = Frame::read();
    const Graph& g = *s.mazeGraph;
    // Background outside the maze, clear colour on the panel side.
    EXPECT_EQ(f.atMaze(5, 5), gltest::kBackgroundPx);
    EXPECT_EQ(f.at(100, 100), gltest::kWhitePx);
    // Markers: the player (green) on the start, blue on the end node.
    EXPECT_EQ(f.atMaze(50, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(f.atMaze(650, 650), (Rgb{0, 0, 255}));
    EXPECT_EQ(f.atMaze(50 + 8, 50), (Rgb{0, 0, 255}));  // start ring outside the player disc
    // Every grid neighbour pair: corridor where joined, wall where not (sampled
    // half-way, away from the solution line drawn over corridors).
    int corridors = 0;
    for (int i = 0; i < 169; ++i) {
        for (int j : {i + 1, i + 13}) {
            if (j >= 169 || (j == i + 1 && j % 13 == 0)) continue;
            const int mx = (g.node(i).getX() + g.node(j).getX()) / 2;
            const int my = (g.node(i).getY() + g.node(j).getY()) / 2;
            const int ox = j == i + 1 ? 10 : 0;  // off the centre line
            const int oy = j == i + 13 ? 10 : 0;
            const Rgb px = f.atMaze(mx + ox, my + oy);
            if (g.hasEdge(i, j)) {
                EXPECT_EQ(px, gltest::kWhitePx) << i << "-" << j;
                ++corridors;
            } else {
                EXPECT_EQ(px, gltest::kBackgroundPx) << i << "-" << j;
            }
        }
    }
    EXPECT_EQ(corridors, 168);
    // The solution line shows half its colour over the white corridor.
    const Point a = s.solutionPath[s.solutionPath.size() - 1];
    const Point b = s.solutionPath[s.solutionPath.size() - 2];
    const Rgb mid = f.atMaze((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_TRUE(gltest::near(mid, Rgb{128, 140, 220}, 2)) << mid;
}

TEST_F(ExportTest, PresentedFrameAndRawMaze) {
    generateMaze(s, 81u);
    drawFrame();
    const Frame before = Frame::read();

    exportPresentedFrame(s, graphics, ExportKind::WithoutGui);
    exportRawMaze(s, graphics);
    exportPresentedFrame(s, graphics, ExportKind::WithGui);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 3u);  // increasing tick names sort in export order
    const Image withoutGui = load(files[0]);
    const Image raw = load(files[1]);
    const Image withGui = load(files[2]);
    ASSERT_EQ(withoutGui.w, 720);
    ASSERT_EQ(withoutGui.h, 720);
    ASSERT_EQ(raw.w, 720);
    ASSERT_EQ(raw.h, 720);
    ASSERT_EQ(withGui.w, 1280);
    ASSERT_EQ(withGui.h, 720);

    // Upright and identical to the frame.
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 720; x += 7)
            ASSERT_EQ(withoutGui.at(x, y), before.atMaze(x, y)) << x << "," << y;
    for (int y = 0; y < 720; y += 9)
        for (int x = 0; x < 1280; x += 9)
            ASSERT_EQ(withGui.at(x, y), before.at(x, y)) << x << "," << y;
    // Raw: the markers are gone, corridors and joints stay.
    EXPECT_EQ(withoutGui.at(50, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(raw.at(50, 50), gltest::kWhitePx);
    EXPECT_EQ(raw.at(650, 650), gltest::kWhitePx);
    EXPECT_EQ(raw.at(5, 5), gltest::kBackgroundPx);
    // The raw export drew offscreen: the frame being built is untouched.
    const Frame after = Frame::read();
    EXPECT_EQ(after.rgb, before.rgb);
}

TEST_F(ExportTest, RawMazeWithoutMazeIsBackgroundOnly) {
    exportRawMaze(s, graphics);
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);
    const Image raw = load(files[0]);
    ASSERT_EQ(raw.w, 720);
    for (int y = 0; y < 720; y += 13)
        for (int x = 0; x < 720; x += 13)
            ASSERT_EQ(raw.at(x, y), gltest::kBackgroundPx);
}

TEST_F(ExportTest, UnwritableFileIsReported) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeRegionPng("no-such-dir/123.png", 0, 16, 16));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no-such-dir/123.png"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace

namespace {

// The maze layer, cached between changes, against the literal drawing of the
// current graph: after Generate, after generations (which send only the
// visibility bits) and after a colour change.
TEST_F(AppTest, MazeLayerFollowsEveryChange) {
    const auto literalOf = [this] {
        const Graph& g = *s.currentMazeGraph();
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        gltest::drawLiteralMaze(g, s.lineWidth, s.jointSize, s.mazePathsColor, s.mazeType == Dynamic, s.viewport());
        return Frame::read();
    };
    const auto layer = [this] {
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        graphics.drawMazeLayer(s);
        return Frame::read();
    };
    // Differing pixels; the orthogonal grid has no 45-degree corridor, so any
    // difference can only be a pixel within a hair of a joint's rim.
    const auto differing = [](const Frame& a, const Frame& b) {
        int n = 0;
        for (std::size_t k = 0; k < a.rgb.size(); k += 3)
            n += a.rgb[k] != b.rgb[k] || a.rgb[k + 1] != b.rgb[k + 1] || a.rgb[k + 2] != b.rgb[k + 2];
        return n;
    };
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "static");
        s.gridSize = 10;
        onGridSizeEdited(s);
        s.nonGrid = true;
        s.mazeType = dynamic ? Dynamic : Static;
        generateMaze(s, 91u);
        EXPECT_LE(differing(literalOf(), layer()), 4);
        if (dynamic) {
            for (int k = 0; k < 3; ++k) {
                const Frame before = layer();
                advanceEvolution(s);
                // Only the bits go up: one per node and one per corridor.
                const std::size_t sent = graphics.followMaze(s);
                EXPECT_GT(sent, 0u);
                EXPECT_LE(sent, (71u * 71u * 3u) / 8u + 8u);
                const Frame after = layer();
                EXPECT_NE(before.rgb, after.rgb) << "the layer must follow the generation";
                EXPECT_LE(differing(literalOf(), after), 4);
            }
        }
        s.mazePathsColor = {1.0f, 0.5f, 0.0f, 1.0f};
        EXPECT_LE(differing(literalOf(), layer()), 4);
        s.mazePathsColor = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // A static maze on another jittered grid in between: back on the dynamic
    // maze, Reset shows the automaton's own corridors again.
    s.mazeType = Static;
    onMazeTypeChanged(s);
    generateMaze(s, 92u);
    s.mazeType = Dynamic;
    onMazeTypeChanged(s);
    resetMaze(s);
    s.mazeGenerated = true;
    EXPECT_LE(differing(literalOf(), layer()), 4);
    advanceEvolution(s);
    EXPECT_LE(differing(literalOf(), layer()), 4);
}

}  // namespace
