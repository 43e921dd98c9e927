// Edit mode on a real GL context: a click opens or closes the corridor under
// it and the maze area shows it, a drag is one step of undo, the markers move
// with the start and the end, painted terrain goes into the search, and the
// recipe of the edited maze makes it again.
#include <vector>

#include "AppFixture.h"
#include "GlHarness.h"
#include "app/MazeEditor.h"
#include "maze/RecipeText.h"

namespace {

using gltest::AppTest;
using gltest::Frame;
using gltest::Rgb;

class EditTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        generateMaze(s, 71u);
        editor.follow(s);
        s.editMode = true;
    }
    // One click at maze position p.
    void click(const Point& p) {
        editor.pointer(s, p.x, p.y, true, true);
        editor.pointer(s, p.x, p.y, false, false);
    }
    void drag(const std::vector<Point>& way) {
        for (std::size_t k = 0; k < way.size(); ++k)
            editor.pointer(s, way[k].x, way[k].y, k == 0, true);
        editor.pointer(s, way.back().x, way.back().y, false, false);
    }
    Point middle(int a, int b) const {
        const Graph& g = *s.mazeGraph;
        return {(g.node(a).getX() + g.node(b).getX()) / 2, (g.node(a).getY() + g.node(b).getY()) / 2};
    }
    // The pixel beside a corridor's centre line, off the solution drawn over it.
    Rgb corridorPixel(int a, int b) {
        drawFrame();
        const Point m = middle(a, b);
        const bool across = s.mazeGraph->node(a).getY() == s.mazeGraph->node(b).getY();
        return Frame::read().atMaze(m.x + (across ? 0 : 10), m.y + (across ? 10 : 0));
    }
    MazeEditor editor;
};

// Grid size 50 in 720 pixels: 13 x 13 nodes, node i + 13 beside node i.
TEST_F(EditTest, AClickTogglesTheCorridorAndUndoAndRedoFollow) {
    const bool open = s.mazeGraph->hasEdge(0, 13);
    const Rgb before = corridorPixel(0, 13);
    EXPECT_EQ(before, open ? gltest::kWhitePx : gltest::kBackgroundPx);
    click(middle(0, 13));
    EXPECT_EQ(s.mazeGraph->hasEdge(0, 13), !open);
    EXPECT_EQ(corridorPixel(0, 13), open ? gltest::kBackgroundPx : gltest::kWhitePx);
    EXPECT_EQ(s.edits.toggles, (std::vector<std::pair<int32_t, int32_t>>{{0, 13}}));
    editor.undo(s);
    EXPECT_EQ(s.mazeGraph->hasEdge(0, 13), open);
    EXPECT_EQ(corridorPixel(0, 13), before);
    editor.redo(s);
    EXPECT_EQ(s.mazeGraph->hasEdge(0, 13), !open);
    // Clear edits is a step too.
    editor.clearEdits(s);
    EXPECT_EQ(s.mazeGraph->hasEdge(0, 13), open);
    editor.undo(s);
    EXPECT_EQ(s.mazeGraph->hasEdge(0, 13), !open);
    // Reset keeps the edits; the solutions follow the edited maze.
    resetMaze(s);
    EXPECT_EQ(s.mazeGraph->hasEdge(0, 13), !open);
}

TEST_F(EditTest, ADragIsOneStepAndTogglesEachCorridorOnce) {
    const auto generated = std::make_shared<Graph>(*s.mazeGraph);
    // Down the first column, over the corridors 0-1, 1-2 and 2-3, with
    // several pointer moves over each.
    std::vector<Point> way;
    for (int y = 70; y <= 198; y += 8)
        way.push_back({50, y});
    drag(way);
    EXPECT_EQ(s.edits.toggles, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}, {2, 3}}));
    for (const int a : {0, 1, 2})
        EXPECT_NE(s.mazeGraph->hasEdge(a, a + 1), generated->hasEdge(a, a + 1));
    editor.undo(s);
    EXPECT_TRUE(s.edits.toggles.empty());
    EXPECT_FALSE(editor.canUndo());
    for (const int a : {0, 1, 2})
        EXPECT_EQ(s.mazeGraph->hasEdge(a, a + 1), generated->hasEdge(a, a + 1));
}

TEST_F(EditTest, AThousandStepsUndo) {
    // Step k toggles corridor k % 12 of the first column; 1,001 steps, 1,000 undone.
    std::vector<MazeEdits> after;
    for (int k = 0; k <= 1000; ++k) {
        click(middle(k % 12, k % 12 + 1));
        after.push_back(s.edits);
    }
    for (int k = 0; k < 1000; ++k)
        editor.undo(s);
    EXPECT_EQ(s.edits, after.front());
    for (int k = 0; k < 1000; ++k)
        editor.redo(s);
    EXPECT_EQ(s.edits, after.back());
}

