#include <gtest/gtest.h>

#include "MazeFixture.h"

namespace e2e {
namespace {

using WindowSizeTest = MazeFixture;

TEST_F(WindowSizeTest, Set1600x900CentresTheWindowAndWidensThePanel) {
    chooseMenuItem(session, MenuItem::GraphicsSettings);
    const Image settings = shot("graphics-settings");
    const std::vector<Rect> buttons = firstButtonRowOfActiveWindow(settings);
    ASSERT_EQ(buttons.size(), 3u) << "expected Set 1280x720, Set 1600x900 and Fullscreen";
    session.hoverThenClick(buttons[1].centerX(), buttons[1].centerY());

    const auto geometry = session.waitForGeometry({160, 90, 1600, 900}, Millis(5000));
    ASSERT_TRUE(geometry);
    ASSERT_EQ(*geometry, (WindowGeometry{160, 90, 1600, 900}))
        << "at " << geometry->x << "," << geometry->y << " size " << geometry->width << "x" << geometry->height;
    ASSERT_EQ(panelWidth(), 700);
    const std::string hints = session.sizeHints();
    EXPECT_NE(hints.find("maximum size: 1600 by 900"), std::string::npos) << "resizable after the change: " << hints;

    // The settings window lies over the panel: close it with its title bar's close button.
    const Image withSettings = shot();
    const auto title = activeWindowTitle(withSettings);
    ASSERT_TRUE(title) << "Graphics Settings lost its title bar";
    session.hoverThenClick(title->x + title->width - 11, title->centerY());

    const Image resized = shot("1600x900");
    ASSERT_EQ(resized.width(), 1600);
    EXPECT_FALSE(activeWindowTitle(resized)) << "Graphics Settings did not close";
    // The maze area starts at x = 700 and holds no maze until the next Generate; the
    // panel covers everything left of it (no clear colour shows through below the
    // widgets, which end above y = 700).
    EXPECT_EQ(resized.countColor(700, 0, 900, 900, palette::background), 900 * 900);
    EXPECT_EQ(resized.countColor(0, 700, 700, 200, palette::background), 700 * 200);
    const auto sections = panel(resized);
    ASSERT_EQ(describe(kindsOf(sections)), describe(expectedPanel(false)));
    const int headingRow = sections[0].headingY + 1;
    EXPECT_EQ(resized.at(690, headingRow), palette::separator) << "the heading line stops short of a 700-px panel";
    EXPECT_EQ(resized.at(705, headingRow), palette::background) << "the heading line runs into the maze area";

    // A maze generated now fills the 900 x 900 area: 17 x 17 nodes from x = 750.
    press(Control::Generate, resized);
    const Image generated = shot("1600x900-maze");
    const GridLayout grid{17, 50, 700};
    const GridMaze maze = readGridMaze(generated, grid);
    EXPECT_EQ(maze.unclearCount, 0);
    EXPECT_EQ(maze.corridorCount, 17 * 17 - 1);
    EXPECT_EQ(maze.reachableFrom(0), 17 * 17);
    EXPECT_GT(countNear(generated, grid.nodeX(0), grid.nodeY(0), 12, palette::player), 90);
    const int endBlue = countNear(generated, grid.nodeX(288), grid.nodeY(288), 12, palette::marker);
    EXPECT_TRUE(endBlue >= 240 && endBlue <= 310) << endBlue;
}

}  // namespace
}  // namespace e2e
