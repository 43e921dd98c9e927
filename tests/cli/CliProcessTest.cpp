// The maze-cli binary run as a child process: exit codes and messages for bad
// input with no file left behind, solve's verdicts, and the pictures read back
// by independent readers (cairo for PNG, rsvg-convert for SVG, poppler's
// pdfinfo and pdftoppm for PDF), checked at every corridor and wall midpoint
// of the maze the same seed gives as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "CliTestSupport.h"
#include "maze/MazeText.h"

namespace clitest {
namespace {

constexpr Rgb8 kBackground{29, 29, 29};
constexpr Rgb8 kPath{255, 255, 255};

std::shared_ptr<Graph> mazeFromText(const std::string& text) {
    std::istringstream in(text);
    return readMazeText(in, "maze-cli output");
}

// Checks the picture at every midpoint between grid neighbours of a 13 x 13
// orthogonal maze at grid size 50: path colour where the maze has the
// corridor, background where it has none. `at` maps maze pixels to the
// picture's colour there.
template <typename At>
void expectCorridorsAndWalls(const Graph& maze, At at, const std::string& what) {
    constexpr int kSide = 13;
    int corridors = 0, walls = 0;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const int i = r * kSide + c;
            const int next[2] = {r + 1 < kSide ? i + kSide : -1, c + 1 < kSide ? i + 1 : -1};
            for (const int j : next) {
                if (j < 0) continue;
                const int mx = (maze.node(i).getX() + maze.node(j).getX()) / 2;
                const int my = (maze.node(i).getY() + maze.node(j).getY()) / 2;
                const bool corridor = maze.hasEdge(i, j) && maze.node(i).isAlive() && maze.node(j).isAlive();
                const Rgb8 got = at(mx, my);
                const Rgb8 want = corridor ? kPath : kBackground;
                corridors += corridor;
                walls += !corridor;
                EXPECT_EQ(got, want) << what << ": " << (corridor ? "corridor" : "wall") << " midpoint " << mx << ","
                                     << my << " is " << got.r << "," << got.g << "," << got.b;
            }
        }
    }
    EXPECT_EQ(corridors + walls, 2 * kSide * (kSide - 1));
    EXPECT_GT(corridors, 0);
    EXPECT_GT(walls, 0);
}

std::vector<std::string> withArgs(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<std::string> kMaze = {"generate", "--seed", "20240607", "--cycle-bias", "0.2"};

TEST(CliProcess, PngHasTheTextMazesCorridorsAndMarkers) {
    ScratchDir dir;
    const RunResult text = runCli(withArgs(kMaze, {"-o", "-"}));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.err, "");  // a given seed is not echoed
    const auto maze = mazeFromText(text.out);
    ASSERT_EQ(maze->getNodeCount(), 169);

    const RunResult png = runCli(withArgs(kMaze, {"-o", dir.file("m.png")}));
    ASSERT_EQ(png.exitCode, 0) << png.err;
    const Image img = readPng(dir.file("m.png"));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 720);
    expectCorridorsAndWalls(
        *maze, [&](int x, int y) { return img.at(x, y); }, "png");
    // Start and end markers: start/end colour at both end nodes.
    EXPECT_EQ(img.at(50, 50), (Rgb8{0, 0, 255}));
    EXPECT_EQ(img.at(650, 650), (Rgb8{0, 0, 255}));
    // No antialiasing: only background, path and marker colours appear.
    for (const Rgb8& p : img.pixels)
        ASSERT_TRUE(p == kBackground || p == kPath || p == (Rgb8{0, 0, 255}))
            << "stray colour " << p.r << "," << p.g << "," << p.b;
}

