#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kDefaultGrid{13, 50, 560};
constexpr GridLayout kExportedGrid{13, 50, 0};  // the same maze in a maze-area image

class ExportTest : public MazeFixture {
protected:
    // Waits for one more export file; checks that it sorts after every earlier one.
    Image nextExport(const std::string& what) {
        const std::size_t before = known.size();
        std::vector<std::string> files;
        waitUntil(
            [&] {
                files = session.exportedFiles();
                return files.size() > before;
            },
            Millis(5000));
        EXPECT_EQ(files.size(), before + 1) << what << ": expected exactly one new file";
        if (files.size() <= before) return {};
        const std::string newest = files.back();
        EXPECT_TRUE(std::find(known.begin(), known.end(), newest) == known.end())
            << what << ": the new file's name is not larger than the earlier ones";
        known = files;
        std::optional<Image> image;
        waitUntil([&] { return (image = Image::load(newest)).has_value(); }, Millis(3000));
        EXPECT_TRUE(image) << what << ": " << newest << " is not a readable PNG";
        return image ? *image : Image();
    }

    std::vector<std::string> known;
};

TEST_F(ExportTest, ExportsMatchTheScreenAndGetIncreasingNames) {
    // Raw maze before any Generate: the background only.
    chooseMenuItem(session, MenuItem::ExportRawMaze);
    const Image empty = nextExport("raw, no maze");
    ASSERT_EQ(empty.width(), 720);
    ASSERT_EQ(empty.height(), 720);
    EXPECT_EQ(empty.countColor(0, 0, 720, 720, palette::background), 720 * 720);

    press(Control::Generate, shot());
    const Image screen = shot("maze");
    const GridMaze shown = readGridMaze(screen, kDefaultGrid);
    ASSERT_EQ(shown.corridorCount, 168);

    // Show the solution, so that the raw export has a line to leave out.
    const auto sections = panel(screen);
    ASSERT_EQ(describe(kindsOf(sections)), describe(expectedPanel(false)));
    const Widget showSolution = sections[3].widgets[4];
    session.hoverThenClick(showSolution.box.centerX(), showSolution.box.centerY());
    const Image withSolution = shot("solution");
    const std::vector<int> solution = shown.path(0, 168);
    ASSERT_FALSE(solution.empty());
    for (std::size_t i = 1; i < solution.size(); ++i) {
        const int a = solution[i - 1], b = solution[i];
        const Rgb mid = withSolution.at((kDefaultGrid.nodeX(a) + kDefaultGrid.nodeX(b)) / 2,
                                        (kDefaultGrid.nodeY(a) + kDefaultGrid.nodeY(b)) / 2);
        ASSERT_TRUE(mid.b > mid.r + 50) << "no solution line on " << a << "-" << b << ": " << toString(mid);
    }

    // With GUI: the whole window as presented, open menu included.
    hoverMenuItem(session, MenuItem::ExportWithGui);
    const Image menuOpen = session.windowShot();
    session.saveArtifact(menuOpen, "menu-open");
    const auto [itemX, itemY] = menuItemPoint(MenuItem::ExportWithGui);
    session.click(itemX, itemY);
    const Image withGui = nextExport("with GUI");
    ASSERT_EQ(withGui.width(), 1280);
    ASSERT_EQ(withGui.height(), 720);
    session.saveArtifact(withGui, "export-with-gui");
    // Only the chosen item's highlight may differ (hovered or pressed) inside the menu.
    const Rect menuPopup{0, 19, 300, 90};
    int outside = 0, inside = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            if (withGui.at(x, y) != menuOpen.at(x, y)) ++(menuPopup.contains(x, y) ? inside : outside);
    EXPECT_EQ(outside, 0) << "the export differs from the screen outside the open menu";
    EXPECT_LE(inside, 300 * 18) << "more than the chosen item's row differs";
    EXPECT_GT(Image::countDifferences(withGui, withSolution, 0, 19, 300, 90), 2000) << "the open menu is missing";

    // Without GUI: the maze area as presented, markers, player and solution included.
    chooseMenuItem(session, MenuItem::ExportWithoutGui);
    const Image withoutGui = nextExport("without GUI");
    ASSERT_EQ(withoutGui.width(), 720);
    ASSERT_EQ(withoutGui.height(), 720);
    EXPECT_EQ(Image::countDifferences(withoutGui, withSolution.crop(560, 0, 720, 720), 0, 0, 720, 720), 0);

    // Raw maze: background, corridors and joints; no markers, no player, no solution:
    // the screen as it was before the solution was shown, less the three discs.
    chooseMenuItem(session, MenuItem::ExportRawMaze);
    const Image raw = nextExport("raw maze");
    ASSERT_EQ(raw.width(), 720);
    ASSERT_EQ(raw.height(), 720);
    session.saveArtifact(raw, "export-raw");
    const GridMaze rawMaze = readGridMaze(raw, kExportedGrid);
    EXPECT_EQ(rawMaze.unclearCount, 0);
    EXPECT_EQ(rawMaze.adjacency, shown.adjacency);
    EXPECT_EQ(raw.countColor(0, 0, 720, 720, palette::marker), 0) << "start/end markers in the raw export";
    EXPECT_EQ(raw.countColor(0, 0, 720, 720, palette::player), 0) << "player in the raw export";
    EXPECT_EQ(raw.at(kExportedGrid.nodeX(0), kExportedGrid.nodeY(0)), palette::corridor);
    EXPECT_EQ(raw.at(kExportedGrid.nodeX(168), kExportedGrid.nodeY(168)), palette::corridor);
    const Image screenMaze = screen.crop(560, 0, 720, 720);
    int elsewhere = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 720; ++x) {
            const bool nearMarker = std::hypot(x - 50, y - 50) < 12 || std::hypot(x - 650, y - 650) < 12;
            if (!nearMarker && raw.at(x, y) != screenMaze.at(x, y)) ++elsewhere;
        }
    EXPECT_EQ(elsewhere, 0) << "the raw export differs from the screen away from the markers";

    // The screen shows the full picture again afterwards.
    const Image after = shot("after-exports");
    EXPECT_EQ(Image::countDifferences(after, withSolution, 0, 0, 1280, 720), 0);
    EXPECT_EQ(session.exportedFiles().size(), 4u);
}

}  // namespace
}  // namespace e2e
