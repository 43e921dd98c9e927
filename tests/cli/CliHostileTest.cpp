// maze-cli against hostile and extreme requests, as a user runs it: each is
// answered with exit status 2 and one line naming the problem (or a limit),
// before the work where the request can be judged up front, and with no file
// left behind. The sanitizer build runs this table too; the cases that limit
// the address space only run without the sanitizers, which reserve far more
// of it than any such limit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CliTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#define MAZE_CLI_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAZE_CLI_SANITIZED 1
#endif
#endif

namespace clitest {
namespace {

const std::string kFixtures = std::string(MAZE_SOURCE_DIR) + "/tests/cli/fixtures/";
const std::string kCorpus = std::string(MAZE_SOURCE_DIR) + "/tests/fuzz/corpus/mask_png/";

struct Refusal {
    std::vector<std::string> args;
    std::string message;  // the start of the line after "maze-cli: " (all of it when it ends in \n)
};

void expectRefused(const RunResult& r, const std::string& message, const std::string& what) {
    EXPECT_EQ(r.exitCode, 2) << what << "\n" << r.err;
    EXPECT_EQ(r.err.rfind("maze-cli: " + message, 0), 0u) << what << "\n" << r.err << "expected: " << message;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << "\n" << r.err;
}

TEST(CliHostile, RequestsBeyondWhatMakesAMazeAreRefused) {
    ScratchDir dir;
    const std::string png = dir.file("out.png");
    std::filesystem::create_directory(dir.path() / "taken.png");
    writeFile(dir.file("far.txt"), "0 0 0 1 4000000\n");
    const std::string lettterL = kFixtures + "letter-l.png";
    const Refusal cases[] = {
        // Shapes that leave no node of a tiny grid, by option and by recipe.
        {{"generate", "--seed", "1", "--side", "1", "--shape", "ring", "--solve", "bfs", "-o", png},
         "the shape ring leaves 0 nodes of the 1 x 1 grid; a maze needs at least 2"},
        {{"generate", "--seed", "1", "--side", "2", "--layout", "circular", "--shape", "ring", "-o", png},
         "the shape ring leaves 0 nodes of the 2 x 2 grid"},
        {{"generate", "--recipe", "side=1&shape=ring&seed=1", "--solution-page", "-o", dir.file("out.pdf")},
         "the shape ring leaves 0 nodes"},
        {{"generate", "--side", "1", "--shape", "ring", "--dynamic", "B3/S1234", "--stats", "-o", "-"},
         "the shape ring leaves 0 nodes"},
        {{"generate", "--side", "3", "--layout", "triangular", "--shape", "ring", "-o", "-"},
         "the shape ring leaves 1 node of the 3 x 3 grid"},
        {{"compare", "--side", "2", "--layout", "circular", "--shape", "ring", "--seeds", "3"},
         "the shape ring leaves 0 nodes"},
        // The generators that walk the whole grid, on a picture's cut.
        {{"generate", "--generator", "eller", "--mask", lettterL, "-o", png},
         "--generator eller walks the whole grid; it does not apply with --mask"},
        {{"generate", "--generator", "sidewinder", "--mask", lettterL, "-o", png}, "--generator sidewinder walks"},
        {{"generate", "--recipe", "generator=division&seed=3", "--mask", lettterL, "-o", png},
         "the recipe's generator division walks the whole grid"},
        // Pictures: a header claiming more than the limit is measured by it.
        {{"generate", "--mask", kFixtures + "huge-header.png", "-o", png},
         "cannot read the --mask picture " + kFixtures +
             "huge-header.png: it is 100000 x 100000 pixels; at most 4096 x 4096 are read"},
        // A broken stream that leaves the decoder no reason of its own (found
        // by fuzzing) is not named by another format's.
        {{"generate", "--mask", kCorpus + "crash-8691f38115c5a606a1e8e6282edf4772da284d76", "-o", png},
         "cannot read the --mask picture " + kCorpus +
             "crash-8691f38115c5a606a1e8e6282edf4772da284d76: its pixels cannot be decoded\n"},
        // The limits of the ranges, named.
        {{"generate", "--side", "1000", "--dynamic", "B3/S1234", "--generations", "10000", "-o", png},
         "--generations 10000 on 1000 x 1000 nodes are 10000000000 cell steps; maze-cli takes at most 500000000 "
         "(at this side 500 generations)"},
        {{"generate", "--recipe", "side=300&rule=B3/S1234&generations=6000", "-o", "-"},
         "--generations 6000 on 300 x 300 nodes"},
        {{"generate", "--seed", "1", "--side", "500", "--scale", "32", "-o", png},
         "a PNG of 16032 x 16032 pixels with 249999 corridors needs about"},
        {{"compare", "--side", "1000"},
         "--seeds 20 on 1000 x 1000 nodes are 20000000 nodes for each generator to carve; compare takes at most "
         "10000000 (at this side 10 seeds)"},
        // An output that cannot be made fails before the work.
        {{"generate", "--seed", "1", "--side", "1000", "--scale", "12", "-o", dir.file("taken.png")},
         "cannot write " + dir.file("taken.png") + ": Is a directory"},
        // Bytes that are not UTF-8 are shown escaped, as control characters are.
        {{"generate", "--recipe", "seed=1&layout=\xff\xfe\x1b[2J", "-o", png},
         "layout takes orthogonal, hexagonal, diagonal, triangular or circular, not \"\\xff\\xfe\\x1b[2J\""},
        {{"generate", "--recipe", "seed=1&layout=h\xc3\xa9x\xc3", "-o", png}, "layout takes"},
        // A neighbour past the last node a maze text may have names that limit.
        {{"solve", "-i", dir.file("far.txt")},
         dir.file("far.txt") + ":1: neighbour 4000000 is past the last node a maze can have (at most 4000000 nodes)"},
    };
    for (const Refusal& c : cases) {
        const RunResult r = runCli(c.args);
        expectRefused(r, c.message, ::testing::PrintToString(c.args));
    }
    // Well-formed UTF-8 stays as it was written.
    const RunResult utf8 = runCli({"generate", "--recipe", "seed=1&layout=h\xc3\xa9x", "-o", png});
    EXPECT_NE(utf8.err.find("not \"h\xc3\xa9x\""), std::string::npos) << utf8.err;
    std::vector<std::string> left = dir.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"far.txt", "taken.png"}));
}