TEST(CliProcess, SolutionIsDrawnHalfTransparentAlongTheSolverPath) {
    ScratchDir dir;
    const RunResult text = runCli(withArgs(kMaze, {"-o", dir.file("m.txt")}));
    ASSERT_EQ(text.exitCode, 2);  // a .txt file is not an output format
    const RunResult maze = runCli(withArgs(kMaze, {"-o", "-"}));
    writeFile(dir.file("m.txt"), maze.out);
    const RunResult solved = runCli({"solve", "-i", dir.file("m.txt"), "--solver", "bfs"});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    std::istringstream lines(solved.out);
    std::string verdict, path;
    std::getline(lines, verdict);
    std::getline(lines, path);
    EXPECT_EQ(verdict, "solvable");
    EXPECT_EQ(path.substr(0, 6), "50,50 ");
    EXPECT_EQ(path.substr(path.size() - 8), " 650,650");

    const RunResult png = runCli(withArgs(kMaze, {"--solve", "bfs", "-o", dir.file("s.png")}));
    ASSERT_EQ(png.exitCode, 0) << png.err;
    const Image img = readPng(dir.file("s.png"));
    ASSERT_EQ(img.width, 720);
    // Midpoints of the path's steps: the solution colour (0, 25, 185) at half
    // opacity over the white corridor.
    std::istringstream points(path);
    std::string point;
    std::vector<std::pair<int, int>> xy;
    while (points >> point)
        xy.emplace_back(std::stoi(point.substr(0, point.find(','))), std::stoi(point.substr(point.find(',') + 1)));
    ASSERT_GE(xy.size(), 25u);
    for (std::size_t k = 1; k < xy.size(); ++k) {
        const Rgb8 p = img.at((xy[k - 1].first + xy[k].first) / 2, (xy[k - 1].second + xy[k].second) / 2);
        EXPECT_NEAR(p.r, 128, 1);
        EXPECT_NEAR(p.g, 140, 1);
        EXPECT_NEAR(p.b, 220, 1);
    }
}

TEST(CliProcess, SvgIsOneCorridorPathAndRendersTheSameCorridors) {
    ScratchDir dir;
    const auto maze = mazeFromText(runCli(withArgs(kMaze, {"-o", "-"})).out);
    const RunResult svg = runCli(withArgs(kMaze, {"--solve", "astar", "-o", dir.file("m.svg")}));
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    const std::string doc = readFile(dir.file("m.svg"));
    EXPECT_EQ(doc.rfind("<?xml", 0), 0u);
    EXPECT_NE(doc.find("viewBox=\"0 0 720 720\""), std::string::npos);
    // Background, corridors, markers and solution: the corridors are one path
    // with round caps and joins at the line width.
    std::size_t corridorPaths = 0;
    for (std::size_t at = doc.find("stroke-width:25;"); at != std::string::npos;
         at = doc.find("stroke-width:25;", at + 1))
        ++corridorPaths;
    EXPECT_EQ(corridorPaths, 1u);
    EXPECT_NE(doc.find("stroke-linecap:round;stroke-linejoin:round"), std::string::npos);

    // rsvg-convert parses the XML and renders it.
    const RunResult render =
        runShell("rsvg-convert -b '#ff00ff' -o '" + dir.file("svg.png") + "' '" + dir.file("m.svg") + "'");
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const Image img = readPng(dir.file("svg.png"));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 720);
    // Solution-free midpoints only: render without the solution for the full check.
    const RunResult plain = runCli(withArgs(kMaze, {"-o", dir.file("p.svg")}));
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(runShell("rsvg-convert -o '" + dir.file("p.png") + "' '" + dir.file("p.svg") + "'").exitCode, 0);
    const Image plainImg = readPng(dir.file("p.png"));
    ASSERT_EQ(plainImg.width, 720);
    expectCorridorsAndWalls(
        *maze, [&](int x, int y) { return plainImg.at(x, y); }, "svg");
}

