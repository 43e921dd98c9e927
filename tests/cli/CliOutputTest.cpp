// maze-cli's outputs as a user meets them: failed writes and refusals end
// with exit 2, one line and no file; an interrupt leaves no temporary file and
// ends with the signal; large pictures keep their thin lines and markers;
// nothing drawn is cut off at the page's edge; PDFs are reproducible; the
// progress line shows on a terminal only; and every maze-cli command of the
// README works as written in an empty folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "CliTestSupport.h"
#include "cli/MazeBuild.h"
#include "maze/MazeText.h"

using namespace mazecli;

namespace clitest {
namespace {

namespace fs = std::filesystem;

constexpr Rgb8 kBackground{29, 29, 29};
constexpr Rgb8 kPath{255, 255, 255};
constexpr Rgb8 kMarker{0, 0, 255};

std::string quote(const std::string& s) {
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A shell command line run in `dir`, with maze-cli first on PATH and the
// address space limited, so a runaway read or allocation fails instead of
// taking the machine.
RunResult runIn(const ScratchDir& dir, const std::string& line) {
    const std::string bin = fs::path(MAZE_CLI_BINARY).parent_path().string();
    return runShell("cd " + quote(dir.path().string()) + " && PATH=" + quote(bin) +
                    ":\"$PATH\" prlimit --as=1073741824 sh -c " + quote(line) + " </dev/null");
}

std::vector<std::string> sortedEntries(const ScratchDir& dir) {
    std::vector<std::string> names = dir.entries();
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CliOutput, FailuresExitTwoWithOneLineAndNoFile) {
    ScratchDir dir;
    ASSERT_EQ(runIn(dir, "maze-cli generate --seed 7 -o - > maze.txt").exitCode, 0);
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"maze-cli solve -i maze.txt > /dev/full", "cannot write to standard output: No space left on device"},
        {"maze-cli solve -i maze.txt --to 50,50 > /dev/full", "cannot write to standard output"},
        {"maze-cli generate --seed 7 -o - > /dev/full",
         "cannot write the maze to standard output: No space left on device"},
        {"maze-cli --help > /dev/full", "cannot write to standard output"},
        {"maze-cli --version >&-", "cannot write to standard output"},
        {"maze-cli generate --side 400 --scale 0.5 -o out.png",
         "--scale 0.5 makes a picture of 201 pixels on a side, "
         "fewer than the maze's 400 nodes per side"},
        {"maze-cli generate --dynamic B3/S1234 --generations 1000000 -o out.png",
         "--generations takes a whole number from 0 to 10000"},
        {"SOURCE_DATE_EPOCH=yesterday maze-cli generate --seed 1 -o out.pdf",
         "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not \"yesterday\""},
        {"SOURCE_DATE_EPOCH=-1 maze-cli generate --seed 1 -o out.pdf", "SOURCE_DATE_EPOCH must be a whole number"},
    };
    for (const Case& c : cases) {
        const RunResult r = runIn(dir, c.line);
        EXPECT_EQ(r.exitCode, 2) << c.line << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("maze-cli: " + c.message, 0), 0u) << c.line << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.line << "\n" << r.err;
        EXPECT_EQ(sortedEntries(dir), std::vector<std::string>{"maze.txt"}) << c.line;
    }
}

