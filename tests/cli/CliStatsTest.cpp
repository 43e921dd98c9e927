// maze-cli's figures: `solve --stats` prints the table the window's Compare
// computes for the maze the window makes from the same seed, `generate
// --stats` the maze's figures, and `generate --explored` shades the nodes the
// search expanded in every output format. Options are checked in-process,
// the rest by running the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "CliTestSupport.h"
#include "app/AppSettings.h"
#include "app/Commands.h"
#include "cli/CliOptions.h"
#include "graph/GraphStatistics.h"
#include "maze/Catalogue.h"
#include "maze/GeneratorComparison.h"
#include "maze/MazeText.h"
#include "maze/SearchComparison.h"
#include "solving/SearchCost.h"

using namespace mazecli;

namespace clitest {
namespace {

// The PNG test expects this colour exactly. Where the half-transparent solution lies over it, the
// expected pixel is the mean of the two colours, and in the SVG and PDF renderings a channel may
// be off by 2.
constexpr Rgb8 kExplored{255, 140, 0};

// Takes base by value and extends that copy, so shared lists such as kHeader stay as they are
// between cases. The extra arguments go at the end, which keeps the command word first.
std::vector<std::string> withArgs(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Splits tab-separated output into rows of cells and keeps empty cells, so a missing figure shows
// up as "" instead of shifting later columns. For example "a\t\tb" gives "a", "", "b". The newline
// that ends the output adds no extra row.
std::vector<std::vector<std::string>> tableOf(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        // The condition stores the next tab's position and tests it in one go; start then moves
        // just past that tab. The loop stops with start at the text after the last tab.
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        // The last cell has no tab behind it, so it is added here. A line without tabs becomes a
        // row of one cell.
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

const std::vector<std::string> kHeader = {"solver",   "heuristic", "steps",       "pixels",
                                          "expanded", "frontier",  "microseconds"};

// One maze described twice: args is what maze-cli is told, configure makes the same choices on the
// window's settings. A change to one needs the matching change to the other, or the tests below
// compare two different mazes.
struct WindowMaze {
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas in the tables must not capture anything.
    void (*configure)(AppSettings&);
    // How often windowMazeFor calls evolve() when the build has an automaton. It must equal the
    // --generations value in args; the static cases leave it at 0 and it is not read for them.
    int generations;
};

const WindowMaze kMazes[] = {
    {{"--cycle-bias", "0.4"}, [](AppSettings& s) { s.cycleBias = 0.4f; }, 0},
    {{"--layout", "hexagonal", "--jitter", "--generator", "dfs", "--grid-size", "20"},
     [](AppSettings& s) {
         s.baseGraphType = Hexagonal;
         s.nonGrid = true;
         s.generatorType = DepthFirstSearch;
         s.gridSize = 20;
     },
     0},
    {{"--layout", "diagonal", "--jitter", "--horizontal-bias", "0.8", "--cycle-bias", "1"},
     [](AppSettings& s) {
         s.baseGraphType = OrthogonalDiagonal;
         s.nonGrid = true;
         s.horizontalBias = 0.8f;
         // Called after the bias is assigned, so that it sees the new value of 0.8.
         onHorizontalBiasEdited(s);
         s.cycleBias = 1.0f;
     },
     0},
    {{"--dynamic", "B3/S1234", "--grid-size", "20", "--generations", "5"},
     [](AppSettings& s) {
         // Only the type is set here, not the rule. The window side therefore runs with the rule
         // AppSettings starts out with, and the rulestring in args has to name that same rule.
         s.mazeType = Dynamic;
         s.gridSize = 20;
     },
     5},
};

// The window's maze for the seed: its build, and the graph the window shows
// (the automaton's graph after the case's generations for a dynamic maze).
struct WindowBuilt {
    // Kept with the result because the tests go on to read windowWidth and gridSize from it when
    // they compute the expected figures.
    AppSettings settings;
    BuiltMaze built;
    std::shared_ptr<Graph> shown;
    Point start, end;
};

// Builds the expected side of the comparisons without running the binary. The maze must have at
// least one node, since the start and end are taken from node 0 and node n - 1.
WindowBuilt windowMazeFor(const WindowMaze& c, uint32_t seed) {
    WindowBuilt w;
    c.configure(w.settings);
    // Has to come after configure and before mazeRecipeOf, so that the derived values follow the
    // case's grid size and the recipe is taken from settings that agree with each other.
    w.settings.updateDerivedMetrics();
    w.built = buildMaze(mazeRecipeOf(w.settings), seed);
    w.shown = w.built.mazeGraph;
    if (w.built.automaton) {
        for (int k = 0; k < c.generations; ++k)
            w.built.automaton->evolve();
        // Read only after the evolve() calls, so that the graph belongs to the last generation. In
        // the dynamic case that is five calls, matching "--generations 5".
        w.shown = w.built.automaton->getGraph();
    }
    const Graph& g = *w.shown;
    const int n = g.getNodeCount();
    w.start = {g.node(0).getX(), g.node(0).getY()};
    w.end = {g.node(n - 1).getX(), g.node(n - 1).getY()};
    return w;
}

TEST(CliStats, SolveStatsIsTheWindowsCompareTableForTheSameSeed) {
    ScratchDir dir;
    int solvableMazes = 0;
    for (const WindowMaze& c : kMazes) {
        // The second seed is above 2147483647, the largest signed 32-bit value, so it also shows
        // that the option is read as an unsigned number.
        for (const uint32_t seed : {7u, 4000000000u}) {
            SCOPED_TRACE(::testing::PrintToString(c.args) + " seed " + std::to_string(seed));
            const RunResult text = runCli(withArgs({"generate", "--seed", std::to_string(seed), "-o", "-"}, c.args));
            ASSERT_EQ(text.exitCode, 0) << text.err;
            writeFile(dir.file("m.txt"), text.out);
            const RunResult stats = runCli({"solve", "-i", dir.file("m.txt"), "--stats"});

            // The window's maze for the seed and its Compare figures.
            const WindowBuilt w = windowMazeFor(c, seed);
            const std::vector<CompareRow> rows = compareSearches(w.shown, w.start, w.end, w.settings.windowWidth);

            const auto table = tableOf(stats.out);
            // Today's five searches first, then the newer ones, as the window's Compare has them.
            ASSERT_EQ(table.size(), 1 + comparedSearches().size()) << stats.out << stats.err;
            EXPECT_EQ(table[0], kHeader);
            // solve reports the verdict through its exit code even with --stats: 0 for solvable, 1
            // for not. The first row, bfs, supplies the expected verdict.
            EXPECT_EQ(stats.exitCode, rows[0].stats.solvable ? 0 : 1);
            solvableMazes += rows[0].stats.solvable;
            const char* names[5][2] = {
                {"bfs", "-"}, {"dijkstra", "-"}, {"astar", "manhattan"}, {"astar", "euclidean"}, {"astar", "cosine"}};
            for (std::size_t k = 0; k < 5; ++k) {
                const std::vector<std::string>& cells = table[k + 1];
                ASSERT_EQ(cells.size(), 7u);
                const SearchStatistics& st = rows[k].stats;
                char pixels[64];
                // The expected value is formatted the way the table prints it and compared as
                // text, so 34.14 must appear as "34.1". Comparing doubles would fail on the digits
                // the table leaves out.
                std::snprintf(pixels, sizeof pixels, "%.1f", st.pixels);
                EXPECT_EQ(cells[0], names[k][0]);
                EXPECT_EQ(cells[1], names[k][1]);
                EXPECT_EQ(cells[2], st.solvable ? std::to_string(st.steps) : "-");
                EXPECT_EQ(cells[3], st.solvable ? std::string(pixels) : "-");
                EXPECT_EQ(cells[4], std::to_string(st.expanded));
                EXPECT_EQ(cells[5], std::to_string(st.largestFrontier));
                // Two runs never take the same time, so only the form is checked: std::stod throws
                // if the cell does not start with a number, and that fails the test.
                EXPECT_GE(std::stod(cells[6]), 0.0);
            }
        }
    }
    // Four mazes with two seeds make eight runs. Unsolvable ones print "-" for steps and pixels,
    // so without this floor the test could pass while hardly comparing those two columns.
    EXPECT_GE(solvableMazes, 6);
}

// Under Terrain: maze-cli's weights are the window's for the same seed (the
// field at the base grid's positions, as Generate makes them), and solve
// --stats --cost terrain gives the window's Compare costs and cheapest marks
// after today's columns.
TEST(CliStats, TerrainAndItsCostsAreTheWindowsForTheSameSeed) {
    ScratchDir dir;
    for (const WindowMaze& c : kMazes) {
        // The same number seeds both the maze and the terrain field, on the command line and in
        // the window's calls below.
        const uint32_t seed = 11;
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult text =
            runCli(withArgs({"generate", "--seed", std::to_string(seed), "--cost", "terrain", "-o", "-"}, c.args));
        ASSERT_EQ(text.exitCode, 0) << text.err;
        writeFile(dir.file("m.txt"), text.out);
        std::istringstream in(text.out);
        // Unlike readMazeText, this reader also hands back the terrain weights, so the test sees
        // the values that solve will read from the file.
        const MazeContents read = readMazeContents(in, "m.txt");

        const WindowBuilt w = windowMazeFor(c, seed);
        const std::vector<uint8_t> window = terrainWeights(*w.built.baseGraph, w.settings.gridSize, seed);
        EXPECT_EQ(read.terrain, window);
        // The weights are passed by pointer, so the vector has to outlive this call. The printed
        // table is expected to have one line for each row returned here, plus the header.
        const std::vector<CompareRow> rows =
            compareAllSearches(w.shown, w.start, w.end, w.settings.windowWidth, Terrain, &window);
        const std::vector<bool> cheapest = cheapestRows(rows);

        const RunResult stats = runCli({"solve", "-i", dir.file("m.txt"), "--stats", "--cost", "terrain"});
        EXPECT_EQ(stats.err, "");
        const auto table = tableOf(stats.out);
        ASSERT_EQ(table.size(), 1 + rows.size()) << stats.out;
        // The two cost columns are appended to the seven existing ones, which keep their places.
        // That makes nine cells, with the cost at index 7 and the mark at index 8.
        EXPECT_EQ(table[0], withArgs(kHeader, {"cost", "cheapest"}));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::vector<std::string>& cells = table[k + 1];
            ASSERT_EQ(cells.size(), 9u);
            const SearchStatistics& st = rows[k].stats;
            char cost[64];
            std::snprintf(cost, sizeof cost, "%.1f", st.cost);
            // Translates the solver's enum value into its command-line word. The result of find is
            // dereferenced directly, so a solver added to the comparison also needs an entry in
            // solverChoices().
            EXPECT_EQ(cells[0], solverChoices().find(rows[k].search.solver)->word);
            EXPECT_EQ(cells[2], st.solvable ? std::to_string(st.steps) : "-");
            EXPECT_EQ(cells[4], std::to_string(st.expanded));
            EXPECT_EQ(cells[7], st.solvable ? std::string(cost) : "-");
            // cheapest runs parallel to rows: entry k is the mark for row k. It holds a flag per
            // row and not one winner, so several rows can carry the mark.
            EXPECT_EQ(cells[8], cheapest[k] ? "cheapest" : "-");
        }
    }
}

// maze-cli compare prints the rows the window's "Compare generators" makes
// (the same function on the window's recipe, from the shown maze's seed on).
TEST(CliStats, CompareIsTheWindowsGeneratorTableForTheSameSettings) {
    struct Case {
        std::vector<std::string> args;
        void (*configure)(AppSettings&);
        // The number of generators that apply to the case's layout. The orthogonal case expects
        // all 11 names that --generator accepts; the hexagonal and diagonal ones expect 7, since
        // generators such as eller and sidewinder work on the orthogonal layout only.
        std::size_t rows;
    };
    const Case cases[] = {
        {{"--grid-size", "18"}, [](AppSettings& s) { s.gridSize = 18; }, 11},
        {{"--layout", "hexagonal", "--jitter", "--braid", "0.5", "--newest", "0.2", "--grid-size", "30"},
         [](AppSettings& s) {
             s.baseGraphType = Hexagonal;
             s.nonGrid = true;
             s.braid = 0.5f;
             s.newestShare = 0.2f;
             s.gridSize = 30;
         },
         7},
        {{"--layout", "diagonal", "--horizontal-bias", "0.8", "--cycle-bias", "0.3", "--grid-size", "40"},
         [](AppSettings& s) {
             s.baseGraphType = OrthogonalDiagonal;
             s.horizontalBias = 0.8f;
             onHorizontalBiasEdited(s);
             s.cycleBias = 0.3f;
             s.gridSize = 40;
         },
         7},
    };
    for (const Case& c : cases) {
        // 4294967290 to 4294967295 are six seeds; the seventh is 0. Both sides must therefore
        // count in 32-bit unsigned arithmetic to average over the same mazes.
        const uint32_t seed = 4294967290u;  // the run of seeds wraps past 2^32 - 1
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult run = runCli(withArgs({"compare", "--seed", std::to_string(seed)}, c.args));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");

        AppSettings s;
        c.configure(s);
        s.updateDerivedMetrics();
        // The command above gives no --seeds, so the binary uses its default count. Passing the
        // shared constant keeps both sides on the same run of seeds.
        const std::vector<GeneratorRow> rows = compareGenerators(mazeRecipeOf(s), seed, kDefaultCompareSeeds);
        ASSERT_EQ(rows.size(), c.rows);

        const auto table = tableOf(run.out);
        ASSERT_EQ(table.size(), rows.size() + 1) << run.out;
        EXPECT_EQ(table[0], (std::vector<std::string>{"generator", "dead_ends", "junctions", "solution",
                                                      "solution_share", "straight", "milliseconds"}));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::vector<std::string>& cells = table[k + 1];
            ASSERT_EQ(cells.size(), 7u);
            const GeneratorFigures& f = rows[k].figures;
            EXPECT_EQ(cells[0], generatorChoices().find(rows[k].generator)->word);
            // Listed in the order of the header's middle columns, so figures[j] belongs to cell j
            // + 1. Cell 0 is the generator's word and cell 6 the time, which is only checked to be
            // above zero.
            const double figures[] = {f.deadEndPercent, f.junctionPercent, f.solutionSteps, f.solutionSharePercent,
                                      f.straightPercent};
            for (std::size_t j = 0; j < 5; ++j) {
                char cell[64];
                std::snprintf(cell, sizeof cell, "%.2f", figures[j]);
                EXPECT_EQ(cells[j + 1], cell) << cells[0] << " column " << j + 1;
            }
            EXPECT_GT(std::stod(cells[6]), 0.0);
        }
    }
}

TEST(CliStats, GeneratorOptionsOutOfPlaceExitTwoWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Three kinds of mistake: an option that is fine alone but does not suit another option's
    // value, a value out of range or unknown, and an option the command does not take. Many cases
    // write to "-", so the empty stdout checked below shows that no maze text was sent before the
    // error.
    const Case cases[] = {
        {{"generate", "--layout", "hexagonal", "--generator", "eller", "-o", "-"},
         "--generator eller applies to --layout orthogonal only"},
        {{"generate", "--layout", "diagonal", "--generator", "sidewinder", "-o", "-"},
         "--generator sidewinder applies to --layout orthogonal only"},
        {{"generate", "--shape", "circle", "--generator", "division", "-o", "-"},
         "--generator division applies to --shape square only"},
        {{"generate", "--generator", "dfs", "--newest", "0.3", "-o", "-"},
         "--newest applies to --generator growing-tree only"},
        {{"generate", "--dynamic", "B3/S1234", "--braid", "0.2", "-o", "-"},
         "--braid does not apply to a dynamic maze"},
        {{"generate", "--braid", "1.5", "-o", "-"}, "--braid takes a number from 0 to 1, not \"1.5\""},
        {{"generate", "--generator", "prims", "-o", "-"},
         "--generator takes dfs, kruskal, prim, wilson, aldous-broder, hunt-and-kill, growing-tree, eller, division, "
         "binary-tree or sidewinder, not \"prims\""},
        {{"compare", "--seeds", "0"}, "--seeds takes a whole number from 1 to 1000, not \"0\""},
        {{"compare", "--dynamic", "B3/S23"}, "--dynamic does not apply to compare (it compares the static generators)"},
        {{"compare", "-o", "x.png"}, "unknown option -o for compare (see maze-cli --help)"},
    };
    for (const Case& c : cases) {
        const RunResult run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, "maze-cli: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // The braid makes loops; the growing tree takes its share.
    const RunResult braided =
        runCli({"generate", "--generator", "wilson", "--braid", "1", "--seed", "3", "--stats", "-o", "-"});
    ASSERT_EQ(braided.exitCode, 0) << braided.err;
    // Same generator and seed as the braided run, with --braid as the only difference, so any
    // change in the maze text comes from the braid.
    const RunResult plain = runCli({"generate", "--generator", "wilson", "--seed", "3", "--stats", "-o", "-"});
    EXPECT_NE(braided.out, plain.out);
    // A share of 0 is the lower end of the range and must be accepted. Only the exit code is
    // checked here.
    EXPECT_EQ(runCli({"generate", "--generator", "growing-tree", "--newest", "0", "--seed", "3", "-o", "-"}).exitCode,
              0);
}

TEST(CliStats, SolveStatsOnAHandMadeMaze) {
    ScratchDir dir;
    // 0 - 1 - 2 in a row, 3 cut off.
    writeFile(dir.file("row.txt"), "0 0 0 1 1\n1 10 0 1 0 2\n2 20 0 1 1\n3 30 0 1\n");
    struct Case {
        std::vector<std::string> extra;
        int exitCode;
        std::string out;
    };
    // The header line as printed, including the name of the last column. The row comparison works
    // on lines with that column cut off, so the full header is checked separately at the end of
    // the loop.
    const std::string header = "solver\theuristic\tsteps\tpixels\texpanded\tfrontier\tmicroseconds\n";
    // The expected figures can be worked out by hand. From 20,0 to 0,0 the path is two steps of 10
    // pixels, hence 2 and 20.0, with all three connected nodes expanded. A row offers one new node
    // at a time, so the frontier stays at 1. When start and end are both the cut-off node, the
    // maze counts as solvable with 0 steps and one node expanded.
    const Case cases[] = {
        // Not solvable: every search expands the three reachable nodes.
        {{},
         1,
         "bfs\t-\t-\t-\t3\t1\t\ndijkstra\t-\t-\t-\t3\t1\t\nastar\tmanhattan\t-\t-\t3\t1\t\n"
         "astar\teuclidean\t-\t-\t3\t1\t\nastar\tcosine\t-\t-\t3\t1\t\n"},
        {{"--from", "20,0", "--to", "0,0"},
         0,
         "bfs\t-\t2\t20.0\t3\t1\t\ndijkstra\t-\t2\t20.0\t3\t1\t\nastar\tmanhattan\t2\t20.0\t3\t1\t\n"
         "astar\teuclidean\t2\t20.0\t3\t1\t\nastar\tcosine\t2\t20.0\t3\t1\t\n"},
        {{"--from", "30,0", "--to", "30,0"},
         0,
         "bfs\t-\t0\t0.0\t1\t1\t\ndijkstra\t-\t0\t0.0\t1\t1\t\nastar\tmanhattan\t0\t0.0\t1\t1\t\n"
         "astar\teuclidean\t0\t0.0\t1\t1\t\nastar\tcosine\t0\t0.0\t1\t1\t\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = runCli(withArgs({"solve", "--stats", "-i", dir.file("row.txt")}, c.extra));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err, "");
        // The times vary: drop the last column's figures before comparing.
        // Today's five rows come first; the newer searches' rows follow.
        std::string out;
        std::istringstream lines(r.out);
        int count = 0;
        // count is 0 for the header and goes on past the five rows kept, so it ends as the total
        // number of lines. Cutting just after the last tab turns "bfs\t-\t2\t20.0\t3\t1\t57" into
        // "bfs\t-\t2\t20.0\t3\t1\t".
        for (std::string line; std::getline(lines, line); ++count)
            if (count <= 5) out += line.substr(0, line.rfind('\t') + 1) + "\n";
        EXPECT_EQ(count, 1 + static_cast<int>(comparedSearches().size()));
        EXPECT_EQ(out, "solver\theuristic\tsteps\tpixels\texpanded\tfrontier\t\n" + c.out);
        EXPECT_EQ(r.out.rfind(header, 0), 0u);
    }
}

// The maze text goes to stdout and the figures to stderr, so one run yields both. The expected
// figures are computed afresh from the text, which also ties the dynamic case's figures to the
// generation that was written out.
TEST(CliStats, GenerateStatsLineIsTheMazesFigures) {
    for (const WindowMaze& c : kMazes) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult r = runCli(withArgs({"generate", "--seed", "99", "--stats", "-o", "-"}, c.args));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream in(r.out);
        // The graph returned by readMazeText is a temporary that lives until the end of this
        // statement. That is long enough, as the statistics are stored in st by value.
        const GraphStatistics st = computeGraphStatistics(*readMazeText(in, "maze-cli output"));
        const std::size_t recipeAt = r.err.find(" recipe=");
        ASSERT_NE(recipeAt, std::string::npos) << r.err;
        // Everything before the marker is compared as one string, which fixes the names, their
        // order and the spacing of the figures as well as their values.
        EXPECT_EQ(r.err.substr(0, recipeAt),
                  "nodes=" + std::to_string(st.nodes) + " corridors=" + std::to_string(st.corridors) +
                      " dead_ends=" + std::to_string(st.deadEnds) + " junctions=" + std::to_string(st.junctions) +
                      " loops=" + std::to_string(st.loops) + " components=" + std::to_string(st.components));
        // The line ends with the recipe, which makes the same maze again.
        ASSERT_EQ(r.err.back(), '\n');
        // The marker " recipe=" is 8 characters long, and the 9 also takes off the final newline.
        // With the marker at 70 in a line of 100 characters, the recipe is the 21 characters from
        // 78 to 98.
        const std::string recipe = r.err.substr(recipeAt + 8, r.err.size() - recipeAt - 9);
        EXPECT_NE(recipe.find("seed=99"), std::string::npos) << recipe;
        // The recipe is the only description of the maze passed here, so it has to carry the
        // layout, the jitter, the biases and the generations as well as the seed.
        const RunResult again = runCli({"generate", "--recipe", recipe, "-o", "-"});
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(again.out, r.out) << recipe;
    }
    // A perfect maze: no loops, one part; the clock seed's line follows.
    const RunResult perfect = runCli({"generate", "--generator", "dfs", "--side", "10", "--stats", "-o", "-"});
    ASSERT_EQ(perfect.exitCode, 0);
    // A side of 10 gives 100 nodes, and a connected maze without loops has one corridor fewer than
    // nodes, hence 99. The dead ends depend on the seed, so the compared prefix stops before their
    // number.
    EXPECT_EQ(perfect.err.rfind("nodes=100 corridors=99 dead_ends=", 0), 0u) << perfect.err;
    EXPECT_NE(perfect.err.find(" loops=0 components=1 recipe="), std::string::npos) << perfect.err;
    // The recipe names the seed drawn from the clock, which the next line gives.
    const std::size_t seedLine = perfect.err.find("\nmaze-cli: seed ");
    ASSERT_NE(seedLine, std::string::npos) << perfect.err;
    // The searched text, from the newline to the space after "seed", is 16 characters long. The
    // seed starts right behind it and runs to the next space.
    const std::string seed = perfect.err.substr(seedLine + 16, perfect.err.find(' ', seedLine + 16) - seedLine - 16);
    // The newline in the searched text makes the match end where the line ends; without it, seed
    // 12 would also be found in a recipe that says seed=123.
    EXPECT_NE(perfect.err.find("&seed=" + seed + "\n"), std::string::npos) << perfect.err;
}

// The expanded nodes of a breadth-first search from the start to the end,
// read off the maze text by a search of our own: every node nearer the start
// than the end, in a perfect maze.
TEST(CliStats, ExploredIsShadedUnderTheSolutionInEveryFormat) {
    ScratchDir dir;
    const std::vector<std::string> maze = {"generate", "--seed", "31", "--generator", "dfs", "--solve", "bfs"};
    const RunResult text = runCli({"generate", "--seed", "31", "--generator", "dfs", "-o", "-"});
    std::istringstream in(text.out);
    const auto g = readMazeText(in, "maze-cli output");
    const int n = g->getNodeCount();
    // Distance in steps from node 0, with -1 for nodes not reached yet. A node gets its value when
    // it is first queued, so it enters the queue once and the value is the shortest distance.
    std::vector<int> d(static_cast<std::size_t>(n), -1);
    std::vector<int> queue{0};
    d[0] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (const int k : g->neighbors(queue[head]))
            if (d[static_cast<std::size_t>(k)] < 0) {
                d[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(queue[head])] + 1;
                queue.push_back(k);
            }
    // The length of the solution in steps. It relies on the end being reachable, which holds as
    // the generator makes a connected maze; otherwise it would be -1 and no corridor would be
    // classed correctly.
    const int goal = d[static_cast<std::size_t>(n - 1)];
    // On the solution path: d(i) + d'(i) == goal, where d' counts from the end.
    std::vector<int> back(static_cast<std::size_t>(n), -1);
    // The same queue is reused for the search from the end, so it is replaced as a whole; the loop
    // below starts again at its first entry.
    queue = {n - 1};
    back[static_cast<std::size_t>(n - 1)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (const int k : g->neighbors(queue[head]))
            if (back[static_cast<std::size_t>(k)] < 0) {
                back[static_cast<std::size_t>(k)] = back[static_cast<std::size_t>(queue[head])] + 1;
                queue.push_back(k);
            }
    const auto at = [](int i) { return static_cast<std::size_t>(i); };

    ASSERT_EQ(runCli(withArgs(maze, {"--explored", "-o", dir.file("e.png")})).exitCode, 0);
    ASSERT_EQ(runCli(withArgs(maze, {"-o", dir.file("p.png")})).exitCode, 0);
    const Image explored = readPng(dir.file("e.png"));
    const Image plain = readPng(dir.file("p.png"));
    ASSERT_EQ(explored.width, 720);
    int shaded = 0, white = 0, underSolution = 0;
    for (int i = 0; i < n; ++i) {
        for (const int k : g->neighbors(i)) {
            // A corridor appears in the neighbour lists of both its nodes. Skipping the smaller
            // neighbour checks and counts it once.
            if (k < i) continue;
            const Rgb8 px =
                explored.at((g->node(i).getX() + g->node(k).getX()) / 2, (g->node(i).getY() + g->node(k).getY()) / 2);
            // With a goal of 40, a node 12 steps from the start and 28 from the end is on the
            // path. A node two steps off the path from there has 14 and 30, which makes 44. As the
            // maze has no loops, a corridor between two path nodes is itself a step of the path.
            const bool onPath = d[at(i)] + back[at(i)] == goal && d[at(k)] + back[at(k)] == goal;
            // Breadth-first search takes nodes in order of distance, so those nearer than the end
            // have been expanded by the time the end is taken.
            const bool bothExpanded = d[at(i)] < goal && d[at(k)] < goal;
            const bool reachesGoal = (d[at(i)] < goal && k == n - 1) || (d[at(k)] < goal && i == n - 1);
            // Tested before bothExpanded, because most path corridors also join two expanded nodes
            // but show the blended colour. Halving (255, 140, 0) with (0, 25, 185) gives about
            // (127.5, 82.5, 92.5), and the tolerance of 2 covers rounding.
            if (onPath) {
                // The half-transparent solution (0, 25, 185) over the explored colour.
                EXPECT_NEAR(px.r, (kExplored.r + 0) / 2.0, 2);
                EXPECT_NEAR(px.g, (kExplored.g + 25) / 2.0, 2);
                EXPECT_NEAR(px.b, (kExplored.b + 185) / 2.0, 2);
                ++underSolution;
            } else if (bothExpanded) {
                EXPECT_EQ(px, kExplored) << "corridor " << i << "-" << k;
                ++shaded;
            } else if (!reachesGoal && d[at(i)] > goal && d[at(k)] > goal) {
                // Only corridors with both ends farther away than the end must stay white. Off the
                // path, one that touches a node at exactly the goal distance is not checked:
                // whether such a node was expanded before the end depends on the order in the
                // queue.
                EXPECT_EQ(px, (Rgb8{255, 255, 255})) << "corridor " << i << "-" << k;
                ++white;
            }
        }
    }
    // The checks above run only for corridors that fall into a class. These floors make sure that
    // all three classes occurred, so the test cannot pass by checking nothing.
    EXPECT_GT(shaded, 5);
    EXPECT_GT(white, 5);
    EXPECT_GT(underSolution, 5);
    // Without --explored the colour must not appear at all, even though the same search was run to
    // draw the solution.
    EXPECT_EQ(std::count(plain.pixels.begin(), plain.pixels.end(), kExplored), 0);

    // SVG and PDF read back by their own renderers show the colour too; the
    // PDF's puzzle page stays without it.
    ASSERT_EQ(runCli(withArgs(maze, {"--explored", "-o", dir.file("e.svg")})).exitCode, 0);
    ASSERT_EQ(runShell("rsvg-convert -o '" + dir.file("svg.png") + "' '" + dir.file("e.svg") + "'").exitCode, 0);
    const Image svg = readPng(dir.file("svg.png"));
    ASSERT_EQ(svg.width, 720);
    ASSERT_EQ(runCli(withArgs(maze, {"--explored", "--solution-page", "-o", dir.file("e.pdf")})).exitCode, 0);
    ASSERT_EQ(runShell("pdftoppm -r 72 -png '" + dir.file("e.pdf") + "' '" + dir.file("page") + "'").exitCode, 0);
    // The renderers may round or blend colours slightly, so pixels are matched within 2 per
    // channel here, not exactly as in the PNG.
    const auto near = [](const Rgb8& a, const Rgb8& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    const auto count = [&](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [&](const Rgb8& p) { return near(p, kExplored); });
    };
    const auto pngCount = count(explored);
    // Only a rough amount is asked for, since smoothed edges lose some matching pixels. Half the
    // PNG's count still shows that the areas are filled, not just outlined.
    EXPECT_GT(count(svg), pngCount / 2);
    EXPECT_EQ(count(readPng(dir.file("page-1.png"))), 0);
    // At 72 dpi the page is drawn smaller than the PNG, so its count cannot be held against
    // pngCount. A fixed floor is enough to tell shading from a few stray pixels.
    EXPECT_GT(count(readPng(dir.file("page-2.png"))), 100);
}

TEST(CliStats, OptionsAndTheirMistakes) {
    const Command solve = parseCommandLine({"solve", "-i", "m.txt", "--stats", "--from", "1,2", "--to", "3,4"});
    EXPECT_TRUE(solve.solve.stats);
    // Must be an ASSERT: the next check dereferences the optional, which is undefined if it is
    // empty.
    ASSERT_TRUE(solve.solve.to);
    EXPECT_EQ(solve.solve.to->x, 3);
    EXPECT_FALSE(parseCommandLine({"solve", "-i", "m.txt"}).solve.stats);
    const Command gen = parseCommandLine({"generate", "--stats", "--solve", "bfs", "--explored", "-o", "m.png"});
    EXPECT_TRUE(gen.generate.stats);
    EXPECT_TRUE(gen.generate.explored);
    EXPECT_FALSE(parseCommandLine({"generate", "-o", "m.png"}).generate.explored);

    // message is only the beginning of the expected text, so a case may leave out the rest, such
    // as the reason in brackets. It has no "maze-cli: " in front, as the exception is caught here
    // before the binary would print it.
    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    const Bad cases[] = {
        {{"generate", "--explored", "-o", "m.png"}, "--explored needs --solve (it draws what that search expanded)"},
        {{"generate", "--explored", "-o", "-"}, "--explored needs --solve"},
        {{"generate", "--stats=yes", "-o", "-"}, "--stats takes no value"},
        {{"solve", "-i", "m.txt", "--stats", "--solver", "bfs"},
         "--solver does not apply with --stats (it runs all five searches)"},
        {{"solve", "-i", "m.txt", "--stats", "--solver", "astar", "--heuristic", "cosine"},
         "--solver does not apply with --stats"},
    };
    for (const Bad& c : cases) {
        try {
            parseCommandLine(c.args);
            // Reached only if the parser accepts the arguments. The failure is recorded without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.args);
        } catch (const CliError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    const RunResult help = runCli({"--help"});
    EXPECT_NE(help.out.find("--stats"), std::string::npos);
    EXPECT_NE(help.out.find("--explored"), std::string::npos);
}

}  // namespace
}  // namespace clitest