TEST(CliProcess, PdfIsA4WithTheMazeCentredAndAnOptionalSolutionPage) {
    ScratchDir dir;
    const auto maze = mazeFromText(runCli(withArgs(kMaze, {"-o", "-"})).out);
    struct Case {
        std::vector<std::string> extra;
        int pages;
    };
    for (const Case& c : {Case{{}, 1}, Case{{"--solution-page"}, 2}}) {
        const std::string pdf = dir.file(std::to_string(c.pages) + ".pdf");
        const RunResult run = runCli(withArgs(withArgs(kMaze, c.extra), {"-o", pdf}));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const RunResult info = runShell("pdfinfo '" + pdf + "'");
        ASSERT_EQ(info.exitCode, 0) << info.err;
        EXPECT_NE(info.out.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;

        // At 144 dpi a point is 2 pixels; the maze's 720 units fill the page
        // width less two 36-point margins and sit centred.
        const std::string prefix = dir.file("page" + std::to_string(c.pages));
        const RunResult ppm = runShell("pdftoppm -r 144 -png '" + pdf + "' '" + prefix + "'");
        ASSERT_EQ(ppm.exitCode, 0) << ppm.err;
        const double side = 595.2756 - 72.0;
        const double scale = side / 720.0 * 2.0;
        const double left = (595.2756 - side) / 2.0 * 2.0;
        const double top = (841.8898 - side) / 2.0 * 2.0;
        std::vector<Image> pages;
        for (int p = 1; p <= c.pages; ++p) {
            pages.push_back(readPng(prefix + "-" + std::to_string(p) + ".png"));
            ASSERT_EQ(pages.back().width, 1191);
            ASSERT_EQ(pages.back().height, 1684);
            EXPECT_EQ(pages.back().at(10, 10), (Rgb8{255, 255, 255}));  // the margin is blank paper
            expectCorridorsAndWalls(
                *maze,
                [&](int x, int y) {
                    const Rgb8 px =
                        pages.back().at(static_cast<int>(left + x * scale), static_cast<int>(top + y * scale));
                    // pdftoppm smooths edges; the midpoints are far from any edge but allow a step of rounding.
                    auto snap = [](const Rgb8& v, const Rgb8& to) {
                        return std::abs(v.r - to.r) <= 2 && std::abs(v.g - to.g) <= 2 && std::abs(v.b - to.b) <= 2;
                    };
                    // On the solution page a corridor may carry the half-transparent solution line.
                    const bool solutionLine = p == 2 && snap(px, Rgb8{127, 139, 219});
                    return snap(px, kPath) || solutionLine ? kPath : snap(px, kBackground) ? kBackground : px;
                },
                "pdf page " + std::to_string(p));
        }
        if (c.pages == 2) {
            // Page 2 adds the solution: the first step from the start is path-coloured on page 1 only.
            int differing = 0;
            for (std::size_t k = 0; k < pages[0].pixels.size(); ++k)
                differing += !(pages[0].pixels[k] == pages[1].pixels[k]);
            EXPECT_GT(differing, 1000);
        }
    }
}

TEST(CliProcess, WithoutASeedTheClockSeedIsPrintedAndMakesTheMazeAgain) {
    const RunResult first = runCli({"generate", "--jitter", "--layout", "hexagonal", "-o", "-"});
    ASSERT_EQ(first.exitCode, 0);
    const std::string prefix = "maze-cli: seed ";
    ASSERT_EQ(first.err.rfind(prefix, 0), 0u) << first.err;
    const std::string seed = first.err.substr(prefix.size(), first.err.find(' ', prefix.size()) - prefix.size());
    const RunResult again = runCli({"generate", "--jitter", "--layout", "hexagonal", "--seed", seed, "-o", "-"});
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(std::count(first.err.begin(), first.err.end(), '\n'), 1);
}

TEST(CliProcess, SolveVerdictsAndEnds) {
    ScratchDir dir;
    // 0 - 1 - 2 in a row, 3 cut off.
    writeFile(dir.file("row.txt"), "0 0 0 1 1\n1 10 0 1 0 2\n2 20 0 1 1\n3 30 0 1\n");
    struct Case {
        std::vector<std::string> extra;
        int exitCode;
        std::string out;
    };
    const Case cases[] = {
        {{}, 1, "not solvable\n"},
        {{"--to", "20,0"}, 0, "solvable\n0,0 10,0 20,0\n"},
        {{"--from", "20,0", "--to", "0,0", "--solver", "dijkstra"}, 0, "solvable\n20,0 10,0 0,0\n"},
        {{"--from", "10,0", "--to", "10,0"}, 0, "solvable\n10,0\n"},
        // Every search prints the path from --from to --to, whichever end it
        // hands back first.
        {{"--to", "20,0", "--solver", "greedy"}, 0, "solvable\n0,0 10,0 20,0\n"},
        {{"--from", "20,0", "--to", "0,0", "--solver", "bibfs"}, 0, "solvable\n20,0 10,0 0,0\n"},
        {{"--to", "20,0", "--solver", "dfs"}, 0, "solvable\n0,0 10,0 20,0\n"},
        {{"--to", "20,0", "--solver", "wall"}, 0, "solvable\n0,0 10,0 20,0\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = runCli(withArgs({"solve", "-i", dir.file("row.txt")}, c.extra));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    const RunResult piped = runCli({"solve", "-i", "-", "--to", "10,0"}, dir.file("row.txt"));
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.out, "solvable\n0,0 10,0\n");

    // The wall follower round an island: the end can be reached, but the
    // hand on the wall never gets there; it stops and says so.
    const RunResult loops = runCli({"generate", "--seed", "3", "--side", "15", "--cycle-bias", "0.6", "-o", "-"});
    writeFile(dir.file("loops.txt"), loops.out);
    const RunResult island = runCli({"solve", "-i", dir.file("loops.txt"), "--solver", "wall", "--from", "350,350"});
    EXPECT_EQ(island.exitCode, 1);
    EXPECT_EQ(island.out, "no path found\n");
    EXPECT_EQ(island.err, "");
    EXPECT_EQ(runCli({"solve", "-i", dir.file("loops.txt"), "--solver", "bfs", "--from", "350,350"}).exitCode, 0);
}

TEST(CliProcess, BadInputGivesOneLineExitTwoAndNoFile) {
    ScratchDir dir;
    writeFile(dir.file("bad.txt"), "0 0 0 1\n1 10 0 1 5\n");
    std::filesystem::create_directory(dir.path() / "taken.png");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string out = dir.file("out.png");
    const Case cases[] = {
        {{"generate", "--frob", "-o", out}, "unknown option --frob for generate"},
        {{"generate", "--side", "1001", "-o", out}, "--side takes a whole number from 1 to 1000, not \"1001\""},
        {{"generate", "--horizontal-bias", "1.5", "-o", out},
         "--horizontal-bias takes a number from 0 to 1, not \"1.5\""},
        {{"generate", "--layout", "square", "-o", out},
         "--layout takes orthogonal, hexagonal, diagonal, triangular or circular, not \"square\""},
        {{"generate", "--dynamic", "B3S23", "-o", out}, "--dynamic takes a rulestring such as B3/S1234"},
        {{"generate", "-o", dir.file("out.gif")}, "cannot tell the format of"},
        {{"generate", "-o", dir.file("missing/out.png")},
         "cannot write " + dir.file("missing/out.png") + ": No such file or directory"},
        {{"generate", "-o", dir.file("taken.png")}, "cannot write " + dir.file("taken.png") + ": Is a directory"},
        {{"solve", "-i", dir.file("nothing.txt")}, "cannot read " + dir.file("nothing.txt")},
        {{"solve", "-i", dir.file("bad.txt")}, dir.file("bad.txt") + ":2: neighbour 5 is not a node"},
        {{"solve", "-i", dir.file("bad.txt"), "--solver", "greedier"},
         "--solver takes bfs, dijkstra, astar, greedy, bibfs, bidijkstra, biastar, dfs or wall, not \"greedier\""},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
    };
    for (const Case& c : cases) {
        const RunResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.err.rfind("maze-cli: " + c.message, 0), 0u) << r.err << "expected: " << c.message;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Only what the test made is there: no output and no temporary file.
    std::vector<std::string> left = dir.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"bad.txt", "taken.png"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "taken.png"));
}