// Waits until `dir` holds a name starting with `prefix`; false after 60 s.
bool waitForEntry(const ScratchDir& dir, const std::string& prefix) {
    for (int i = 0; i < 6000; ++i) {
        for (const std::string& name : dir.entries())
            if (name.rfind(prefix, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(CliOutput, AnInterruptRemovesTheTemporaryFileAndEndsWithTheSignal) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        ScratchDir dir;
        // Minutes of generations: the signal comes long before the end.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A test runner may ignore some of these; the user's shell does not.
            for (const int s : {SIGINT, SIGTERM, SIGHUP})
                std::signal(s, SIG_DFL);
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            std::freopen("/dev/null", "w", stderr);
            execl(MAZE_CLI_BINARY, "maze-cli", "generate", "--dynamic", "B3/S1234", "--side", "300", "--generations",
                  "5000", "--seed", "1", "-o", "big.png", static_cast<char*>(nullptr));
            _exit(127);
        }
        const bool started = waitForEntry(dir, ".big.png.");
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started) << "no temporary file appeared";
        // A shell reports this as status 128 + signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{});
    }
    // Through a shell, as a user sees it.
    ScratchDir dir;
    const RunResult r = runIn(dir,
                              "maze-cli generate --dynamic B3/S1234 --side 300 --generations 5000 -o big.svg & "
                              "while ! ls -A | grep -q big; do sleep 0.05; done; kill -TERM $!; wait $!; "
                              "echo $?");
    EXPECT_EQ(r.out, std::to_string(128 + SIGTERM) + "\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

// A large maze scaled down to the default PNG size: the solution and the
// markers stay visible, at least a pixel wide.
TEST(CliOutput, ThinSolutionAndMarkersSurviveScalingDown) {
    ScratchDir dir;
    for (const int side : {250, 400, 1000}) {
        SCOPED_TRACE("side " + std::to_string(side));
        MazeRecipe m;
        m.height = (side + 1) * m.gridSize;
        const auto graph = mazeAtGeneration(m, 1);
        const Solution s = solveMaze(graph, SolverChoice{}, startPointOf(*graph), endPointOf(*graph));
        ASSERT_TRUE(s.solvable);

        const std::string png = dir.file("s.png");
        const RunResult r =
            runCli({"generate", "--side", std::to_string(side), "--seed", "1", "--solve", "astar", "-o", png});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Image img = readPng(png);
        ASSERT_GT(img.width, 0);
        const double factor = static_cast<double>(img.width) / m.height;
        double length = 0.0;
        for (std::size_t k = 1; k < s.path.size(); ++k)
            length += std::hypot(s.path[k].x - s.path[k - 1].x, s.path[k].y - s.path[k - 1].y) * factor;
        // Every colour but background, corridor and marker is the solution's
        // blend over one of them.
        const auto solutionPixels = std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb8& p) {
            return !(p == kBackground || p == kPath || p == kMarker);
        });
        EXPECT_GE(static_cast<double>(solutionPixels), length) << "picture " << img.width;
        // Each marker shows at its node.
        for (const Point& end : {startPointOf(*graph), endPointOf(*graph)}) {
            const int cx = static_cast<int>(end.x * factor), cy = static_cast<int>(end.y * factor);
            int markerPixels = 0;
            for (int y = std::max(0, cy - 3); y <= std::min(img.height - 1, cy + 3); ++y)
                for (int x = std::max(0, cx - 3); x <= std::min(img.width - 1, cx + 3); ++x)
                    // The marker's blue, or the solution's blend over it.
                    markerPixels += img.at(x, y).r < 10 && img.at(x, y).b > 200;
            EXPECT_GT(markerPixels, 0) << "no marker at " << end.x << "," << end.y;
        }
    }
}

