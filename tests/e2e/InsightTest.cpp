// The seed field beside Generate and the generation replay, through the real
// program: a typed seed, or a recipe typed there and copied back, makes
// maze-cli's maze, and a replay played to its end leaves the picture it
// started from.
#include <gtest/gtest.h>

#include <cmath>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kDefaultGrid{13, 50, 560};
constexpr GridLayout kExportedGrid{13, 50, 0};

bool parseable(const std::string& text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

class InsightTest : public MazeFixture {
protected:
    Image exportRaw() {
        const std::size_t before = session.exportedFiles().size();
        chooseMenuItem(session, MenuItem::ExportRawMaze);
        std::vector<std::string> files;
        waitUntil(
            [&] {
                files = session.exportedFiles();
                return files.size() > before;
            },
            Millis(5000));
        if (files.size() <= before) return {};
        std::optional<Image> image;
        waitUntil([&] { return (image = Image::load(files.back())).has_value(); }, Millis(3000));
        return image ? *image : Image();
    }

    // Clicks "copy recipe" and reads the clipboard. It stands just before
    // "copy", the last button on the Generate row. The glyphs split a
    // button's colour along the row into runs; those of "copy" lie within its
    // 40 pixels.
    ToolResult copyRecipe(const Image& window) {
        const Widget generate = generateButton(window);
        const auto buttons = buttonsOnRow(window, generate.box.centerY());
        EXPECT_GE(buttons.size(), 3u) << "no copy recipe button beside the seed";
        if (buttons.empty()) return {};
        int copyLeft = buttons.back().first;
        for (const auto& run : buttons)
            if (run.first < copyLeft && run.first > buttons.back().second - 40) copyLeft = run.first;
        const int copyRecipeRight = copyLeft - 8;  // the buttons' spacing
        EXPECT_TRUE(isNear(window.at(copyRecipeRight - 2, generate.box.centerY()), palette::button, 3))
            << "no button just left of copy";
        session.hoverThenClick(copyRecipeRight - 2, generate.box.centerY());
        sleepFor(Millis(200));
        return runTool({"xclip", "-o", "-selection", "clipboard"}, environmentWith({{"DISPLAY", session.display()}}),
                       Millis(5000));
    }

    // The buttons along the row through y: [start, end) runs of the button colour.
    std::vector<std::pair<int, int>> buttonsOnRow(const Image& window, int y) {
        return runsAlongRow(window, y, 0, panelWidth(), [](Rgb c) { return isNear(c, palette::button, 3); });
    }
};

TEST_F(InsightTest, TypedSeedMakesMazeCliMaze) {
    const std::string seed = "271828";
    typeSeed(seed);
    press(Control::Generate, shot());
    const Image window = shot("seeded");
    const GridMaze shown = readGridMaze(window, kDefaultGrid);
    ASSERT_EQ(shown.unclearCount, 0);
    const Image raw = exportRaw();
    ASSERT_EQ(raw.width(), 720);
    session.saveArtifact(raw, "raw");

    const std::string cliPng = session.workDir() + "/cli.png";
    const ToolResult cli =
        runTool({MAZE_CLI_BINARY, "generate", "--seed", seed, "-o", cliPng}, environmentWith({}), Millis(20000));
    ASSERT_EQ(cli.exitCode, 0);
    const auto drawn = Image::load(cliPng);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->width(), 720);
    ASSERT_EQ(drawn->height(), 720);
    // The same corridors at every grid midpoint...
    const GridMaze fromCli = readGridMaze(*drawn, kExportedGrid);
    const GridMaze fromRaw = readGridMaze(raw, kExportedGrid);
    EXPECT_EQ(fromCli.unclearCount, 0);
    EXPECT_EQ(fromRaw.adjacency, fromCli.adjacency);
    EXPECT_EQ(fromRaw.adjacency, shown.adjacency);
    // ...and the same pixels but for a few on curved edges and under
    // maze-cli's start and end markers, as between the two drawings in GL.
    int differing = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 720; ++x) {
            const bool nearMarker = std::hypot(x - 50, y - 50) <= 10.4 || std::hypot(x - 650, y - 650) <= 10.4;
            differing += !nearMarker && drawn->at(x, y) != raw.at(x, y);
        }
    EXPECT_LT(differing, 720 * 720 / 2000) << differing << " pixels differ";

    // Generate again with the seed still typed: the same maze.
    press(Control::Generate, shot());
    const Image again = shot("seeded-again");
    EXPECT_EQ(Image::countDifferences(again, window, 560, 0, 720, 720), 0);
}

TEST_F(InsightTest, CopiedSeedOfARandomMazeMakesItAgain) {
    press(Control::Generate, shot());
    const Image random = shot("random-seed");
    // "copy" is the last button on the Generate row.
    const Widget generate = generateButton(random);
    const auto buttons = buttonsOnRow(random, generate.box.centerY());
    ASSERT_GE(buttons.size(), 2u) << "no copy button beside the seed";
    session.hoverThenClick((buttons.back().first + buttons.back().second) / 2, generate.box.centerY());
    sleepFor(Millis(200));
    const ToolResult clip = runTool({"xclip", "-o", "-selection", "clipboard"},
                                    environmentWith({{"DISPLAY", session.display()}}), Millis(5000));
    ASSERT_EQ(clip.exitCode, 0);
    ASSERT_TRUE(parseable(clip.out)) << "clipboard holds '" << clip.out << "'";

    typeSeed(clip.out);
    press(Control::Generate, shot());
    const Image again = shot("copied-seed");
    EXPECT_EQ(Image::countDifferences(again, random, 560, 0, 720, 720), 0) << "seed " << clip.out;
}