// Input that once ran out of memory, or overflowed the stack, is answered in
// 32 MB of address space: reading any of it whole would not fit. The timeout
// only keeps a regression from hanging the suite.
TEST(CliProcess, HostileInputIsAnsweredInBoundedMemory) {
    const std::string limiter = "timeout 60 prlimit --as=33554432";
    ScratchDir dir;
    {
        // 100 MB on one line: a node with fifty million neighbours.
        std::ofstream out(dir.file("long.txt"), std::ios::binary);
        out << "0 0 0 1";
        std::string chunk;
        for (int k = 0; k < 500000; ++k)
            chunk += " 1";
        for (int k = 0; k < 100; ++k)
            out << chunk;
        out << "\n";
    }
    writeFile(dir.file("twice.txt"), "0 0 0 1 2\n1 10 0 1\n2 10 0 1 0\n");
    struct Case {
        std::vector<std::string> args;
        std::string stdinFile;
        std::string message;
    };
    const Case cases[] = {
        {{"solve", "-i", "/dev/zero"}, "", "/dev/zero:1: line longer than 256 characters"},
        {{"solve", "-i", "-"}, "/dev/zero", "standard input:1: line longer than 256 characters"},
        {{"solve", "-i", dir.file("long.txt")}, "", dir.file("long.txt") + ":1: line longer than 256 characters"},
        {{"solve", "-i", dir.file("twice.txt"), "--solver", "bfs"},
         "",
         dir.file("twice.txt") + ":3: node 2 is at the same position as node 1"},
    };
    for (const Case& c : cases) {
        const RunResult r = runCliWithin(limiter, c.args, c.stdinFile);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.err, "maze-cli: " + c.message + "\n");
        EXPECT_EQ(r.out, "");
    }

    // 30,000 digits make a valid rulestring, the same rule as B3/S1.
    const std::string rule = std::string("B").append(30000, '3').append("/S1");
    const RunResult huge = runCliWithin(limiter, {"generate", "--dynamic", rule, "--seed", "5", "-o", "-"});
    const RunResult plain = runCli({"generate", "--dynamic", "B3/S1", "--seed", "5", "-o", "-"});
    EXPECT_EQ(huge.exitCode, 0) << huge.err;
    EXPECT_EQ(huge.err, "");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(huge.out, plain.out);

    std::vector<std::string> left = dir.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"long.txt", "twice.txt"}));
}