// A palette picture whose right pixel names an entry its one-entry palette
// does not have: that pixel reads as black, whatever the memory held, so the
// maze is the left half and the same whatever the environment's size.
TEST(CliHostile, MissingPaletteEntriesReadAsBlack) {
    const std::vector<std::string> args = {
        "generate", "--seed", "1", "--side", "9", "--mask", kFixtures + "palette-short.png", "--stats", "-o", "-"};
    const RunResult r = runCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 9 x 9 nodes over 500 pixels: the light left half holds columns 1 to 4.
    EXPECT_NE(r.err.find("nodes=36 corridors=35 "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" left_out=45 "), std::string::npos) << r.err;
    for (const std::string& padding : {std::string(), std::string(5000, 'a'), std::string(50000, 'b')}) {
        const RunResult again =
            runShell("env PADDING=" + padding + " " + MAZE_CLI_BINARY + " generate --seed 1 --side 9 --mask " +
                     kFixtures + "palette-short.png --stats -o - 2>&1");
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(again.out, r.out + r.err);
    }
}

// Names as long as a directory takes work, although the temporary name
// beside them is longer.
TEST(CliHostile, TheLongestFileNameIsWritten) {
    ScratchDir dir;
    for (const std::size_t length : {251u, 255u}) {
        const std::string name = std::string(length - 4, 'm') + ".svg";
        const RunResult r = runCli({"generate", "--seed", "2", "-o", dir.file(name)});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << length;
    }
    EXPECT_EQ(dir.entries().size(), 2u);
}

