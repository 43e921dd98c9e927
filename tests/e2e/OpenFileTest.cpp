// File > Open... in the shipped program: a path typed into its window opens a
// map as the maze shown, its scenario file moves the start, and a file that
// cannot be read puts a red line in the panel and leaves the maze alone; files
// dropped on the window (through X's drag-and-drop, as a file manager drops
// them) open the same way.
#include <gtest/gtest.h>

#include <fstream>

#include "MazeFixture.h"
#include "XdndDrop.h"

namespace e2e {
namespace {

class OpenFileTest : public MazeFixture {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = session.workDir() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void open(const std::string& path) {
        chooseMenuItem(session, MenuItem::Open);
        sleepFor(Millis(300));
        session.typeText(path);
        session.holdKey("Return");
    }
    Rgb mazeAt(const Image& window, int x, int y) { return window.at(panelWidth() + x, y); }
    // Red pixels of the panel below its last button row.
    int redUnderControls(const Image& window) {
        const auto sections = panel(window);
        if (sections.empty() || sections.back().widgets.empty()) return 0;
        const Rect last = sections.back().widgets.back().box;
        return window.countColor(0, last.y + last.height, panelWidth(), window.height() - last.y - last.height,
                                 palette::statusFalse, 10);
    }
};

// 5 x 3 cells, the middle column a wall: at grid size 100 (the largest that
// fits the 720-pixel maze area) cell (x, y) is at ((x + 1) * 100, (y + 1) * 100).
const char* const kMap =
    "type octile\nheight 3\nwidth 5\nmap\n"
    "..@..\n"
    "..@..\n"
    "..@..\n";

TEST_F(OpenFileTest, OpenTakesAPathAndABadFileChangesNothing) {
    open(write("small.map", kMap));
    Image window;
    ASSERT_TRUE(waitUntil(
        [&] {
            window = shot();
            return mazeAt(window, 100, 100) == palette::player;
        },
        Millis(10000)))
        << "the player on the map's first cell";
    session.saveArtifact(window, "map-opened");
    EXPECT_EQ(mazeAt(window, 150, 200), palette::corridor);
    EXPECT_EQ(mazeAt(window, 300, 200), palette::background) << "the wall column";
    EXPECT_EQ(mazeAt(window, 650, 650), palette::background) << "nothing past the map";
    EXPECT_EQ(redUnderControls(window), 0);

    open(write("small.map.scen", "version 1\n0\tsmall.map\t5\t3\t0\t2\t1\t0\t2.41421356\n"));
    ASSERT_TRUE(waitUntil(
        [&] {
            window = shot();
            return mazeAt(window, 100, 300) == palette::player;
        },
        Millis(10000)))
        << "the player on the scenario's start";

    const Image before = window;
    open(session.workDir() + "/missing.map");
    ASSERT_TRUE(waitUntil(
        [&] {
            window = shot();
            return redUnderControls(window) > 20;
        },
        Millis(10000)))
        << "the red message";
    session.saveArtifact(window, "missing-file");
    const int side = window.height();
    EXPECT_EQ(Image::countDifferences(before, window, panelWidth(), 0, side, side), 0) << "the maze changed";
}

TEST_F(OpenFileTest, FilesDroppedOnTheWindowOpenAndABadOneChangesNothing) {
    // The scenario comes first in the drop; it still applies after its map.
    const std::string map = write("small.map", kMap);
    const std::string scen = write("small.map.scen", "version 1\n0\tsmall.map\t5\t3\t4\t1\t0\t2\t4.41421356\n");
    session.geometry();
    ASSERT_EQ(dropFiles(session, {scen, map}, panelWidth() + 300, 300), "");
    Image window;
    ASSERT_TRUE(waitUntil(
        [&] {
            window = shot();
            return mazeAt(window, 500, 200) == palette::player;
        },
        Millis(10000)))
        << "the player on the scenario's start, cell (4, 1)";
    session.saveArtifact(window, "dropped-map");
    EXPECT_EQ(mazeAt(window, 300, 200), palette::background) << "the map's wall column";
    EXPECT_EQ(redUnderControls(window), 0);

    const Image before = window;
    ASSERT_EQ(dropFiles(session, {write("broken.map", "type octile\nheight 2\nwidth 2\nmap\n..\n")},
                        panelWidth() + 300, 300),
              "");
    ASSERT_TRUE(waitUntil(
        [&] {
            window = shot();
            return redUnderControls(window) > 20;
        },
        Millis(10000)))
        << "the red message for a truncated map";
    const int side = window.height();
    EXPECT_EQ(Image::countDifferences(before, window, panelWidth(), 0, side, side), 0) << "the maze changed";
}

}  // namespace
}  // namespace e2e
