// maze-cli against the window itself. The window's Generate (and its
// evolution step) runs with a seed on a real GL context; its maze must be the
// one maze-cli prints for that seed, and its corridors drawn the way the raw
// export draws them must agree with maze-cli's PNG at every corridor and wall
// midpoint and almost everywhere else.
#include <gtest/gtest.h>

#include <sstream>

#include "CliTestSupport.h"
#include "GlHarness.h"
#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/MazeGraphics.h"
#include "maze/MazeText.h"


namespace {

using clitest::Image;
using clitest::Rgb8;
using clitest::runCli;
using clitest::RunResult;

// One maze described twice, as command-line options and as edits to the window's settings. The two
// halves have to be changed together, or the tests compare different mazes. configure is a plain
// function pointer, so its lambdas cannot capture. generations is the number of evolution steps
// run in the window and has to equal the row's --generations, with 0 where the option is absent.
struct WindowMaze {
    std::vector<std::string> args;  // maze-cli options for the same maze
    void (*configure)(AppSettings&);
    int generations;
};

// The window's settings record with every mesh released at the end.
struct WindowState {
    AppSettings s;
    MazeGraphics graphics;
    // The destructor body runs before the members are destroyed, so release still sees live
    // settings. As a local of a test body, the record also goes before the fixture is torn down.
    ~WindowState() { graphics.release(s); }
};

// configure comes first because the later steps work from the settings it edits. Evolution comes
// last, since it advances the maze that generateMaze made.
void generateInWindow(WindowState& w, const WindowMaze& c, uint32_t seed) {
    c.configure(w.s);
    w.s.updateDerivedMetrics();
    rebuildBackgroundMesh(w.s);
    generateMaze(w.s, seed);
    for (int k = 0; k < c.generations; ++k)
        advanceEvolution(w.s);
}

// Row 3 of kMazes with seed 1 and output "-" becomes: generate --seed 1 --grid-size 20 --height
// 400 --generator dfs -o -. The seed and the output are added here, so a row should not hold them.
std::vector<std::string> cliArgs(const WindowMaze& c, uint32_t seed, const std::string& output) {
    std::vector<std::string> args = {"generate", "--seed", std::to_string(seed)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", output});
    return args;
}

// The PNG test picks rows 0 and 3 by position and relies on their straight orthogonal grid, so a
// row inserted before them changes what it draws.
const WindowMaze kMazes[] = {
    {{}, [](AppSettings&) {}, 0},
    {{"--layout", "hexagonal", "--jitter", "--generator", "dfs"},
     [](AppSettings& s) {
         s.baseGraphType = Hexagonal;
         s.nonGrid = true;
         s.generatorType = DepthFirstSearch;
     },
     0},
    {{"--layout", "diagonal", "--jitter", "--horizontal-bias", "0.7", "--cycle-bias", "0.3"},
     [](AppSettings& s) {
         s.baseGraphType = OrthogonalDiagonal;
         s.nonGrid = true;
         s.horizontalBias = 0.7f;
         // Called after the assignment, because the handler is given only the settings and has to
         // find the new bias there.
         onHorizontalBiasEdited(s);
         s.cycleBias = 0.3f;
     },
     0},
    {{"--grid-size", "20", "--height", "400", "--generator", "dfs"},
     [](AppSettings& s) {
         s.gridSize = 20;
         s.windowHeight = 400;
         // drawLikeRawExport reads a 400 x 400 square starting at x = panelWidth, so the window
         // has to be at least panelWidth + 400 wide.
         s.windowWidth = 960;
         s.generatorType = DepthFirstSearch;
     },
     0},
    {{"--dynamic", "B3/S1234"}, [](AppSettings& s) { s.mazeType = Dynamic; }, 0},
    {{"--layout", "hexagonal", "--jitter", "--dynamic", "B3/S23", "--neighborhood", "diagonal", "--square", "8",
      "--generations", "7"},
     [](AppSettings& s) {
         s.mazeType = Dynamic;
         s.baseGraphType = Hexagonal;
         s.nonGrid = true;
         // The dynamic row above sets no rule, so it relies on B3/S1234 being the default in
         // AppSettings.
         s.rulestring = "B3/S23";
         s.neighborhoodType = NeighborhoodOrthogonalDiagonal;
         s.initialSquareSize = 8;
     },
     7},
};

class CliAgainstWindow : public gltest::GlTest {};

TEST_F(CliAgainstWindow, TextIsTheWindowsMazeForTheSameSeed) {
    for (const WindowMaze& c : kMazes) {
        // The second seed is above 2147483647, so reading it as a signed 32-bit number on either
        // side would show up.
        for (const uint32_t seed : {1u, 3141592653u}) {
            WindowState w;
            generateInWindow(w, c, seed);
            const RunResult r = runCli(cliArgs(c, seed, "-"));
            ASSERT_EQ(r.exitCode, 0) << r.err;
            const std::shared_ptr<Graph> g = w.s.currentMazeGraph();
            ASSERT_TRUE(g);
            EXPECT_EQ(r.out, mazeText(*g)) << "seed " << seed << " with " << ::testing::PrintToString(c.args);
        }
    }
}

TEST_F(CliAgainstWindow, GenerateWithoutASeedReturnsTheSeedOfItsMaze) {
    for (const WindowMaze& c : kMazes) {
        WindowState w;
        c.configure(w.s);
        w.s.updateDerivedMetrics();
        rebuildBackgroundMesh(w.s);
        // The window picks the seed here, so generateInWindow, which passes one, is not used. The
        // seed differs between runs, and the failure message prints it so that the maze can be
        // made again.
        const uint32_t seed = generateMaze(w.s);
        for (int k = 0; k < c.generations; ++k)
            advanceEvolution(w.s);
        const RunResult r = runCli(cliArgs(c, seed, "-"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(w.s.currentMazeGraph());
        EXPECT_EQ(r.out, mazeText(*w.s.currentMazeGraph()))
            << "seed " << seed << " with " << ::testing::PrintToString(c.args);
    }
}

// The maze area as the raw export draws it: background and maze layer into
// an offscreen framebuffer of the window's size, read back top row first.
Image drawLikeRawExport(WindowState& w) {
    const AppSettings& s = w.s;
    GLuint framebuffer = 0, color = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s.windowWidth, s.windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glViewport(0, 0, s.windowWidth, s.windowHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBackground(s);
    w.graphics.drawMazeLayer(s);
    const int side = s.windowHeight;
    std::vector<uint8_t> rgb(static_cast<std::size_t>(side * side * 3));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows must be tightly packed for the index below. With the default alignment of 4, a side of
    // 1050 would pad each 3150-byte row to 3152 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(s.panelWidth, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(0, 0, gltest::kWidth, gltest::kHeight);
    // GL_BACK names a buffer of the default framebuffer, so this has to follow the bind to 0.
    glReadBuffer(GL_BACK);

    Image img;
    img.width = side;
    img.height = side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // OpenGL returns the bottom row first. With a side of 400, the top left pixel starts
            // at byte 399 * 400 * 3 = 478800.
            const std::size_t k = (static_cast<std::size_t>(side - 1 - y) * static_cast<std::size_t>(side) +
                                   static_cast<std::size_t>(x)) * 3;
            img.pixels.push_back({rgb[k], rgb[k + 1], rgb[k + 2]});
        }
    }
    return img;
}

TEST_F(CliAgainstWindow, PngAgreesWithTheWindowsDrawingOnCorridors) {
    constexpr Rgb8 kBackground{29, 29, 29};
    constexpr Rgb8 kPath{255, 255, 255};
    const WindowMaze cases[] = {kMazes[0], kMazes[3],
                                {{"--dynamic", "B3/S1234", "--generations", "3"},
                                 [](AppSettings& s) { s.mazeType = Dynamic; }, 3}};
    clitest::ScratchDir dir;
    for (const WindowMaze& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const uint32_t seed = 271828u;
        WindowState w;
        generateInWindow(w, c, seed);
        const Image window = drawLikeRawExport(w);
        const RunResult r = runCli(cliArgs(c, seed, dir.file("m.png")));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Image cli = clitest::readPng(dir.file("m.png"));
        ASSERT_EQ(cli.width, window.width);
        ASSERT_EQ(cli.height, window.height);

        // Every midpoint between grid neighbours (an orthogonal grid here).
        const Graph& g = *w.s.currentMazeGraph();
        const int side = g.getRows();
        int corridors = 0, walls = 0;
        for (int i = 0; i < g.getNodeCount(); ++i) {
            // Looking only at the next node in the row and the one a row further visits each pair
            // once; -1 means there is none. With side 3, node 2 ends its row and pairs only with
            // node 5.
            for (const int j : {i % side + 1 < side ? i + 1 : -1, i + side < g.getNodeCount() ? i + side : -1}) {
                if (j < 0) continue;
                const int mx = (g.node(i).getX() + g.node(j).getX()) / 2;
                const int my = (g.node(i).getY() + g.node(j).getY()) / 2;
                // An edge touching a dead node counts as a wall.
                const bool corridor = g.hasEdge(i, j) && g.node(i).isAlive() && g.node(j).isAlive();
                const Rgb8 want = corridor ? kPath : kBackground;
                (corridor ? corridors : walls) += 1;
                EXPECT_EQ(window.at(mx, my), want) << "window at " << mx << "," << my;
                EXPECT_EQ(cli.at(mx, my), want) << "maze-cli at " << mx << "," << my;
            }
        }
        // Without both kinds present, an entirely empty or entirely open maze could pass the loop
        // above.
        EXPECT_GT(corridors, 0);
        EXPECT_GT(walls, 0);

        // Elsewhere the two differ only at a few pixels of curved edges (the
        // window's joints are 36-gons) and under maze-cli's start and end markers.
        const double markerReach = w.s.gridSize * 0.1875 + 1.0;
        auto nearMarker = [&](int x, int y) {
            for (const int n : {0, g.getNodeCount() - 1}) {
                const double dx = x - g.node(n).getX(), dy = y - g.node(n).getY();
                if (dx * dx + dy * dy <= markerReach * markerReach) return true;
            }
            return false;
        };
        int differing = 0;
        for (int y = 0; y < cli.height; ++y)
            for (int x = 0; x < cli.width; ++x)
                differing += !(cli.at(x, y) == window.at(x, y)) && !nearMarker(x, y);
        // For a 400 x 400 picture the limit is 80, so at most 79 pixels may differ.
        EXPECT_LT(differing, cli.width * cli.height / 2000) << differing << " pixels differ";
    }
}

}  // namespace
