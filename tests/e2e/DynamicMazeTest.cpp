/*
 * Drives the running program by mouse and judges it from screenshots: choosing the other maze
 * source must swap the settings panel, and the maze must then change only while the pause box is
 * unticked. The stages run paused, running, paused again, and each starts from the state the one
 * before left on screen. The last stage reads the corridors off the still picture, steps the
 * player along one of them and exits through the menu.
 */
#include <gtest/gtest.h>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kDefaultGrid{13, 50, 560};

// Compares only the 720 pixel square right of x = 560, so a tick or a hover colour in the settings
// panel never counts as a change of the maze.
int mazeAreaDifferences(const Image& a, const Image& b) { return Image::countDifferences(a, b, 560, 0, 720, 720); }

using DynamicMazeTest = MazeFixture;

TEST_F(DynamicMazeTest, AutomatonSettingsReplaceGeneratorAndTheMazeEvolvesUntilPaused) {
    const auto staticPanel = panel(shot());
    ASSERT_EQ(describe(kindsOf(staticPanel)), describe(expectedPanel(false)));
    chooseComboItem(session, staticPanel[0].widgets[0], 1);

    const Image switched = shot("dynamic-panel");
    const auto dynamicPanel = panel(switched);
    ASSERT_EQ(describe(kindsOf(dynamicPanel)), describe(expectedPanel(true)))
        << "Neighborhood Graph joins Graph Settings; Cellular Automata Settings replace Generator Settings";

    // Paused before generating, the first generation stays on screen.
    const Widget pause = dynamicPanel[2].widgets.back();
    session.hoverThenClick(pause.box.centerX(), pause.box.centerY());
    const Image ticked = shot();
    EXPECT_GT(ticked.countColor(pause.box.x, pause.box.y, pause.box.width, pause.box.height, palette::checkMark), 0)
        << "the pause box shows no tick";
    press(Control::Generate, ticked);
    const Image first = shot("generation-0");
    // With 13 nodes a side the numbers run from 0 to 168, so the marker is looked for in the
    // corner opposite the player's start.
    EXPECT_GT(countNear(first, kDefaultGrid.nodeX(168), kDefaultGrid.nodeY(168), 12, palette::marker), 200);
    EXPECT_GT(countNear(first, kDefaultGrid.nodeX(0), kDefaultGrid.nodeY(0), 12, palette::player), 90);
    EXPECT_GT(first.countColor(560, 0, 720, 720, palette::corridor), 0) << "no live corridors drawn";
    sleepFor(Millis(1000));
    EXPECT_EQ(mazeAreaDifferences(first, shot()), 0) << "evolved while paused";

    // Running: a later generation replaces the first one.
    session.hoverThenClick(pause.box.centerX(), pause.box.centerY());
    Image running;
    // Polls every 300 ms and stops at the first picture that differs; running keeps the last one
    // taken, so the artifact is saved on a timeout too.
    const bool evolved = waitUntil(
        [&] {
            running = shot();
            return mazeAreaDifferences(first, running) > 0;
        },
        Millis(6000), Millis(300));
    session.saveArtifact(running, "running");
    EXPECT_TRUE(evolved) << "the maze did not evolve";

    // Paused again: nothing changes any more, and the player may move. The
    // tick shows in the frame that took the click; a busy machine may take a
    // while to draw it, and the maze may still change until then.
    session.hoverThenClick(pause.box.centerX(), pause.box.centerY());
    const bool tickShown = waitUntil(
        [&] {
            const Image now = shot();
            return now.countColor(pause.box.x, pause.box.y, pause.box.width, pause.box.height, palette::checkMark) > 0;
        },
        Millis(5000), Millis(100));
    EXPECT_TRUE(tickShown) << "the pause box shows no tick";
    const Image pausedA = shot("paused");
    sleepFor(Millis(1000));
    const Image pausedB = shot();
    EXPECT_EQ(mazeAreaDifferences(pausedA, pausedB), 0) << "evolved while paused";

    const auto at = centroidOf(pausedB, 560, 0, 720, 720, palette::player);
    ASSERT_TRUE(at) << "no player";
    const int from = kDefaultGrid.nearestNode(at->first, at->second);
    // Corridors come from the same paused picture as the player's position, so they still hold
    // when the step is made.
    const GridMaze maze = readGridMaze(pausedB, kDefaultGrid, true);
    const auto& open = maze.adjacency[static_cast<std::size_t>(from)];
    // A generation may leave the player's node without corridors, and then the step is passed over
    // instead of failing the test.
    if (open.empty()) {
        std::cout << "player node " << from << " has no live corridor; no step to take\n";
    } else {
        const int to = open.front();
        session.moveTo(kDefaultGrid.nodeX(to), kDefaultGrid.nodeY(to));
        sleepFor(Millis(150));
        const Image stepped = shot("stepped");
        const auto now = centroidOf(stepped, 560, 0, 720, 720, palette::player);
        ASSERT_TRUE(now);
        EXPECT_EQ(kDefaultGrid.nearestNode(now->first, now->second), to) << "the player did not step from " << from;
    }

    // Shutting down with a live automaton ends cleanly.
    chooseMenuItem(session, MenuItem::Exit);
    // An empty status means the wait timed out, so it is checked before the exit code is read.
    const auto status = session.waitExit(Millis(10000));
    ASSERT_TRUE(status) << "still running after File > Exit";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(session.stderrText(), "");
}

}  // namespace
}  // namespace e2e