// The seed and layout of a corridor that used to end inside the bottom edge:
// every format now shows the whole maze on a page grown around it.
TEST(CliOutput, JitteredMazeIsNotCutOffInAnyFormat) {
    ScratchDir dir;
    const std::vector<std::string> maze = {"generate", "--layout", "hexagonal", "--jitter", "--side",
                                           "20",       "--seed",   "998426490", "--colors", "ff00ff"};
    auto run = [&](const std::string& name) {
        std::vector<std::string> args = maze;
        args.insert(args.end(), {"-o", dir.file(name)});
        const RunResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    const Rgb8 magenta{255, 0, 255};
    // The background runs all round the picture's edge, a pixel wide at least:
    // nothing drawn reaches the border, so nothing is cut there.
    auto expectBackgroundBorder = [&](const Image& img, const std::string& what) {
        ASSERT_GT(img.width, 1050) << what << ": the page did not grow past the 1050-pixel maze area";
        int other = 0;
        for (int k = 0; k < img.width; ++k)
            for (const auto& [x, y] :
                 {std::pair{k, 0}, std::pair{k, img.height - 1}, std::pair{0, k}, std::pair{img.width - 1, k}})
                other += !(img.at(x, y) == magenta);
        EXPECT_EQ(other, 0) << what;
    };
    run("hex.png");
    expectBackgroundBorder(readPng(dir.file("hex.png")), "png");
    run("hex.svg");
    ASSERT_EQ(runShell("rsvg-convert -o " + quote(dir.file("svg.png")) + " " + quote(dir.file("hex.svg"))).exitCode, 0);
    expectBackgroundBorder(readPng(dir.file("svg.png")), "svg");

    // The PDF: the page is paper outside the maze's square, and that square
    // is centred, its background reaching the same margin on every side.
    run("hex.pdf");
    ASSERT_EQ(runShell("pdftoppm -r 72 -png -singlefile " + quote(dir.file("hex.pdf")) + " " + quote(dir.file("pdf")))
                  .exitCode,
              0);
    const Image page = readPng(dir.file("pdf.png"));
    ASSERT_GT(page.width, 0);
    int left = page.width, right = -1, top = page.height, bottom = -1, stray = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (!(page.at(x, y) == Rgb8{255, 255, 255})) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    for (int y = top; y <= bottom; ++y)
        for (const int x : {left, right})
            stray += page.at(x, y).g > 60;  // an edge column of the square is background
    EXPECT_EQ(stray, 0);
    EXPECT_NEAR(left, 36, 1);
    EXPECT_NEAR(page.width - 1 - right, 36, 1);
    EXPECT_NEAR(right - left, bottom - top, 1);
}

std::string pdfInfo(const std::string& path) { return runShell("pdfinfo -isodates " + quote(path)).out; }

TEST(CliOutput, PdfIsReproducibleAndReplacingKeepsPermissions) {
    ScratchDir dir;
    const std::string line = "maze-cli generate --side 30 --seed 42 --solution-page -o ";
    ASSERT_EQ(runIn(dir, line + "a.pdf").exitCode, 0);
    // The second run replaces a file the user made private.
    writeFile(dir.file("b.pdf"), "old");
    ASSERT_EQ(chmod(dir.file("b.pdf").c_str(), 0600), 0);
    ASSERT_EQ(runIn(dir, "sleep 1.1; " + line + "b.pdf").exitCode, 0);
    EXPECT_EQ(readFile(dir.file("a.pdf")), readFile(dir.file("b.pdf")));
    struct stat st {};
    ASSERT_EQ(stat(dir.file("b.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(pdfInfo(dir.file("a.pdf")).find("Date"), std::string::npos) << pdfInfo(dir.file("a.pdf"));

    ASSERT_EQ(runIn(dir, "SOURCE_DATE_EPOCH=1700000000 " + line + "c.pdf").exitCode, 0);
    std::istringstream info(pdfInfo(dir.file("c.pdf")));
    std::map<std::string, std::string> fields;
    for (std::string key, value; std::getline(info, key, ':') && std::getline(info, value);)
        fields[key] = value.substr(value.find_first_not_of(' '));
    EXPECT_EQ(fields["CreationDate"], "2023-11-14T22:13:20Z");
    EXPECT_EQ(fields["ModDate"], "2023-11-14T22:13:20Z");
}

TEST(CliOutput, ProgressShowsOnATerminalOnly) {
    ScratchDir dir;
    const std::string line =
        "maze-cli generate --dynamic B3/S1234 --side 100 --generations 300 --seed 3 -o - >maze.txt";
    // `script` gives the command a pseudo-terminal and copies what it shows.
    const RunResult tty = runIn(dir, "script -qec " + quote(line) + " /dev/null");
    ASSERT_EQ(tty.exitCode, 0) << tty.err;
    EXPECT_NE(tty.out.find("\rmaze-cli: generation 1 of 300 (0%), "), std::string::npos) << tty.out;
    EXPECT_NE(tty.out.find(" per second, about "), std::string::npos) << tty.out;
    // The line is erased at the end: the terminal is left clean.
    EXPECT_NE(tty.out.find("\r\033[K"), std::string::npos) << tty.out;

    const RunResult plain = runIn(dir, line);
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(readFile(dir.file("maze.txt")).substr(0, 2), "0 ");
}

// The README's own examples: every indented code line that runs maze-cli, in
// order and verbatim, in one empty folder, must succeed.
TEST(CliOutput, ReadmeCommandsRunInAnEmptyFolder) {
    std::ifstream readme(MAZE_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::vector<std::string> commands;
    std::string text;
    bool previousBlank = true, inBlock = false;
    while (std::getline(readme, text)) {
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        const bool indented = text.rfind("    ", 0) == 0;
        inBlock = indented && (inBlock || previousBlank);
        if (inBlock && !blank) {
            const std::string code = text.substr(text.find_first_not_of(' '));
            if (code.rfind("maze-cli ", 0) == 0) commands.push_back(code);
        }
        if (!indented && !blank) inBlock = false;
        previousBlank = blank;
    }
    ASSERT_GE(commands.size(), 4u) << "the README's maze-cli examples were not found";
    ScratchDir dir;
    for (const std::string& command : commands) {
        const RunResult r = runIn(dir, command);
        EXPECT_EQ(r.exitCode, 0) << command << "\n" << r.err;
    }
    EXPECT_FALSE(dir.entries().empty());
}

}  // namespace
}  // namespace clitest
