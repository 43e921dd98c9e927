// The player walked with the keyboard through the real program: the arrow keys
// and W, A, S, D along a seeded maze's solution to the end, and keys that have
// no corridor in their direction leave it where it is.
#include <gtest/gtest.h>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kDefaultGrid{13, 50, 560};
constexpr int kStart = 0;
constexpr int kEnd = 168;

// The key for a step between grid neighbours: node (r, c) is slot 13r + c,
// r growing to the right and c downwards. Arrows and letters take turns.
std::string keyFor(int from, int to, bool letter) {
    const int d = to - from;
    if (d == kDefaultGrid.side) return letter ? "d" : "Right";
    if (d == -kDefaultGrid.side) return letter ? "a" : "Left";
    if (d == 1) return letter ? "s" : "Down";
    return letter ? "w" : "Up";
}

class KeyboardWalkTest : public MazeFixture {
protected:
    std::optional<std::pair<double, double>> player(const Image& window) {
        return centroidOf(window, 560, 0, 720, 720, palette::player);
    }

    int playerNode(const Image& window) {
        const auto at = player(window);
        return at ? kDefaultGrid.nearestNode(at->first, at->second) : -1;
    }

    // Keys go to the window under the pointer: it rests on the panel's empty
    // bottom corner, where it neither walks the player nor touches a widget.
    void keys(const std::vector<std::string>& names) {
        session.moveTo(540, 712);
        for (const auto& name : names)
            session.key(name);
    }

    // The window as it is, the pointer left where the keys need it.
    Image look(const std::string& name) {
        sleepFor(Millis(200));
        Image image = session.windowShot();
        session.saveArtifact(image, name);
        return image;
    }
};

TEST_F(KeyboardWalkTest, ArrowKeysAndWasdWalkASeededMazeToTheEnd) {
    typeSeed("2026");
    press(Control::Generate, shot());
    const GridMaze maze = readGridMaze(shot("generated"), kDefaultGrid);
    ASSERT_EQ(maze.unclearCount, 0);
    const std::vector<int> route = maze.path(kStart, kEnd);
    ASSERT_GE(route.size(), 25u);

    // Off the grid upwards and leftwards, and into the start's walled side.
    std::vector<std::string> blocked = {"Up", "Left", "w", "a"};
    for (const int n : kDefaultGrid.gridNeighbors(kStart))
        if (!maze.joined(kStart, n)) blocked.push_back(keyFor(kStart, n, false));
    keys(blocked);
    {
        const Image window = look("blocked");
        EXPECT_EQ(playerNode(window), kStart) << "a key without a corridor moved the player";
        EXPECT_EQ(statusWords(window, 560), (std::vector<bool>{true, true, false}));
    }

    std::vector<std::string> walk;
    for (std::size_t i = 1; i < route.size(); ++i)
        walk.push_back(keyFor(route[i - 1], route[i], i % 2 == 0));
    keys(walk);
    const Image walked = look("walked");
    EXPECT_EQ(playerNode(walked), kEnd);
    // "Maze IS solvable", "IS solvable from the player's position", "IS solved".
    EXPECT_EQ(statusWords(walked, 560), (std::vector<bool>{true, true, true}));
    // The trail lies along every corridor walked: red at half opacity.
    for (std::size_t i = 1; i < route.size(); ++i) {
        const int a = route[i - 1], b = route[i];
        const Rgb mid = walked.at((kDefaultGrid.nodeX(a) + kDefaultGrid.nodeX(b)) / 2,
                                  (kDefaultGrid.nodeY(a) + kDefaultGrid.nodeY(b)) / 2);
        EXPECT_TRUE(mid.r >= 250 && mid.g >= 115 && mid.g <= 140 && mid.b >= 115 && mid.b <= 140)
            << "edge " << a << "-" << b << " shows " << toString(mid);
    }

    // At the end, a key into a wall or off the grid leaves the player there.
    std::vector<std::string> stuck = {"Down", "Right"};
    for (const int n : kDefaultGrid.gridNeighbors(kEnd))
        if (!maze.joined(kEnd, n)) stuck.push_back(keyFor(kEnd, n, true));
    keys(stuck);
    EXPECT_EQ(playerNode(look("stuck")), kEnd);
}

}  // namespace
}  // namespace e2e
