// A GUI window over the maze area: the "About" window, always centred and so
// always partly over the maze. The pointer under it must not walk the player,
// and the maze-area export must not show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kDefaultGrid{13, 50, 560};

class GuiOverMazeTest : public MazeFixture {
protected:
    std::optional<int> playerNode(const Image& window) {
        const auto c = centroidOf(window, 560, 0, 720, 720, palette::player);
        if (!c) return std::nullopt;
        return kDefaultGrid.nearestNode(c->first, c->second);
    }

    // The rectangle in which two pictures differ: the window that opened.
    static Rect differingBox(const Image& a, const Image& b) {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.at(x, y) != b.at(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    void walk(const std::vector<int>& nodes) {
        std::vector<std::pair<int, int>> points;
        for (int n : nodes)
            points.emplace_back(kDefaultGrid.nodeX(n), kDefaultGrid.nodeY(n));
        session.trace(points, Millis(60));
    }
};

TEST_F(GuiOverMazeTest, AboutWindowKeepsThePointerAndStaysOutOfTheMazeExport) {
    // Where the About window opens: always centred, so once tells.
    const Image empty = shot();
    chooseMenuItem(session, MenuItem::About);
    const Rect about = differingBox(empty, shot("about-open"));
    ASSERT_GT(about.width, 100) << "the About window did not show";
    ASSERT_GT(about.x + about.width, 660) << "the About window does not reach over the maze";
    session.hoverThenClick(about.x + about.width - 11, about.y + 9);
    // Closed: at most a hover highlight differs where the window was.
    ASSERT_TRUE(waitUntil(
        [&] {
            return Image::countDifferences(shot(), empty, about.x, about.y, about.width, about.height) <
                   about.width * about.height / 10;
        },
        Millis(5000)))
        << "the About window did not close";

    // A corridor path from the player into the window: the nodes before it lie
    // clearly beside the window, the rest clearly under it. Not every random
    // maze has one (a path may enter only where a node sits on the window's
    // edge), so Generate again until one does.
    constexpr int margin = 5;
    auto under = [&](int n) {
        const int x = kDefaultGrid.nodeX(n), y = kDefaultGrid.nodeY(n);
        return x >= about.x + margin && x < about.x + about.width - margin && y >= about.y + margin &&
               y < about.y + about.height - margin;
    };
    auto beside = [&](int n) {
        const int x = kDefaultGrid.nodeX(n), y = kDefaultGrid.nodeY(n);
        return x < about.x - margin || x >= about.x + about.width + margin || y < about.y - margin ||
               y >= about.y + about.height + margin;
    };
    std::vector<int> path;
    std::size_t entry = 0;
    std::optional<Image> generated;
    for (int attempt = 0; attempt < 20 && path.empty(); ++attempt) {
        press(Control::Generate, shot());
        generated = shot("generated");
        const GridMaze maze = readGridMaze(*generated, kDefaultGrid);
        ASSERT_EQ(maze.corridorCount, 168);
        ASSERT_EQ(playerNode(*generated), 0);
        for (int target = 0; target < kDefaultGrid.nodeCount() && path.empty(); ++target) {
            if (!under(target)) continue;
            const std::vector<int> candidate = maze.path(0, target);
            const auto first = std::find_if(candidate.begin(), candidate.end(), under);
            if (first == candidate.begin() || !std::all_of(candidate.begin(), first, beside)) continue;
            path = candidate;
            entry = static_cast<std::size_t>(first - candidate.begin());
        }
    }
    ASSERT_FALSE(path.empty()) << "no maze of 20 had a corridor from the start under the About window";
    const Image bare = *generated;

    chooseMenuItem(session, MenuItem::About);
    ASSERT_GT(differingBox(bare, shot("about-open-over-maze")).width, 100) << "the About window did not show";

    // The export without GUI, About open, is the maze area of the screen as it
    // is with About closed.
    chooseMenuItem(session, MenuItem::ExportWithoutGui);
    std::vector<std::string> files;
    ASSERT_TRUE(waitUntil([&] { return !(files = session.exportedFiles()).empty(); }, Millis(5000)));
    std::optional<Image> exported;
    waitUntil([&] { return (exported = Image::load(files.front())).has_value(); }, Millis(3000));
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->width(), 720);
    ASSERT_EQ(exported->height(), 720);
    session.saveArtifact(*exported, "export-without-gui");
    EXPECT_EQ(Image::countDifferences(*exported, bare.crop(560, 0, 720, 720), 0, 0, 720, 720), 0);

    const int lastBeside = path[entry - 1];

    // Along the path: the player follows up to the window and no further, not
    // even when the pointer then sweeps every node under the window.
    walk(std::vector<int>(path.begin() + 1, path.end()));
    std::vector<int> sweep;
    for (int n = 0; n < kDefaultGrid.nodeCount(); ++n)
        if (under(n)) sweep.push_back(n);
    walk(sweep);
    const Image stopped = shot("stopped-at-window");
    EXPECT_EQ(playerNode(stopped), lastBeside);

    // Closed, the same moves walk the player through to the end of the path.
    session.hoverThenClick(about.x + about.width - 11, about.y + 9);
    const Image closed = shot("about-closed");
    ASSERT_GT(Image::countDifferences(closed, stopped, about.x, about.y, about.width, about.height),
              about.width * about.height / 2)
        << "the About window did not close";
    EXPECT_EQ(playerNode(closed), lastBeside);
    walk(std::vector<int>(path.begin() + static_cast<std::ptrdiff_t>(entry), path.end()));
    EXPECT_EQ(playerNode(shot("walked-on")), path.back());
}

}  // namespace
}  // namespace e2e
