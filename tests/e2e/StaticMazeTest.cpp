#include <gtest/gtest.h>

#include <cmath>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kDefaultGrid{13, 50, 560};
constexpr int kStart = 0;
constexpr int kEnd = 168;

// Disc areas of the 36-sided polygons: start/end radius 9.375 px, player 6.25 px.
constexpr int kMarkerAreaMin = 240, kMarkerAreaMax = 310;
constexpr int kPlayerAreaMin = 100, kPlayerAreaMax = 145;

int mazeAreaCount(const Image& window, Rgb c) { return window.countColor(560, 0, 720, 720, c); }

// The white run through a corridor's midpoint, across the corridor.
int corridorWidthAt(const Image& window, const GridLayout& grid, int a, int b) {
    const int mx = (grid.nodeX(a) + grid.nodeX(b)) / 2, my = (grid.nodeY(a) + grid.nodeY(b)) / 2;
    const bool alongX = grid.nodeY(a) == grid.nodeY(b);
    int width = 0;
    for (int d = -30; d <= 30; ++d) {
        const Rgb c = alongX ? window.at(mx, my + d) : window.at(mx + d, my);
        if (c == palette::corridor) ++width;
    }
    return width;
}

class StaticMazeTest : public MazeFixture {
protected:
    // Generates at the defaults and checks what every later step relies on.
    GridMaze generate(Image* picture = nullptr) {
        press(Control::Generate, shot());
        const Image window = shot("generated");
        if (picture != nullptr) *picture = window;
        return readGridMaze(window, kDefaultGrid);
    }

    // Player centre from its green pixels, and how many there are.
    std::optional<std::pair<double, double>> player(const Image& window, int* count = nullptr) {
        return centroidOf(window, 560, 0, 720, 720, palette::player, count);
    }
};