TEST(CliProcess, LargestMazeSizesStayWithinLimits) {
    ScratchDir dir;
    const std::vector<std::string> big = {"generate", "--side", "215", "--seed", "1", "--solve", "astar"};
    for (const std::string ext : {"png", "svg", "pdf"}) {
        const RunResult r = runCli(withArgs(big, {"-o", dir.file("big." + ext)}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_LT(std::filesystem::file_size(dir.file("big." + ext)), 2u * 1024 * 1024) << ext;
    }
    const Image img = readPng(dir.file("big.png"));
    EXPECT_EQ(img.width, 2160);
}

// Grid size 100: 6 x 6 nodes, numbered down each column (node 1 is below node 0).
const std::string kEdited = "grid-size=100&seed=4&start=3&end=20&toggle=0-1,4-5,0-6";

TEST(CliProcess, AnEditedRecipeMakesTheSameMazeEveryTimeWithItsEnds) {
    ScratchDir dir;
    const RunResult text = runCli({"generate", "--recipe", kEdited, "-o", "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(runCli({"generate", "--recipe", kEdited, "-o", "-"}).out, text.out);
    // The ends stand in the first line; each toggle differs from the generated maze.
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "# start 3 end 20");
    const auto edited = mazeFromText(text.out);
    const auto generated = mazeFromText(runCli({"generate", "--recipe", "grid-size=100&seed=4", "-o", "-"}).out);
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{4, 5}, std::pair{0, 6}})
        EXPECT_NE(edited->hasEdge(a, b), generated->hasEdge(a, b)) << a << "-" << b;
    // --stats names the recipe with its edits, and that recipe makes the maze again.
    const RunResult stats = runCli({"generate", "--recipe", kEdited, "--stats", "-o", dir.file("m.png")});
    const std::size_t at = stats.err.find("recipe=");
    ASSERT_NE(at, std::string::npos) << stats.err;
    const std::string again = stats.err.substr(at + 7, stats.err.find_first_of(" \n", at) - at - 7);
    EXPECT_EQ(runCli({"generate", "--recipe", again, "-o", "-"}).out, text.out);

    // solve -i reads the ends; --from and --to still choose others.
    writeFile(dir.file("e.txt"), text.out);
    const RunResult solved = runCli({"solve", "-i", dir.file("e.txt")});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    const std::string path = solved.out.substr(solved.out.find('\n') + 1);
    EXPECT_EQ(path.substr(0, path.find(' ')), "100,400");                   // node 3
    EXPECT_EQ(path.substr(path.rfind(' ') + 1), std::string("400,300\n"));  // node 20
    EXPECT_EQ(runCli({"solve", "-i", dir.file("e.txt"), "--from", "100,100", "--to", "200,100"}).out,
              "solvable\n100,100 100,200 200,200 200,100\n");
    // The markers are drawn on the ends: node 3 at (100, 400) in a 720-px picture.
    const RunResult png = runCli({"generate", "--recipe", kEdited, "-o", dir.file("e.png")});
    ASSERT_EQ(png.exitCode, 0) << png.err;
    const Image img = readPng(dir.file("e.png"));
    ASSERT_EQ(img.width, 720);
    EXPECT_EQ(img.at(100, 400), (Rgb8{0, 0, 255}));
    EXPECT_NE(img.at(100, 100), (Rgb8{0, 0, 255}));
}

TEST(CliProcess, EditsThatDoNotFitGetOneLineAndExitTwo) {
    ScratchDir dir;
    struct Case {
        std::string recipe;
        std::string message;
    };
    const Case cases[] = {
        {"grid-size=100&seed=4&toggle=5-6",
         "maze-cli: the recipe's edits do not fit its maze: toggle 5-6 is not a corridor of the grid: its nodes are "
         "not neighbours\n"},
        {"grid-size=100&seed=4&end=36",
         "maze-cli: the recipe's edits do not fit its maze: end=36 is not a node (the maze has nodes 0 to 35)\n"},
        {"grid-size=100&seed=4&toggle=1-x",
         "maze-cli: toggle takes corridors as node pairs a-b,c-d (or its compact form ~...), not \"1-x\"\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = runCli({"generate", "--recipe", c.recipe, "-o", dir.file("m.png")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(dir.entries().empty());
    }
    // A text whose ends line names a node it does not have.
    writeFile(dir.file("bad.txt"), "# start 0 end 2\n0 0 0 1 1\n1 10 0 1 0\n");
    const RunResult r = runCli({"solve", "-i", dir.file("bad.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "maze-cli: " + dir.file("bad.txt") +
                         ":1: the start or end 2 is not a node (the maze has nodes 0 to 1)\n");
}

}  // namespace
}  // namespace clitest