TEST_F(EditTest, TheMarkersTheSolutionAndTheRecipeFollowTheEnds) {
    s.showSolution = true;
    s.editTool = EditStartEnd;
    // The end (node 168 at 650, 650) dragged to node 84 (350, 350); the start stays.
    drag({{650, 650}, {500, 500}, {352, 349}});
    EXPECT_EQ(s.edits.end, 84);
    EXPECT_EQ(s.edits.start, -1);
    ASSERT_TRUE(s.solvable);
    const std::vector<Point>& path = s.solutionPath;
    EXPECT_TRUE(path.front() == (Point{350, 350}) || path.back() == (Point{350, 350}));
    s.showSolution = false;
    drawFrame();
    const Frame f = Frame::read();
    EXPECT_EQ(f.atMaze(350 + 8, 350), (Rgb{0, 0, 255}));
    EXPECT_NE(f.atMaze(650 + 8, 650), (Rgb{0, 0, 255}));
    // A press away from both markers moves neither.
    drag({{300, 100}, {100, 300}});
    EXPECT_EQ(s.edits.end, 84);
    EXPECT_EQ(s.edits.start, -1);

    // Toggles and the ends in the recipe make the same maze.
    s.editTool = EditCorridors;
    click(middle(40, 53));
    MazeRecipe r = mazeRecipeOf(s);
    r.seed = 71u;
    const std::string text = writeRecipeText(r);
    EXPECT_NE(text.find("&end=84&toggle=40-53"), std::string::npos) << text;
    const BuiltMaze again = buildMaze(readRecipeText(text));
    for (int i = 0; i < s.mazeGraph->getNodeCount(); ++i) {
        const auto& a = s.mazeGraph->neighbors(i);
        const auto& b = again.mazeGraph->neighbors(i);
        ASSERT_EQ(std::vector<int>(a.begin(), a.end()), std::vector<int>(b.begin(), b.end())) << i;
    }
}

TEST_F(EditTest, TerrainIsPaintedOnlyUnderCostTerrain) {
    s.editTool = EditTerrain;
    s.paintWeight = 9;
    click({350, 350});
    EXPECT_TRUE(s.edits.weights.empty());
    s.costType = Terrain;
    const uint8_t generated = s.terrainWeights[84];
    s.paintWeight = generated == 9 ? 1 : 9;
    click({350, 350});
    EXPECT_EQ(s.terrainWeights[84], s.paintWeight);
    editor.undo(s);
    EXPECT_EQ(s.terrainWeights[84], generated);
}

TEST_F(EditTest, OutsideEditModeThePointerWalksAndDoesNotEdit) {
    s.editMode = false;
    EXPECT_TRUE(pointTo(s.mazeGraph->hasEdge(0, 1) ? Point{50, 100} : Point{100, 50}));
    s.editMode = true;
    const Point at{s.player->getX(), s.player->getY()};
    EXPECT_FALSE(pointTo({50, 50}));
    EXPECT_EQ((Point{s.player->getX(), s.player->getY()}), at);
}

}  // namespace

namespace {

std::vector<bool> aliveFlags(const Graph& g) {
    std::vector<bool> alive;
    for (int i = 0; i < g.getNodeCount(); ++i)
        alive.push_back(g.node(i).isAlive());
    return alive;
}

TEST_F(AppTest, CellsClickedInAPausedGenerationAreWhereEvolutionGoesOn) {
    s.mazeType = Dynamic;
    s.gridSize = 40;
    onGridSizeEdited(s);
    s.evolutionPaused = true;
    generateMaze(s, 5u);
    MazeEditor editor;
    editor.follow(s);
    s.editMode = true;
    s.editTool = EditCells;
    advanceEvolution(s);
    ASSERT_EQ(s.generation, 1);
    // Three nodes flipped in generation 1 by one drag along the first column.
    const Graph& shown = *s.automaton->getGraph();
    const std::vector<bool> before = aliveFlags(shown);
    for (const int y : {40, 60, 80, 100, 120})
        editor.pointer(s, 40, y, y == 40, true);
    editor.pointer(s, 40, 120, false, false);
    EXPECT_EQ(s.edits.cells, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {1, 1}, {1, 2}}));
    const Graph& edited = *s.automaton->getGraph();
    for (const int n : {0, 1, 2}) {
        EXPECT_NE(edited.node(n).isAlive(), before[static_cast<std::size_t>(n)]) << n;
        // A generation's corridors are the grid's edges between its live cells.
        for (const int m : s.automaton->getBaseGraph()->neighbors(n))
            EXPECT_EQ(edited.hasEdge(n, m), edited.node(n).isAlive() && edited.node(m).isAlive()) << n << "-" << m;
    }
    // Evolution goes on from the edited generation, as the recipe makes it.
    for (int k = 0; k < 4; ++k)
        advanceEvolution(s);
    MazeRecipe r = mazeRecipeOf(s);
    BuiltMaze made = buildMaze(r, 5u);
    MazeRecipe plain = r;
    plain.edits = MazeEdits{};
    BuiltMaze unedited = buildMaze(plain, 5u);
    for (int k = 1; k <= 5; ++k) {
        made.automaton->evolve();
        applyCellEditsAt(*made.automaton, r.edits, k);
        unedited.automaton->evolve();
    }
    EXPECT_EQ(aliveFlags(*s.automaton->getGraph()), aliveFlags(*made.automaton->getGraph()));
    EXPECT_NE(aliveFlags(*s.automaton->getGraph()), aliveFlags(*unedited.automaton->getGraph()));
    // Undone, the flips are gone from generation 1 onwards when it comes round again.
    editor.undo(s);
    EXPECT_TRUE(s.edits.cells.empty());
    // While evolution runs, Cells edits nothing.
    s.evolutionPaused = false;
    editor.pointer(s, 40, 40, true, true);
    editor.pointer(s, 40, 40, false, false);
    EXPECT_TRUE(s.edits.cells.empty());
}

}  // namespace