// Ctrl-C during compare: the rows of the generators that had finished, then
// the end by the signal. The signal is sent once maze-cli has its handler.
TEST(CliHostile, AnInterruptedCompareShowsTheFinishedRows) {
    ScratchDir dir;
    const std::string out = dir.file("table.tsv");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGINT, SIG_DFL);
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
        std::freopen("/dev/null", "w", stderr);
        execl(MAZE_CLI_BINARY, "maze-cli", "compare", "--side", "100", "--seeds", "1000", "--seed", "1",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // SigCgt in /proc shows the signals a process catches.
    bool catching = false;
    while (!catching) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("SigCgt:", 0) == 0)
                catching = (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1u;
        int code = 0;
        ASSERT_EQ(waitpid(pid, &code, WNOHANG), 0) << "maze-cli ended before it was interrupted";
        if (!catching) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    const std::string table = readFile(out);
    ASSERT_EQ(table.rfind("generator\tdead_ends\tjunctions\tsolution\tsolution_share\tstraight\tmilliseconds\n", 0), 0u)
        << table;
    // Whole rows only, fewer than the eleven generators, in catalogue order.
    const auto rows = std::count(table.begin(), table.end(), '\n') - 1;
    EXPECT_LT(rows, 11);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\t'), 6 * (rows + 1));
    if (rows > 0) {
        EXPECT_NE(table.find("\ndfs\t"), std::string::npos);
    }
}

// On a terminal compare counts its mazes, as generate counts generations;
// into a pipe it does not.
TEST(CliHostile, CompareShowsProgressOnATerminalOnly) {
    const std::string command = std::string(MAZE_CLI_BINARY) + " compare --side 10 --seeds 5 --seed 1";
    const RunResult terminal = runShell("script -qec '" + command + "' /dev/null");
    EXPECT_EQ(terminal.exitCode, 0);
    EXPECT_NE(terminal.out.find("maze-cli: maze 1 of 55 (1%)"), std::string::npos) << terminal.out;
    const RunResult pipe = runShell(command + " 2>&1");
    EXPECT_EQ(pipe.out.find("maze-cli: maze"), std::string::npos) << pipe.out;
}

#ifndef MAZE_CLI_SANITIZED
// Under a limit on the address space: a clean answer, never a hang. The
// timeout only keeps a regression from hanging the suite.
TEST(CliHostile, LittleMemoryGivesOutOfMemoryOrTheFile) {
    ScratchDir dir;
    struct Limited {
        long long bytes;
        std::vector<std::string> args;
        int exitCode;
    };
    const Limited cases[] = {
        // A side-1000 SVG fits in 150 MB now; its stroke once took 700.
        {400000000, {"generate", "--seed", "1", "--side", "1000", "-o", dir.file("u.svg")}, 0},
        {150000000, {"generate", "--seed", "1", "--side", "1000", "-o", dir.file("v.svg")}, 0},
        {100000000, {"generate", "--seed", "1", "--side", "1000", "-o", dir.file("w.svg")}, 2},
        {60000000, {"generate", "--seed", "1", "--side", "1000", "-o", dir.file("w.pdf")}, 2},
        {200000000, {"generate", "--seed", "1", "--side", "1000", "-o", dir.file("w.png")}, 2},
        // Decoding a 4096 x 4096 mask needs more than this.
        {100000000, {"generate", "--side", "9", "--mask", kFixtures + "light-4096.png", "-o", dir.file("m.png")}, 2},
    };
    for (const Limited& c : cases) {
        const std::string what = ::testing::PrintToString(c.args) + " in " + std::to_string(c.bytes);
        const RunResult r = runCliWithin("timeout 120 prlimit --as=" + std::to_string(c.bytes), c.args);
        if (c.exitCode == 0) {
            EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err;
        } else {
            EXPECT_EQ(r.err, "maze-cli: out of memory\n") << what;
            EXPECT_EQ(r.exitCode, 2) << what;
        }
    }
    std::vector<std::string> left = dir.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"u.svg", "v.svg"}));
}
#endif

}  // namespace
}  // namespace clitest