TEST_F(StaticMazeTest, GenerateDrawsAPerfectGridMazeWithMarkersAndStatus) {
    const Image before = shot("before");
    EXPECT_EQ(describe(kindsOf(panel(before))), describe(expectedPanel(false)));
    EXPECT_EQ(statusWords(before, 560), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(mazeAreaCount(before, palette::background), 720 * 720) << "no maze before Generate";

    Image window;
    const GridMaze maze = generate(&window);
    EXPECT_EQ(maze.unclearCount, 0) << "corridor midpoints must be white or background";
    EXPECT_EQ(maze.corridorCount, 168) << "a spanning tree of the 169 nodes";
    EXPECT_EQ(maze.reachableFrom(kStart), 169);

    // Corridors are 25 px wide.
    for (int a = 0; a < kDefaultGrid.nodeCount(); ++a)
        for (int b : maze.adjacency[static_cast<std::size_t>(a)])
            if (a < b) {
                const int width = corridorWidthAt(window, kDefaultGrid, a, b);
                EXPECT_TRUE(width >= 24 && width <= 26) << "corridor " << a << "-" << b << " is " << width << " px";
            }

    // Joints are discs of the corridor width: a dead end is rounded beyond its node,
    // not cut square.
    int deadEnds = 0;
    for (int n = 0; n < kDefaultGrid.nodeCount(); ++n) {
        if (n == kStart || n == kEnd || maze.adjacency[static_cast<std::size_t>(n)].size() != 1) continue;
        ++deadEnds;
        const int other = maze.adjacency[static_cast<std::size_t>(n)][0];
        const int dx = (kDefaultGrid.nodeX(n) - kDefaultGrid.nodeX(other)) / 50;  // away from the corridor
        const int dy = (kDefaultGrid.nodeY(n) - kDefaultGrid.nodeY(other)) / 50;
        const int x = kDefaultGrid.nodeX(n), y = kDefaultGrid.nodeY(n);
        // A node lies on a pixel corner, so pixel x + d has its centre d + 0.5 to the
        // right and pixel x - d - 1 the same distance to the left.
        auto offset = [](int direction, int d) { return direction > 0 ? d : (direction < 0 ? -d - 1 : 0); };
        auto sample = [&](int along, int across) {
            return window.at(x + offset(dx, along) + offset(dy != 0 ? 1 : 0, across),
                             y + offset(dy, along) + offset(dx != 0 ? 1 : 0, across));
        };
        EXPECT_EQ(sample(10, 0), palette::corridor) << "dead end " << n << " has no round cap";
        EXPECT_EQ(sample(14, 0), palette::background) << "dead end " << n << " reaches too far";
        EXPECT_EQ(sample(9, 9), palette::background) << "dead end " << n << " is square, not round";
    }
    EXPECT_GE(deadEnds, 1);

    // Start and end discs in blue, the player in green on the start.
    const int sx = kDefaultGrid.nodeX(kStart), sy = kDefaultGrid.nodeY(kStart);
    const int ex = kDefaultGrid.nodeX(kEnd), ey = kDefaultGrid.nodeY(kEnd);
    const int endBlue = countNear(window, ex, ey, 12, palette::marker);
    EXPECT_TRUE(endBlue >= kMarkerAreaMin && endBlue <= kMarkerAreaMax) << endBlue << " blue pixels at the end";
    const int startGreen = countNear(window, sx, sy, 12, palette::player);
    const int startBlue = countNear(window, sx, sy, 12, palette::marker);
    EXPECT_TRUE(startGreen >= kPlayerAreaMin && startGreen <= kPlayerAreaMax) << startGreen << " green at the start";
    EXPECT_TRUE(startBlue + startGreen >= kMarkerAreaMin && startBlue + startGreen <= kMarkerAreaMax)
        << startBlue << " blue around the player at the start";
    EXPECT_EQ(mazeAreaCount(window, palette::marker), endBlue + startBlue) << "blue only on the two markers";
    EXPECT_EQ(mazeAreaCount(window, palette::player), startGreen) << "green only on the player";
    for (int n = 1; n < kEnd; ++n)
        EXPECT_EQ(window.at(kDefaultGrid.nodeX(n), kDefaultGrid.nodeY(n)), palette::corridor) << "joint " << n;

    EXPECT_EQ(statusWords(window, 560), (std::vector<bool>{true, true, false}));
}

TEST_F(StaticMazeTest, WalkingTheSolutionSolvesTheMazeAndResetAndClearUndoIt) {
    const GridMaze maze = generate();
    ASSERT_EQ(maze.unclearCount, 0);
    const std::vector<int> route = maze.path(kStart, kEnd);
    ASSERT_GE(route.size(), 25u) << "the shortest grid path already has 25 nodes";

    // A pointer over a node two corridors away, or across a wall, moves nothing.
    const int wallNeighbor = [&] {
        for (int n : kDefaultGrid.gridNeighbors(kStart))
            if (!maze.joined(kStart, n)) return n;
        return -1;
    }();
    if (wallNeighbor >= 0) session.moveTo(kDefaultGrid.nodeX(wallNeighbor), kDefaultGrid.nodeY(wallNeighbor));
    session.moveTo(kDefaultGrid.nodeX(route[2]), kDefaultGrid.nodeY(route[2]));
    sleepFor(Millis(100));
    {
        const Image window = shot("not-moved");
        const auto at = player(window);
        ASSERT_TRUE(at);
        EXPECT_EQ(kDefaultGrid.nearestNode(at->first, at->second), kStart) << "the player jumped";
    }

    // Node by node along the solution, as a hand would move.
    std::vector<std::pair<int, int>> points;
    for (std::size_t i = 1; i < route.size(); ++i)
        points.emplace_back(kDefaultGrid.nodeX(route[i]), kDefaultGrid.nodeY(route[i]));
    session.trace(points, Millis(30));
    sleepFor(Millis(200));
    const Image walked = shot("walked");
    int green = 0;
    const auto at = player(walked, &green);
    ASSERT_TRUE(at) << "no player";
    EXPECT_EQ(kDefaultGrid.nearestNode(at->first, at->second), kEnd);
    EXPECT_TRUE(green >= kPlayerAreaMin && green <= kPlayerAreaMax) << green;
    EXPECT_EQ(statusWords(walked, 560), (std::vector<bool>{true, true, true}));

    // The walked path: red at half opacity along every corridor of the route.
    for (std::size_t i = 1; i < route.size(); ++i) {
        const int a = route[i - 1], b = route[i];
        const Rgb mid = walked.at((kDefaultGrid.nodeX(a) + kDefaultGrid.nodeX(b)) / 2,
                                  (kDefaultGrid.nodeY(a) + kDefaultGrid.nodeY(b)) / 2);
        EXPECT_TRUE(mid.r >= 250 && mid.g >= 115 && mid.g <= 140 && mid.b >= 115 && mid.b <= 140)
            << "edge " << a << "-" << b << " shows " << toString(mid);
    }
    EXPECT_EQ(readGridMaze(walked, kDefaultGrid, true).adjacency, maze.adjacency) << "walking changed the maze";

    // Reset: same maze, player back on the start, trail gone, not solved.
    press(Control::Reset, walked);
    const Image reset = shot("reset");
    const GridMaze again = readGridMaze(reset, kDefaultGrid);
    EXPECT_EQ(again.unclearCount, 0) << "the walked path is still drawn";
    EXPECT_EQ(again.adjacency, maze.adjacency);
    const auto back = player(reset);
    ASSERT_TRUE(back);
    EXPECT_EQ(kDefaultGrid.nearestNode(back->first, back->second), kStart);
    EXPECT_EQ(statusWords(reset, 560), (std::vector<bool>{true, true, false}));

    // Clear: the maze area is empty; the status lines keep their values.
    press(Control::Clear, reset);
    const Image cleared = shot("cleared");
    EXPECT_EQ(mazeAreaCount(cleared, palette::background), 720 * 720);
    EXPECT_EQ(statusWords(cleared, 560), (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace e2e
