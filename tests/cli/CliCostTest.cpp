// maze-cli's costs as a user runs them: --cost on solve, generate --solve and
// both --stats; Terrain's weights written into the text by generate and read
// back by solve, with the same cost both ways; a file written without weights;
// bad weights; and the search a recipe names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "CliTestSupport.h"
#include "maze/Catalogue.h"
#include "maze/MazeText.h"
#include "solving/SearchCost.h"

namespace clitest {
namespace {

using Table = std::vector<std::vector<std::string>>;

Table tableOf(const std::string& out) {
    Table rows;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t'))
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

std::string oneDecimal(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::vector<std::string> withArgs(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Side 15 at the default height: grid size 50. Cycle bias 0.5 gives loops,
// so the costs pick different paths.
const std::vector<std::string> kMaze = {"generate", "--seed", "31", "--side", "15", "--cycle-bias", "0.5"};
constexpr uint32_t kSeed = 31;
constexpr int kGridSize = 50;

MazeContents contentsOf(const std::string& text) {
    std::istringstream in(text);
    return readMazeContents(in, "maze-cli output");
}

TEST(CliCost, EachCostOnSolveGenerateAndStats) {
    for (const std::string layout : {"orthogonal", "diagonal"})
        for (const std::string cost : {"steps", "length", "terrain"}) {
            SCOPED_TRACE(layout + " " + cost);
            ScratchDir dir;
            const std::vector<std::string> maze = withArgs(kMaze, {"--layout", layout, "--jitter"});
            const RunResult plain = runCli(withArgs(maze, {"-o", "-"}));
            const RunResult text = runCli(withArgs(maze, {"--cost", cost, "-o", "-"}));
            ASSERT_EQ(text.exitCode, 0) << text.err;
            EXPECT_EQ(text.err, "");
            const MazeContents contents = contentsOf(text.out);
            if (cost == "terrain") {
                // The window's terrain for the maze's seed, after today's node lines.
                EXPECT_EQ(contents.terrain, terrainWeights(*contents.graph, kGridSize, kSeed));
                EXPECT_EQ(text.out.rfind(plain.out, 0), 0u);
                EXPECT_NE(text.out, plain.out);
            } else {
                EXPECT_EQ(text.out, plain.out);
                EXPECT_TRUE(contents.terrain.empty());
            }
            writeFile(dir.file("m.txt"), text.out);

            // solve --stats: today's table, then the cost and the mark.
            const RunResult today = runCli({"solve", "-i", dir.file("m.txt"), "--stats"});
            const RunResult costed = runCli({"solve", "-i", dir.file("m.txt"), "--stats", "--cost", cost});
            ASSERT_EQ(costed.exitCode, 0) << costed.err;
            EXPECT_EQ(costed.err, "");
            const Table before = tableOf(today.out), after = tableOf(costed.out);
            ASSERT_EQ(after.size(), before.size());
            ASSERT_EQ(after[0], withArgs(before[0], {"cost", "cheapest"}));
            std::string dijkstraCost;
            double least = 1e300;
            for (std::size_t r = 1; r < after.size(); ++r) {
                ASSERT_EQ(after[r].size(), 9u);
                EXPECT_EQ(after[r][0], before[r][0]);
                EXPECT_EQ(after[r][1], before[r][1]);
                // Steps searches as without --cost.
                if (cost == "steps") {
                    for (std::size_t f = 2; f < 6; ++f)
                        EXPECT_EQ(after[r][f], before[r][f]) << after[r][0];
                }
                if (after[r][7] != "-") least = std::min(least, std::stod(after[r][7]));
                if (after[r][0] == "dijkstra") dijkstraCost = after[r][7];
                if (after[r][0] == "dijkstra" || after[r][0] == "bidijkstra") {
                    EXPECT_EQ(after[r][8], "cheapest");
                }
            }
            EXPECT_EQ(oneDecimal(least), dijkstraCost);
            for (std::size_t r = 1; r < after.size(); ++r)
                EXPECT_EQ(after[r][8] == "cheapest", after[r][7] == dijkstraCost) << after[r][0];

            // solve's path costs what its row says.
            const RunResult path = runCli({"solve", "-i", dir.file("m.txt"), "--solver", "dijkstra", "--cost", cost});
            ASSERT_EQ(path.exitCode, 0) << path.err;
            std::istringstream points(path.out.substr(path.out.find('\n') + 1));
            std::vector<Point> walked;
            std::string point;
            while (points >> point)
                walked.push_back({std::stoi(point), std::stoi(point.substr(point.find(',') + 1))});
            ASSERT_GE(walked.size(), 2u);
            EXPECT_EQ(walked.front(), (Point{contents.graph->node(0).getX(), contents.graph->node(0).getY()}));
            const int kind = cost == "steps" ? Steps : cost == "length" ? Length : Terrain;
            EXPECT_EQ(oneDecimal(pathCost(*contents.graph, walked, walked.front(), kind, &contents.terrain, 1 << 30)),
                      dijkstraCost);

            // generate --solve draws that path and gives its cost last on the --stats line.
            const RunResult drawn =
                runCli(withArgs(maze, {"--solve", "dijkstra", "--cost", cost, "--stats", "-o", dir.file("m.svg")}));
            ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
            const RunResult undrawn =
                runCli(withArgs(maze, {"--solve", "dijkstra", "--stats", "-o", dir.file("n.svg")}));
            EXPECT_EQ(drawn.err, undrawn.err.substr(0, undrawn.err.size() - 1) + " cost=" + dijkstraCost + "\n");
        }
}

// generate -o - | solve: the terrain travels in the text, so the piped maze
// costs what generate --solve gives for it.
TEST(CliCost, TerrainRoundTripThroughAPipe) {
    ScratchDir dir;
    const std::string cli = quote(MAZE_CLI_BINARY);
    const std::string maze = " generate --seed 77 --side 20 --generator dfs --braid 0.7";
    const RunResult piped = runShell(cli + maze + " --cost terrain -o - | " + cli +
                                     " solve -i - --cost terrain --stats 2>&1 >" + quote(dir.file("table.txt")));
    ASSERT_EQ(piped.exitCode, 0) << piped.out << piped.err;
    EXPECT_EQ(piped.out, "");  // no warning: the weights came along
    std::string astarCost;
    for (const auto& row : tableOf(readFile(dir.file("table.txt"))))
        if (row.size() == 9 && row[0] == "astar" && row[1] == "euclidean") astarCost = row[7];
    ASSERT_FALSE(astarCost.empty());
    const RunResult drawn =
        runShell(cli + maze + " --solve astar --cost terrain --stats -o " + quote(dir.file("m.png")));
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_NE(drawn.err.find(" cost=" + astarCost + "\n"), std::string::npos) << drawn.err;
}

// A file written before weights: every weight 1, said once on standard
// error, and the exit status as before; other costs say nothing.
TEST(CliCost, FileWithoutWeightsCountsOneAndSaysSo) {
    ScratchDir dir;
    const RunResult text = runCli(withArgs(kMaze, {"-o", "-"}));
    ASSERT_EQ(text.exitCode, 0);
    writeFile(dir.file("old.txt"), text.out);
    const std::string warning = " has no node weights (#weights lines); --cost terrain takes every weight as 1\n";

    const RunResult table = runCli({"solve", "-i", dir.file("old.txt"), "--stats", "--cost", "terrain"});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_EQ(table.err, "maze-cli: " + dir.file("old.txt") + warning);
    const Table rows = tableOf(table.out);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 9u);
        if (rows[r][2] != "-") {
            EXPECT_EQ(rows[r][7], rows[r][2] + ".0") << rows[r][0];  // cost = steps
        }
    }
    const RunResult path = runCli({"solve", "-i", "-", "--cost", "terrain"}, dir.file("old.txt"));
    EXPECT_EQ(path.exitCode, 0);
    EXPECT_EQ(path.err, "maze-cli: standard input" + warning);
    EXPECT_EQ(path.out.substr(0, 9), "solvable\n");

    // Not solvable: exit 1 as before, still with the one line.
    writeFile(dir.file("apart.txt"), "0 0 0 1\n1 50 0 1\n");
    const RunResult apart = runCli({"solve", "-i", dir.file("apart.txt"), "--cost", "terrain"});
    EXPECT_EQ(apart.exitCode, 1);
    EXPECT_EQ(apart.out, "not solvable\n");
    EXPECT_EQ(apart.err, "maze-cli: " + dir.file("apart.txt") + warning);

    for (const std::string cost : {"steps", "length"}) {
        const RunResult quiet = runCli({"solve", "-i", dir.file("old.txt"), "--cost", cost});
        EXPECT_EQ(quiet.exitCode, 0);
        EXPECT_EQ(quiet.err, "");
    }
}

TEST(CliCost, BadWeightsExitTwoNamingTheLine) {
    struct Case {
        std::string text;
        std::string where;  // after the file's name
    };
    const Case cases[] = {
        {"0 0 0 1 1\n1 50 0 1 0\n#weights 10\n", ":3: weight 0 is out of range (1 to 9)\n"},
        {"0 0 0 1 1\n1 50 0 1 0\n# a note\n#weights 9a\n", ":4: expected weights as digits 1 to 9 after #weights\n"},
        {"0 0 0 1 1\n1 50 0 1 0\n#weights 123\n", ":3: 3 weights for 2 nodes (one digit per node)\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        writeFile(dir.file("w.txt"), c.text);
        for (const std::string cost : {"terrain", "steps"}) {
            const RunResult r = runCli({"solve", "-i", dir.file("w.txt"), "--cost", cost});
            EXPECT_EQ(r.exitCode, 2) << c.text;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "maze-cli: " + dir.file("w.txt") + c.where);
        }
    }
}

// A heuristic weight adds a last row of weighted A* to the table, and the
// search a recipe names comes back in the --stats line's recipe.
TEST(CliCost, WeightRowAndTheRecipesSearch) {
    ScratchDir dir;
    writeFile(dir.file("m.txt"), runCli(withArgs(kMaze, {"-o", "-"})).out);
    const Table today = tableOf(runCli({"solve", "-i", dir.file("m.txt"), "--stats"}).out);
    const Table weighted =
        tableOf(runCli({"solve", "-i", dir.file("m.txt"), "--stats", "--heuristic-weight", "3"}).out);
    ASSERT_EQ(weighted.size(), today.size() + 1);
    for (std::size_t r = 1; r < today.size(); ++r)
        EXPECT_EQ(weighted[r][0] + weighted[r][1], today[r][0] + today[r][1]);
    EXPECT_EQ(weighted.back()[0] + " " + weighted.back()[1], "astar euclidean");
    EXPECT_EQ(weighted.back()[8] == "cheapest", weighted.back()[7] == weighted[2][7]);

    const RunResult made =
        runCli({"generate", "--recipe", "side=12&seed=9&solver=bfs&cost=length", "--stats", "-o", "-"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.err.find("&seed=9&solver=bfs&cost=length\n"), std::string::npos) << made.err;
    const RunResult terrain = runCli({"generate", "--recipe", "side=12&seed=9&cost=terrain", "-o", "-"});
    EXPECT_NE(terrain.out.find("\n#weights "), std::string::npos);
}

}  // namespace
}  // namespace clitest
