// A maze opened from a file, as a drop on the window and File > Open... open
// it (openFiles): the maze shown, its grid size, the player, the recipe that
// names the file, the scenario that follows its map, and a file that cannot be
// read leaving everything as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "GlHarness.h"
#include "app/Commands.h"
#include "app/Gui.h"
#include "app/MazeEditor.h"
#include "maze/RecipeText.h"

namespace {

using gltest::AppTest;
using gltest::Frame;
using gltest::Rgb;

class OpenFileTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("maze_open_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        AppTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    Point player() const { return {s.player->getX(), s.player->getY()}; }

    std::filesystem::path dir;
    GuiContext ctx;
};

// 5 x 3, the middle column a wall: cell (x, y) at ((x + 1) * 100, (y + 1) * 100).
const char* const kMap =
    "type octile\nheight 3\nwidth 5\nmap\n"
    "..@..\n"
    "..@..\n"
    "..@..\n";
const char* const kScenario = "version 1\n0\tsmall.map\t5\t3\t0\t2\t1\t0\t2.41421356\n";

TEST_F(OpenFileTest, AMapAndItsScenarioDroppedTogetherOpenInEitherOrder) {
    generateMaze(s, 7u);
    const std::string map = write("small.map", kMap), scen = write("small.map.scen", kScenario);
    openFiles(s, ctx, {scen, map});
    ASSERT_TRUE(s.openedMaze);
    EXPECT_FALSE(s.openFailed) << s.openMessage;
    EXPECT_EQ(s.mazeType, Static);
    EXPECT_TRUE(s.mazeGenerated);
    EXPECT_EQ(s.gridSize, kMaxGridSize);
    ASSERT_EQ(s.mazeGraph->getNodeCount(), 12);
    // The first scenario's start (0, 2) and goal (1, 0); the player on the start.
    EXPECT_EQ(player(), (Point{100, 300}));
    EXPECT_EQ(endPointOf(*s.mazeGraph, s.edits), (Point{200, 100}));
    EXPECT_TRUE(s.solvable);
    // The recipe names the file, the ends, and nothing of a generated maze.
    const std::string recipe = writeRecipeText(mazeRecipeOf(s));
    EXPECT_EQ(recipe, "start=8&end=1&map=small.map");

    // Clear edits goes back to the maze as opened: the scenario's ends stay.
    MazeEditor editor;
    editor.follow(s);
    s.editMode = true;
    toggleCorridor(s.edits, 0, 1);
    applyEdits(s);
    ASSERT_FALSE(s.mazeGraph->hasEdge(0, 1));
    editor.clearEdits(s);
    EXPECT_TRUE(s.mazeGraph->hasEdge(0, 1));
    EXPECT_EQ(writeRecipeText(mazeRecipeOf(s)), "start=8&end=1&map=small.map");

    drawFrame();
    const Frame f = Frame::read();
    EXPECT_EQ(f.atMaze(150, 200), gltest::kWhitePx);       // a corridor between open cells
    EXPECT_EQ(f.atMaze(300, 200), gltest::kBackgroundPx);  // the wall column
    EXPECT_EQ(f.atMaze(100, 300), (Rgb{0, 255, 0}));       // the player on the start
    EXPECT_EQ(f.atMaze(680, 680), gltest::kBackgroundPx);  // past the map
}

TEST_F(OpenFileTest, AFileThatCannotBeOpenedChangesNothing) {
    openFiles(s, ctx, {write("small.map", kMap)});
    ASSERT_TRUE(s.openedMaze);
    const auto graph = s.mazeGraph;
    const auto opened = s.openedMaze;
    const Point at = player();
    const MazeEdits edits = s.edits;
    for (const std::string& bad :
         {(dir / "missing.map").string(), write("bad.map", "type octile\nheight 2\n"), write("fake.png", "text"),
          write("wall.scen", "version 1\n0\tsmall.map\t5\t3\t2\t0\t0\t0\t1\n"), dir.string()}) {
        EXPECT_FALSE(openMazeFile(s, bad)) << bad;
        EXPECT_TRUE(s.openFailed) << bad;
        EXPECT_FALSE(s.openMessage.empty()) << bad;
        EXPECT_EQ(s.mazeGraph, graph);
        EXPECT_EQ(s.openedMaze, opened);
        EXPECT_EQ(s.gridSize, kMaxGridSize);
        EXPECT_EQ(player(), at);
        EXPECT_EQ(s.edits, edits);
        EXPECT_TRUE(s.mazeGenerated);
    }
    // A scenario file without its map: a generated maze stays.
    generateMaze(s, 7u);
    const auto generated = s.mazeGraph;
    const Point start = player();
    EXPECT_FALSE(openMazeFile(s, write("small.map.scen", kScenario)));
    EXPECT_NE(s.openMessage.find("open its map first"), std::string::npos) << s.openMessage;
    EXPECT_EQ(s.mazeGraph, generated);
    EXPECT_EQ(player(), start);
}

TEST_F(OpenFileTest, ARecipeOfAFileNeedsThatFileOpen) {
    const RecipeReading read = readRecipe("toggle=0-1&map=small.map");
    ASSERT_TRUE(read.recipe) << read.error;
    // Without the file: a message, and no maze made from anything else.
    EXPECT_NE(recipeMismatch(s, *read.recipe).find("open that file first"), std::string::npos);
    bool generateNow = true;
    std::string problem;
    EXPECT_FALSE(openAddress(s, "toggle=0-1&map=small.map", generateNow, &problem));
    EXPECT_FALSE(generateNow);
    EXPECT_NE(problem.find("the recipe's maze is the file small.map"), std::string::npos) << problem;
    EXPECT_FALSE(s.mazeGenerated);

    // With it open, the recipe's edits apply to the file's maze.
    openFiles(s, ctx, {write("small.map", kMap)});
    ASSERT_TRUE(s.mazeGraph->hasEdge(0, 1));
    EXPECT_EQ(recipeMismatch(s, *read.recipe), "");
    applyRecipe(s, *read.recipe);
    EXPECT_FALSE(s.mazeGraph->hasEdge(0, 1));
    EXPECT_EQ(writeRecipeText(mazeRecipeOf(s)), "toggle=0-1&map=small.map");

    // Generate makes a maze of the panel again, at its grid size.
    s.edits = MazeEdits{};
    generateMaze(s, 7u);
    EXPECT_FALSE(s.openedMaze);
    EXPECT_EQ(s.gridSize, kMaxGridSize);
    EXPECT_EQ(writeRecipeText(mazeRecipeOf(s)).find("map="), std::string::npos);
}

}  // namespace