namespace {

// A toggled corridor redraws the cached maze layer only around itself; the
// frame is the one a whole redraw gives, pixel for pixel, on every layout.
TEST_F(AppTest, ACorridorToggledOnTheCachedLayerDrawsAsAWholeRedraw) {
    for (const CatalogueEntry& layout : layoutChoices().entries) {
        SCOPED_TRACE(layout.word);
        s.baseGraphType = layout.value;
        s.nonGrid = layout.value % 2 == 1;
        s.costType = layout.value % 2 == 0 ? Terrain : Steps;
        generateMaze(s, 31u);
        MazeEditor editor;
        editor.follow(s);
        s.editMode = true;
        const Graph& grid = *s.gridGraph;
        std::vector<Point> middles;
        for (int a = 0; a < grid.getNodeCount(); a += 17)
            for (const int b : grid.neighbors(a))
                middles.push_back(
                    {(grid.node(a).getX() + grid.node(b).getX()) / 2, (grid.node(a).getY() + grid.node(b).getY()) / 2});
        // The first toggle lays the maze out on its grid; the layer is cached after two frames.
        editor.pointer(s, middles[0].x, middles[0].y, true, true);
        for (int k = 0; k < 3; ++k)
            drawFrame();
        for (std::size_t k = 1; k < middles.size(); ++k) {
            editor.pointer(s, middles[k].x, middles[k].y, false, true);
            drawFrame();
        }
        editor.pointer(s, 0, 0, false, false);
        drawFrame();
        const Frame patched = Frame::read();
        ASSERT_GT(s.edits.toggles.size(), 3u);
        graphics.release();
        drawFrame();
        const Frame whole = Frame::read();
        EXPECT_EQ(patched.rgb, whole.rgb);
        graphics.release(s);
        rebuildBackgroundMesh(s);
    }
}

}  // namespace

namespace {

// A pasted recipe whose edits do not fit its maze: the maze without them,
// and the one line the panel shows in red.
TEST_F(AppTest, ARecipesEditsThatDoNotFitAreLeftOutWithTheirMessage) {
    applyRecipe(s, readRecipeText("grid-size=50&seed=3&end=84&toggle=12-13"));
    generateMaze(s, 3u);
    EXPECT_EQ(s.editsProblem, "toggle 12-13 is not a corridor of the grid: its nodes are not neighbours");
    EXPECT_EQ(s.edits, MazeEdits{});
    EXPECT_EQ(endPointOf(*s.mazeGraph, s.edits), (Point{650, 650}));
    applyRecipe(s, readRecipeText("grid-size=50&seed=3&end=84"));
    generateMaze(s, 3u);
    EXPECT_EQ(s.editsProblem, "");
    EXPECT_EQ(endPointOf(*s.mazeGraph, s.edits), (Point{350, 350}));
}

}  // namespace

namespace {

// Late generations change few cells, and the cached layer is redrawn only
// around them: each frame is the one a whole redraw gives.
TEST_F(AppTest, AQuietGenerationOnTheCachedLayerDrawsAsAWholeRedraw) {
    for (const bool terrain : {false, true}) {
        SCOPED_TRACE(terrain ? "terrain" : "steps");
        s.mazeType = Dynamic;
        s.costType = terrain ? Terrain : Steps;
        s.evolutionPaused = true;
        generateMaze(s, 8u);
        int checked = 0;
        for (int k = 0; k < 40; ++k) {
            advanceEvolution(s);
            drawFrame();
            if (k % 8 != 7) continue;
            const Frame patched = Frame::read();
            graphics.release();
            drawFrame();
            EXPECT_EQ(patched.rgb, Frame::read().rgb) << "generation " << s.generation;
            ++checked;
        }
        EXPECT_EQ(checked, 5);
        graphics.release(s);
        rebuildBackgroundMesh(s);
    }
}

}  // namespace