TEST_F(InsightTest, RecipeTypedIntoTheSeedFieldAndCopiedBackMakesMazeCliMaze) {
    // Non-default biases: the window's maze follows them only when the
    // recipe set the sliders.
    const std::string recipe = "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.8&cycle-bias=0.3&seed=4242";
    // The recipe's maze shows as the edit ends, without Generate.
    typeSeed(recipe);
    const Image window = shot("recipe");
    const GridMaze shown = readGridMaze(window, kDefaultGrid);
    ASSERT_EQ(shown.unclearCount, 0);
    EXPECT_GT(shown.corridorCount, 168) << "a cycle bias of 0.3 adds loops to the 168 corridors of a perfect maze";

    const ToolResult clip = copyRecipe(window);
    ASSERT_EQ(clip.exitCode, 0);
    EXPECT_EQ(clip.out, recipe);

    const Image raw = exportRaw();
    ASSERT_EQ(raw.width(), 720);
    const std::string cliPng = session.workDir() + "/cli-recipe.png";
    const ToolResult cli = runTool({MAZE_CLI_BINARY, "generate", "--recipe", clip.out, "-o", cliPng},
                                   environmentWith({}), Millis(20000));
    ASSERT_EQ(cli.exitCode, 0) << cli.out;
    const auto drawn = Image::load(cliPng);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->width(), 720);
    const GridMaze fromCli = readGridMaze(*drawn, kExportedGrid);
    EXPECT_EQ(fromCli.unclearCount, 0);
    EXPECT_EQ(readGridMaze(raw, kExportedGrid).adjacency, fromCli.adjacency);
    EXPECT_EQ(shown.adjacency, fromCli.adjacency);
    int differing = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 720; ++x) {
            const bool nearMarker = std::hypot(x - 50, y - 50) <= 10.4 || std::hypot(x - 650, y - 650) <= 10.4;
            differing += !nearMarker && drawn->at(x, y) != raw.at(x, y);
        }
    EXPECT_LT(differing, 720 * 720 / 2000) << differing << " pixels differ";

    // Another recipe, left with Tab: its maze at once, and "copy recipe" copies it.
    const std::string other =
        "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0.6&seed=77";
    typeSeed(other, "Tab");
    const Image second = shot("recipe-tab");
    const GridMaze secondMaze = readGridMaze(second, kDefaultGrid);
    EXPECT_EQ(secondMaze.unclearCount, 0);
    EXPECT_GT(secondMaze.corridorCount, shown.corridorCount) << "cycle bias 0.6 makes more loops than 0.3";
    const ToolResult copied = copyRecipe(second);
    ASSERT_EQ(copied.exitCode, 0);
    EXPECT_EQ(copied.out, other);
}

TEST_F(InsightTest, ReplayPlaysToTheEndAndLeavesTheFinishedPicture) {
    press(Control::Generate, shot());
    const Image finished = shot("finished");
    ASSERT_EQ(readGridMaze(finished, kDefaultGrid).corridorCount, 168);

    // "Replay" is the text line right below the generator's last slider.
    const auto sections = panel(finished);
    ASSERT_EQ(describe(kindsOf(sections)), describe(expectedPanel(false)));
    const Rect lastSlider = sections[2].widgets.back().box;
    const int header = lastSlider.y + lastSlider.height + 4;
    session.hoverThenClick(45, header + 6);
    const Image open = shot("replay-open");
    // Generation's Play, Pause, Step and End: the first row of buttons below the bar.
    int row = header + 14;
    while (row < 720 && buttonsOnRow(open, row).size() < 4)
        ++row;
    const auto buttons = buttonsOnRow(open, row + 2);
    ASSERT_EQ(buttons.size(), 4u) << "Play, Pause, Step, End";
    const auto centre = [&](int k) {
        return (buttons[static_cast<std::size_t>(k)].first + buttons[static_cast<std::size_t>(k)].second) / 2;
    };

    // Play at 100 steps a second: 168 joins take under two seconds.
    session.hoverThenClick(centre(0), row + 4);
    sleepFor(Millis(300));
    const Image midway = session.windowShot();
    session.saveArtifact(midway, "replay-midway");
    EXPECT_LT(midway.countColor(560, 0, 720, 720, palette::corridor),
              finished.countColor(560, 0, 720, 720, palette::corridor))
        << "the replay should show part of the maze";
    sleepFor(Millis(3000));
    const Image ended = shot("replay-ended");
    EXPECT_EQ(Image::countDifferences(ended, finished, 560, 0, 720, 720), 0);

    // Play, then End at once: the finished picture again.
    session.hoverThenClick(centre(0), row + 4);
    session.hoverThenClick(centre(3), row + 4);
    const Image skipped = shot("replay-end-button");
    EXPECT_EQ(Image::countDifferences(skipped, finished, 560, 0, 720, 720), 0);
}

}  // namespace
}  // namespace e2e
