// maze-cli generate --mask: a picture of a letter cuts the grid to the
// letter's light pixels; a file that is no picture and a picture that leaves
// fewer than 2 nodes are refused with exit status 2 and no output file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "CliTestSupport.h"
#include "maze/MazeText.h"

namespace clitest {
namespace {

const std::string kFixtures = std::string(MAZE_SOURCE_DIR) + "/tests/cli/fixtures/";

// The 8 x 8 fixture: a light L (columns 1-2 of rows 1-6, rows 5-6 of columns
// 1-6) on black.
bool insideLetterL(int px, int py) {
    return (px >= 1 && px <= 2 && py >= 1 && py <= 6) || (py >= 5 && py <= 6 && px >= 1 && px <= 6);
}

TEST(CliMask, LetterPictureCutsTheMazeToTheLetter) {
    // Side 23 at Grid Size 10: the picture spans 240 maze pixels, 30 (three
    // nodes) per picture pixel, so the L's 20 pixels hold 180 nodes.
    for (const char* generator : {"dfs", "kruskal"}) {
        const RunResult r = runCli({"generate", "--side", "23", "--grid-size", "10", "--generator", generator, "--seed",
                                    "3", "--mask", kFixtures + "letter-l.png", "-o", "-"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream in(r.out);
        const auto maze = readMazeText(in, "maze-cli output");
        ASSERT_EQ(maze->getNodeCount(), 180);
        for (int k = 0; k < maze->getNodeCount(); ++k) {
            const Node& n = maze->node(k);
            EXPECT_TRUE(insideLetterL(n.getX() * 8 / 240, n.getY() * 8 / 240)) << n.getX() << "," << n.getY();
        }
        // A perfect maze over the letter: 179 corridors joining all 180 nodes;
        // the other 529 - 180 nodes of the 23 x 23 grid are left out.
        EXPECT_EQ(maze->edgeCount(), 179);
        const RunResult stats = runCli({"generate", "--side", "23", "--grid-size", "10", "--generator", generator,
                                        "--seed", "3", "--mask", kFixtures + "letter-l.png", "--stats", "-o", "-"});
        EXPECT_NE(stats.err.find("nodes=180 corridors=179 dead_ends="), std::string::npos) << stats.err;
        EXPECT_NE(stats.err.find(" components=1 left_out=349 recipe="), std::string::npos) << stats.err;
        ScratchDir dir;
        writeFile(dir.file("m.txt"), r.out);
        const RunResult solved = runCli({"solve", "-i", dir.file("m.txt")});
        EXPECT_EQ(solved.exitCode, 0) << solved.err;
    }
}

TEST(CliMask, UnreadableOrEmptyingPicturesAreRefused) {
    ScratchDir dir;
    writeFile(dir.file("text.png"), "this is not a picture\n");
    struct Case {
        std::string mask;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("text.png"), "cannot read the --mask picture " + dir.file("text.png") + ": it is not a PNG picture"},
        {dir.file("missing.png"), "cannot read the --mask picture " + dir.file("missing.png") + ": No such file"},
        {kFixtures + "all-dark.png", "leaves 0 nodes of the grid; a maze needs at least 2"},
        // A chunk that claims more bytes than the file holds (found by fuzzing:
        // the decoder would have reserved them first).
        {std::string(MAZE_SOURCE_DIR) + "/tests/fuzz/corpus/mask_png/oom-a1e7499e2e7351d1adbc3289421d4445192f1852",
         "its chunks run past the end of the file"},
    };
    for (const Case& c : cases) {
        const RunResult r = runCli({"generate", "--side", "9", "--mask", c.mask, "-o", dir.file("out.png")});
        EXPECT_EQ(r.exitCode, 2) << c.mask;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
    }
}

}  // namespace
}  // namespace clitest
