/*
 * Runs the program once with a display and once without, and checks its window, exit code and
 * output. The first test uses the fixture's running session: it compares the window geometry and
 * size hints, then leaves through the menu and reads the output last. The second starts the binary
 * itself in a temporary directory, with output going to files there, and expects a failed start.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "MazeFixture.h"
#include "Panel.h"

namespace e2e {
namespace {

using StartupTest = MazeFixture;

TEST_F(StartupTest, PrintsVersionsOpensCentredWindowAndExitsCleanlyFromMenu) {
    const auto geometry = session.waitForGeometry({320, 180, 1280, 720}, Millis(5000));
    ASSERT_TRUE(geometry);
    EXPECT_EQ(*geometry, (WindowGeometry{320, 180, 1280, 720}))
        << "at " << geometry->x << "," << geometry->y << " size " << geometry->width << "x" << geometry->height;

    // Not resizable: the window manager is told its minimum and maximum are its size.
    const std::string hints = session.sizeHints();
    EXPECT_NE(hints.find("minimum size: 1280 by 720"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 1280 by 720"), std::string::npos) << hints;

    chooseMenuItem(session, MenuItem::Exit);
    const auto status = session.waitExit(Millis(10000));
    ASSERT_TRUE(status) << "still running after File > Exit";
    EXPECT_EQ(*status, 0);

    // Read after exit, so that buffered output counts too.
    const auto lines = splitLines(session.stdoutText());
    // Must stop the test on a mismatch, since the next checks index lines[0] and lines[1].
    ASSERT_EQ(lines.size(), 2u) << session.stdoutText();
    EXPECT_TRUE(startsWith(lines[0], "OpenGL version: ")) << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "GLEW version: ")) << lines[1];
    EXPECT_EQ(session.stderrText(), "");
}

TEST(StartupWithoutDisplay, ReportsTheWindowingErrorAndExitsWithOne) {
    TempDir dir;
    Process maze;
    Process::Options options;
    options.argv = {MAZE_BINARY};
    // Both variables matter: with only DISPLAY gone, a Wayland session could still offer the
    // program a display.
    options.env = environmentWith({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    options.cwd = dir.path();
    options.stdoutPath = dir.path() + "/out";
    options.stderrPath = dir.path() + "/err";
    ASSERT_TRUE(maze.start(options));
    const auto status = maze.waitExit(Millis(20000));
    ASSERT_TRUE(status) << "maze kept running without a display";
    EXPECT_EQ(*status, 1);

    const auto errors = splitLines(readFile(dir.path() + "/err"));
    // Calling front() on an empty vector is undefined, so this has to be an ASSERT.
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(startsWith(errors.front(), "GLFW Error ")) << errors.front();
    EXPECT_TRUE(splitLines(readFile(dir.path() + "/out")).empty()) << readFile(dir.path() + "/out");
}

}  // namespace
}  // namespace e2e
