// maze-cli's logic in-process: option parsing with the window's defaults, the
// text form both ways, the picture's sizes and frame, the progress line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Cli.h"
#include "cli/CliOptions.h"
#include "cli/Grammars.h"
#include "cli/MazeBuild.h"
#include "cli/MazeDrawing.h"
#include "cli/Progress.h"
#include "graph/GridBuilders.h"
#include "maze/MazeText.h"

using namespace mazecli;

namespace {

// Puts the command word in front of the caller's options and returns what the parser made of them.
// The vector is taken by value, so the insertion leaves the caller's list alone. EXPECT is used
// because gtest's ASSERT macros need a function returning void. A CliError from the parser passes
// through, which the EXPECT_THROW checks further down rely on.
GenerateOptions parseGenerate(std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    const Command c = parseCommandLine(args);
    EXPECT_EQ(c.kind, Command::Kind::Generate);
    return c.generate;
}

// Only the output is named, so each value checked here comes from a default, except the format,
// which follows from the .png ending.
TEST(CliOptions, DefaultsAreTheWindows) {
    const GenerateOptions o = parseGenerate({"-o", "maze.png"});
    const MazeRecipe window;
    EXPECT_EQ(o.format, OutputFormat::Png);
    EXPECT_EQ(o.maze.layout, 0);
    EXPECT_FALSE(o.maze.jitter);
    EXPECT_EQ(o.maze.gridSize, 50);
    EXPECT_EQ(o.maze.height, 720);
    // The side is derived, not stored as an option: height over grid size in whole numbers, less
    // one. Here 720 / 50 gives 14, so 13 nodes.
    EXPECT_EQ(o.maze.side(), 13);
    EXPECT_EQ(o.maze.generator, 1);
    EXPECT_EQ(o.maze.verticalBias, 0.5f);
    EXPECT_EQ(o.maze.cycleBias, 0.0f);
    EXPECT_FALSE(o.maze.dynamic);
    EXPECT_EQ(o.maze.rulestring, "B3/S1234");
    EXPECT_EQ(o.maze.initialSquareSize, -1);
    EXPECT_FALSE(o.maze.seed.has_value());
    EXPECT_FALSE(o.solve.has_value());
    EXPECT_EQ(o.scale, 50.0);  // one picture pixel per maze pixel
    EXPECT_EQ(o.colors.background, rgbBytes(29, 29, 29));
    EXPECT_EQ(o.colors.solution, rgbBytes(0, 25, 185));
}

// One row of the size table: the size options without an output, then the grid size, height and
// nodes per side they must lead to, and the PNG scale in pixels per grid unit.
struct SizeCase {
    std::vector<std::string> args;
    int gridSize, height, side;
    double pngScale;
};

TEST(CliOptions, SizesFromSideOrGridSizeAndHeight) {
    // A given side sets the height to (side + 1) * grid size, so 13 nodes at 50 give 700; a given
    // height yields the side the other way, 2160 / 10 - 1 = 215. The default scale equals the grid
    // size while the picture fits in 2160 pixels. Beyond that it drops to a whole number: 1000
    // nodes span 1001 units, 2160 / 1001 is about 2.16, and the scale becomes 2.
    const SizeCase cases[] = {
        {{"--side", "13"}, 50, 700, 13, 50.0},
        {{"--grid-size", "10", "--height", "2160"}, 10, 2160, 215, 10.0},
        {{"--side", "215"}, 50, 10800, 215, 10.0},  // default PNG kept within 2160 pixels
        {{"--side", "1000", "--grid-size", "10"}, 10, 10010, 1000, 2.0},
        {{"--grid-size", "100"}, 100, 720, 6, 100.0},
        {{"--side", "5", "--scale", "7.5"}, 50, 300, 5, 7.5},
    };
    for (const SizeCase& c : cases) {
        std::vector<std::string> args = c.args;
        // The output is added here because generate refuses to run without one; the .png ending
        // also selects the format whose scale is checked.
        args.insert(args.end(), {"-o", "x.png"});
        const GenerateOptions o = parseGenerate(args);
        // The value of the first option labels a failure and differs from row to row. It also
        // means that a row needs at least two arguments.
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(o.maze.gridSize, c.gridSize);
        EXPECT_EQ(o.maze.height, c.height);
        EXPECT_EQ(o.maze.side(), c.side);
        EXPECT_EQ(o.scale, c.pngScale);
    }
    // 215 nodes span 216 grid units, and at 10 pixels per unit that is exactly the 2160 pixel
    // bound, so the bound itself is still allowed.
    EXPECT_EQ(pngSide(parseGenerate({"--side", "215", "-o", "x.png"}).maze, 10.0), 2160);
}

TEST(CliOptions, ChoicesColoursAndSolver) {
    // One command line covers several spellings at once: a value joined with an equals sign, the
    // largest 32-bit seed, a colour with and without the leading #, and a file ending in capitals.
    // The colour list has six entries, of which the third to fifth are empty and the seventh is
    // left off.
    const GenerateOptions o =
        parseGenerate({"--layout=hexagonal", "--jitter", "--generator", "dfs", "--seed", "4294967295", "--solve",
                       "astar", "--heuristic", "cosine", "--colors", "#ffffff,000000,,,,ff8000", "-o", "m.SVG"});
    EXPECT_EQ(o.format, OutputFormat::Svg);
    EXPECT_EQ(o.maze.layout, 1);
    EXPECT_TRUE(o.maze.jitter);
    EXPECT_EQ(o.maze.generator, 0);
    EXPECT_EQ(o.maze.seed, 4294967295u);
    ASSERT_TRUE(o.solve.has_value());
    EXPECT_EQ(o.solve->solver, 2);
    EXPECT_EQ(o.solve->heuristic, 2);
    EXPECT_EQ(o.colors.background, rgbBytes(255, 255, 255));
    EXPECT_EQ(o.colors.paths, rgbBytes(0, 0, 0));
    EXPECT_EQ(o.colors.startEnd, rgbBytes(0, 0, 255));  // empty entry: default kept
    EXPECT_EQ(o.colors.solution, rgbBytes(255, 128, 0));

    // A dynamic maze brings options of its own. The output "-" stands for standard output and
    // selects the text format, since there is no file ending to go by.
    const GenerateOptions d = parseGenerate(
        {"--dynamic", "B3/S23", "--neighborhood", "diagonal", "--square", "5", "--generations", "12", "-o", "-"});
    EXPECT_TRUE(d.maze.dynamic);
    EXPECT_EQ(d.maze.rulestring, "B3/S23");
    EXPECT_EQ(d.maze.neighborhood, 3);
    EXPECT_EQ(d.maze.initialSquareSize, 5);
    EXPECT_EQ(d.maze.generations, 12);
    EXPECT_EQ(d.format, OutputFormat::Text);

    // A solution page without --solve takes the window's solver, A* with the Euclidean heuristic.
    const GenerateOptions p = parseGenerate({"--solution-page", "-o", "sheet.pdf"});
    ASSERT_TRUE(p.solve.has_value());
    EXPECT_EQ(p.solve->solver, 2);
    EXPECT_EQ(p.solve->heuristic, 1);
}

// An input and a piece of the error message it must cause. The option tests fill args with a
// command line; the maze text tests put a whole file's text into args[0].
struct BadCase {
    std::vector<std::string> args;
    std::string message;
};

// --cost and --heuristic-weight, and the search a recipe names: the options
// win over the recipe, which wins over the window's defaults.
TEST(CliOptions, CostWeightAndTheRecipesSearch) {
    const Command solve = parseCommandLine({"solve", "-i", "m.txt", "--cost", "terrain", "--heuristic-weight", "2.5"});
    EXPECT_EQ(solve.solve.solver.cost, Terrain);
    EXPECT_EQ(solve.solve.solver.weight, 2.5);
    EXPECT_TRUE(solve.solve.costColumns);
    // --stats alone leaves the cost columns off, so the plain statistics keep their shape unless
    // cost or weight comes into play.
    const Command plain = parseCommandLine({"solve", "-i", "m.txt", "--stats"});
    EXPECT_EQ(plain.solve.solver.cost, Steps);
    EXPECT_EQ(plain.solve.solver.weight, 1.0);
    EXPECT_FALSE(plain.solve.costColumns);
    // What counts is that the option was given, not that its value differs from the default: steps
    // is the default cost, yet naming it turns the columns on.
    EXPECT_TRUE(parseCommandLine({"solve", "-i", "m.txt", "--stats", "--cost", "steps"}).solve.costColumns);
    EXPECT_TRUE(parseCommandLine({"solve", "-i", "m.txt", "--stats", "--heuristic-weight", "3"}).solve.costColumns);

    // Text output accepts a cost without any solver, so the cost is held in the options themselves
    // as well as in the search, and costGiven tells an explicit choice from the default.
    const GenerateOptions text = parseGenerate({"--cost", "terrain", "-o", "-"});
    EXPECT_EQ(text.cost, Terrain);
    EXPECT_TRUE(text.costGiven);
    EXPECT_FALSE(text.solve.has_value());
    EXPECT_FALSE(parseGenerate({"-o", "-"}).costGiven);

    const GenerateOptions drawn = parseGenerate(
        {"--solve", "astar", "--cost", "length", "--heuristic-weight", "4", "--heuristic", "octile", "-o", "x.png"});
    ASSERT_TRUE(drawn.solve.has_value());
    EXPECT_EQ(drawn.solve->cost, Length);
    EXPECT_EQ(drawn.solve->weight, 4.0);
    EXPECT_EQ(drawn.solve->heuristic, Octile);

    const std::string recipe = "seed=3&solver=greedy&heuristic=manhattan&cost=terrain";
    // The recipe names a search but does not by itself ask for a solution; --solution-page does,
    // and the search is then taken from the recipe. A cost that comes from the recipe counts as
    // given, just like one from the option.
    const GenerateOptions page = parseGenerate({"--recipe", recipe, "--solution-page", "-o", "x.pdf"});
    ASSERT_TRUE(page.solve.has_value());
    EXPECT_EQ(page.solve->solver, GreedyBestFirst);
    EXPECT_EQ(page.solve->heuristic, Manhattan);
    EXPECT_EQ(page.solve->cost, Terrain);
    EXPECT_TRUE(page.costGiven);
    EXPECT_EQ(page.maze.search.solver, GreedyBestFirst);
    // The recipe's manhattan heuristic belongs to its greedy solver. Overriding the solver with
    // bfs, which takes no heuristic, must still parse: the refusal is for a heuristic stated
    // together with such a solver, not for one left over from an overridden search.
    const GenerateOptions over =
        parseGenerate({"--recipe", recipe, "--solve", "bfs", "--cost", "length", "-o", "x.png"});
    ASSERT_TRUE(over.solve.has_value());
    EXPECT_EQ(over.solve->solver, BreadthFirstSearch);
    EXPECT_EQ(over.solve->cost, Length);
    // Without --solve a picture draws no solution, whatever search the recipe names.
    EXPECT_FALSE(parseGenerate({"--recipe", recipe, "-o", "x.png"}).solve.has_value());
    // Text output carries the recipe's cost even though no search is run for it.
    EXPECT_EQ(parseGenerate({"--recipe", recipe, "-o", "-"}).cost, Terrain);
}

// Every search that takes a heuristic takes it alike on both commands and in
// the recipe; the others refuse it everywhere.
TEST(CliOptions, HeuristicForEverySearchThatTakesOne) {
    // The loop runs over the solver catalogue itself, so a solver added there is checked here
    // without a change to this test, according to its takesHeuristic flag.
    for (const CatalogueEntry& solver : solverChoices().entries) {
        SCOPED_TRACE(solver.word);
        const std::string word = solver.word;
        // Chebyshev is chosen because a solution page falls back to the Euclidean heuristic: if
        // the word were dropped on the way, the comparison below would show it.
        const std::string recipe = "seed=3&solver=" + word + "&heuristic=chebyshev";
        // For a solver without a heuristic, all three routes must refuse: generate, solve and the
        // recipe. The rest of the loop body expects a successful parse, hence the continue.
        if (!solver.takesHeuristic) {
            EXPECT_THROW(parseGenerate({"--solve", word, "--heuristic", "chebyshev", "-o", "x.png"}), CliError);
            EXPECT_THROW(parseCommandLine({"solve", "-i", "m.txt", "--solver", word, "--heuristic", "chebyshev"}),
                         CliError);
            EXPECT_THROW(parseGenerate({"--recipe", recipe, "-o", "x.png"}), CliError);
            continue;
        }
        const GenerateOptions drawn = parseGenerate({"--solve", word, "--heuristic", "chebyshev", "-o", "x.png"});
        ASSERT_TRUE(drawn.solve.has_value());
        EXPECT_EQ(drawn.solve->heuristic, Chebyshev);
        const Command solve = parseCommandLine({"solve", "-i", "m.txt", "--solver", word, "--heuristic", "chebyshev"});
        EXPECT_EQ(solve.solve.solver.solver, solver.value);
        EXPECT_EQ(solve.solve.solver.heuristic, Chebyshev);
        // The solution page is needed here, since a recipe alone yields no solve settings to look
        // into.
        const GenerateOptions named = parseGenerate({"--recipe", recipe, "--solution-page", "-o", "x.pdf"});
        ASSERT_TRUE(named.solve.has_value());
        EXPECT_EQ(named.solve->heuristic, Chebyshev);
    }
}

TEST(CliOptions, BadArgumentsNameTheProblem) {
    // Some messages carry derived numbers. Height 40 at grid size 50 gives 40 / 50 - 1 = -1 nodes.
    // The default maze is 720 / 50 = 14.4 units wide, so scale 2000 makes 28800 pixels and scale
    // 0.5 makes 7.2, rounded up to 8. The work limit is nodes times generations: 224 * 224 * 10000
    // = 501760000, and 500000000 / 50176 rounds down to 9964 generations.
    const BadCase cases[] = {
        {{}, "no command given"},
        {{"draw"}, "unknown command \"draw\""},
        {{"generate", "--side", "0", "-o", "x.png"}, "--side takes a whole number from 1 to 1000, not \"0\""},
        {{"generate", "--side", "12x", "-o", "x.png"}, "--side takes a whole number from 1 to 1000, not \"12x\""},
        {{"generate", "--grid-size", "5", "-o", "x.png"}, "--grid-size takes a whole number from 10 to 100"},
        {{"generate", "--height", "40", "-o", "x.png"}, "gives -1 nodes per side; it must be 1 to 1000"},
        {{"generate", "--side", "5", "--height", "300", "-o", "x.png"}, "--side and --height exclude each other"},
        {{"generate", "--cycle-bias", "nan", "-o", "x.png"}, "--cycle-bias takes a number from 0 to 1, not \"nan\""},
        {{"generate", "--layout", "round", "-o", "x.png"},
         "--layout takes orthogonal, hexagonal, diagonal, triangular or circular, not \"round\""},
        {{"generate", "--dynamic", "b3/s23", "-o", "x.png"}, "--dynamic takes a rulestring"},
        {{"generate", "--square", "3", "-o", "x.png"}, "--square applies to a dynamic maze only"},
        {{"generate", "--dynamic", "B3/S23", "--square", "14", "-o", "x.png"},
         "--square takes -1 to the nodes per side (13)"},
        {{"generate", "--dynamic", "B3/S23", "--generator", "dfs", "-o", "x.png"},
         "--generator does not apply to a dynamic maze"},
        {{"generate", "--heuristic", "manhattan", "--solve", "bfs", "-o", "x.png"},
         "--heuristic applies to --solve astar, greedy or biastar only"},
        {{"generate", "--scale", "2", "-o", "x.svg"}, "--scale applies to PNG output only"},
        {{"generate", "--scale", "2000", "-o", "x.png"},
         "makes a picture of 28800 pixels on a side; the largest is 16384"},
        {{"generate", "--scale", "0.5", "-o", "x.png"},
         "--scale 0.5 makes a picture of 8 pixels on a side, fewer than the maze's 13 nodes per side"},
        {{"generate", "--side", "1000", "--scale", "0.99", "-o", "x.png"}, "fewer than the maze's 1000 nodes per side"},
        {{"generate", "--dynamic", "B3/S23", "--generations", "10001", "-o", "-"},
         "--generations takes a whole number from 0 to 10000, not \"10001\""},
        {{"generate", "--solution-page", "-o", "x.png"}, "--solution-page applies to PDF output only"},
        {{"generate", "--colors", "12345", "-o", "x.png"},
         "--colors takes colours as six hex digits RRGGBB, not \"12345\""},
        {{"generate", "--colors", "000000,,,,,,,000000", "-o", "x.png"}, "--colors takes at most seven colours"},
        {{"generate", "--seed", "4294967296", "-o", "x.png"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"generate", "-o", "maze.gif"}, "cannot tell the format of \"maze.gif\""},
        {{"generate", "--side", "5"}, "generate needs an output"},
        {{"generate", "--side"}, "--side needs a value"},
        {{"generate", "--side", "3", "--side", "4", "-o", "x.png"}, "--side is given twice"},
        {{"generate", "--frob", "-o", "x.png"}, "unknown option --frob for generate"},
        // Control characters are escaped: the message stays one line.
        {{"generate", "--fr\nob\x01", "-o", "x.png"}, "unknown option --fr\\nob\\x01 for generate"},
        {{"generate", "--jitter=1", "-o", "x.png"}, "--jitter takes no value"},
        {{"solve"}, "solve needs a maze"},
        {{"solve", "-i", "m.txt", "--from", "3"}, "--from takes a node position X,Y, not \"3\""},
        {{"solve", "-i", "m.txt", "--solver", "bfs", "--heuristic", "cosine"},
         "--heuristic applies to --solver astar, greedy or biastar only"},
        {{"solve", "-i", "m.txt", "--cost", "time"}, "--cost takes steps, length or terrain, not \"time\""},
        {{"solve", "-i", "m.txt", "--heuristic-weight", "0.9"},
         "--heuristic-weight takes a number from 1 to 5, not \"0.9\""},
        {{"solve", "-i", "m.txt", "--heuristic-weight", "2x"}, "--heuristic-weight takes a number from 1 to 5"},
        {{"solve", "-i", "m.txt", "--solver", "dijkstra", "--heuristic-weight", "2"},
         "--heuristic-weight applies to --solver astar (or to --stats) only"},
        {{"solve", "-i", "m.txt", "--cost", "length", "--cost", "steps"}, "--cost is given twice"},
        {{"generate", "--cost", "length", "-o", "x.png"},
         "--cost applies to a solution (--solve, --solution-page) or to text output (-o -)"},
        {{"generate", "--solve", "bfs", "--heuristic-weight", "2", "-o", "x.png"},
         "--heuristic-weight applies to --solve astar only"},
        {{"generate", "--heuristic-weight", "2", "-o", "-"}, "--heuristic-weight applies to --solve astar only"},
        {{"generate", "--solve", "astar", "--heuristic-weight", "6", "-o", "x.png"},
         "--heuristic-weight takes a number from 1 to 5, not \"6\""},
        {{"generate", "--cost", "weight", "-o", "-"}, "--cost takes steps, length or terrain, not \"weight\""},
        {{"generate", "--recipe", "seed=1&solver=bfs&heuristic=octile", "-o", "x.png"},
         "heuristic applies to solver astar, greedy or biastar only"},
        {{"generate", "--recipe", "start=2&map=arena.map", "-o", "-"},
         "the recipe's maze is the file \"arena.map\", which generate cannot make"},
        {{"generate", "--generator", "binary-tree", "--mask", "m.png", "-o", "x.png"},
         "--generator binary-tree walks the whole grid; it does not apply with --mask"},
        {{"generate", "--side", "224", "--dynamic", "B3/S23", "--generations", "10000", "-o", "-"},
         "--generations 10000 on 224 x 224 nodes are 501760000 cell steps; maze-cli takes at most 500000000 (at "
         "this side 9964 generations)"},
    };
    for (const BadCase& c : cases) {
        // Stays empty when nothing is thrown. No expected message is empty, so the search below
        // then fails and reports the row, and an accepted bad command line cannot pass unnoticed.
        std::string what;
        try {
            parseCommandLine(c.args);
        } catch (const CliError& e) {
            what = e.what();
        }
        // A search for a part instead of an equality, because several rows give only the telling
        // piece of a longer message. EXPECT lets the remaining rows run after a failure.
        EXPECT_NE(what.find(c.message), std::string::npos) << "message: " << what << "\nexpected: " << c.message;
    }
}

TEST(CliMazeText, WritesOneLinePerNodeAndReadsItBack) {
    auto g = createHexagonalGridGraph(4, 4, true, 50, 99u);
    // One dead node makes the alive column hold both 0 and 1, so a reader that ignored the column
    // would be noticed.
    g->node(5).setAlive(false);
    const std::string text = mazeText(*g);
    // The fields are index, x, y, alive and then the neighbours. In a grid four nodes wide, node 0
    // borders node 1 beside it and node 4, the first of the next row. The position is read from
    // the graph because it need not be a round number.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "0 " + std::to_string(g->node(0).getX()) + " " + std::to_string(g->node(0).getY()) + " 1 1 4");
    // The note and the blank line in front must be skipped without being counted as nodes.
    std::istringstream in("# a note\n\n" + text);
    const auto back = readMazeText(in, "m.txt");
    // Writing the graph again and comparing the texts checks indices, positions, alive flags and
    // neighbours in one step.
    EXPECT_EQ(mazeText(*back), text);
    EXPECT_FALSE(back->node(5).isAlive());
    EXPECT_EQ(back->getNodeCount(), 16);
}

// Terrain's weights ride along as "#weights" lines after the node lines: the
// same maze and weights come back, the lines stay within the line limit, a
// reader that skips notes (as every reader before them) gets the same maze,
// and a note that merely starts with the word stays a note.
TEST(CliMazeText, WeightsGoThroughTheTextAndBack) {
    for (const int layout : {0, 1, 2}) {
        auto g = createGridGraph(layout, 23, 23, layout == 1, 10, 4u);
        std::vector<uint8_t> weights(static_cast<std::size_t>(g->getNodeCount()));
        // Each weight lies in the allowed 1 to 9, since the remainder runs from 0 to 8: k = 1
        // gives 8, k = 4 gives 2 and k = 5 gives 1 + 36 % 9 = 1. The k / 5 term breaks the plain
        // cycle of nine, so misplaced digits are less likely to go unnoticed.
        for (std::size_t k = 0; k < weights.size(); ++k)
            weights[k] = static_cast<uint8_t>(1 + (k * 7 + k / 5) % 9);
        const std::string text = mazeText(*g, &weights);
        std::istringstream in(text);
        const MazeContents back = readMazeContents(in, "m.txt");
        EXPECT_EQ(back.terrain, weights);
        // Two comparisons: without weights the maze must be unchanged by their presence in the
        // file, and with them the text must come back character for character.
        EXPECT_EQ(mazeText(*back.graph), mazeText(*g));
        EXPECT_EQ(mazeText(*back.graph, &back.terrain), text);

        std::istringstream lines(text);
        std::string line, withoutWeights;
        int weightLines = 0;
        while (std::getline(lines, line)) {
            // getline has removed the newline, so the limit is measured on the line's own
            // characters.
            EXPECT_LE(line.size(), kMaxMazeTextLine);
            // rfind with position 0 is a test for a prefix. The blank belongs to it, as a weights
            // line is the word followed by a blank and digits.
            if (line.rfind("#weights ", 0) == 0)
                ++weightLines;
            else
                withoutWeights += line + "\n";
        }
        // Up to 64 digits go on a line, and the division rounds up: 23 * 23 = 529 nodes take eight
        // full lines and a ninth with 17 digits.
        EXPECT_EQ(weightLines, (g->getNodeCount() + 63) / 64);
        EXPECT_EQ(withoutWeights, mazeText(*g));  // the weights follow every node line
        std::istringstream plain(withoutWeights);
        // An empty terrain is how the reader reports a file without weights, as opposed to a full
        // list of equal ones.
        EXPECT_TRUE(readMazeContents(plain, "m.txt").terrain.empty());
    }
    // Blanks between the digits are allowed, and the lines may stand anywhere.
    std::istringstream spaced(
        "#weights 1 9\n0 0 0 1 1\n  #weights\t\t5\n1 10 0 1 0 2\n2 20 0 1 1\n#weightsare notes\n");
    // The digits are joined in file order across both lines, 1 and 9 from the first and 5 from the
    // second, and only the total is held against the three nodes. The first line stands before any
    // node, so the count cannot be judged until the whole file is read. The last line has no blank
    // after the word and remains a note.
    const MazeContents three = readMazeContents(spaced, "m.txt");
    EXPECT_EQ(three.terrain, (std::vector<uint8_t>{1, 9, 5}));
    // Neither line qualifies: one has a blank between # and the word, the other a colon straight
    // after it. Read as weights, the first would be refused for its 0.
    std::istringstream noted("0 0 0 1\n# weights 0 are a note\n#weights: a note too\n");
    EXPECT_TRUE(readMazeContents(noted, "m.txt").terrain.empty());
}

TEST(CliMazeText, MalformedFilesNameTheLine) {
    // Each row is a complete file. Faults that need several lines to detect still name one: a
    // one-sided link names the node that lists the other, a shared position names the later node,
    // and a wrong number of weights names the last weights line. Weights are read digit by digit,
    // so "10" is a 1 followed by a forbidden 0. The length limit also holds for notes, for
    // trailing blanks and for input with no newline at all.
    const BadCase cases[] = {
        {{"0 0 0 1 1\n1 10 0 1\n"}, "m.txt:1: node 0 lists 1 but node 1 does not list 0"},
        {{"0 0 0 1\n2 10 0 1\n"}, "m.txt:2: node index 2 where 1 was expected"},
        {{"0 0 0 1\n1 10 0 2\n"}, "m.txt:2: alive must be 0 or 1"},
        {{"0 0 0 1 0\n"}, "m.txt:1: node 0 lists itself as a neighbour"},
        {{"0 0 0 1 1 1\n1 0 5 1 0\n"}, "m.txt:1: neighbour 1 is listed twice"},
        {{"0 0 0 1 7\n"}, "m.txt:1: neighbour 7 is not a node"},
        {{"0 0 0\n"}, "m.txt:1: expected at least index, x, y and alive"},
        {{"0 0 zero 1\n"}, "m.txt:1: expected whole numbers"},
        {{"0 0 0 1 1 2 3 4 5 6 7 8 9\n"}, "m.txt:1: more than 8 neighbours"},
        {{"# nothing\n"}, "m.txt: no nodes in the maze"},
        // Two nodes at one position: BFS once printed a one-point path here,
        {{"0 0 0 1 2\n1 10 0 1\n2 10 0 1 0\n"}, "m.txt:3: node 2 is at the same position as node 1"},
        // and Dijkstra and A* a path that repeats its end point.
        {{"0 0 0 1 2 3\n1 10 10 1 3\n2 10 0 1 0 3\n3 10 10 1 0 1 2\n"},
         "m.txt:4: node 3 is at the same position as node 1"},
        {{"0 5 5 1\n1 5 5 1\n2 0 0 1\n3 0 0 1\n"}, "m.txt:2: node 1 is at the same position as node 0"},
        {{"0 0 0 1\n1 10 0 1" + std::string(250, ' ') + "\n"}, "m.txt:2: line longer than 256 characters"},
        {{"# " + std::string(300, '#') + "\n0 0 0 1\n"}, "m.txt:1: line longer than 256 characters"},
        {{std::string(100000, '\0')}, "m.txt:1: line longer than 256 characters"},
        {{"0 0 0 1" + std::string(100000, ' ')}, "m.txt:1: line longer than 256 characters"},
        // Weights: digits 1..9, exactly one per node.
        {{"0 0 0 1 1\n1 10 0 1 0\n#weights 10\n"}, "m.txt:3: weight 0 is out of range (1 to 9)"},
        {{"0 0 0 1 1\n1 10 0 1 0\n#weights 1x\n"}, "m.txt:3: expected weights as digits 1 to 9 after #weights"},
        {{"0 0 0 1 1\n1 10 0 1 0\n#weights 1 -2\n"}, "m.txt:3: expected weights as digits 1 to 9 after #weights"},
        {{"0 0 0 1 1\n1 10 0 1 0\n#weights 12\n#weights 3\n"}, "m.txt:4: 3 weights for 2 nodes (one digit per node)"},
        {{"#weights 9\n0 0 0 1 1\n1 10 0 1 0\n# end\n"}, "m.txt:1: 1 weights for 2 nodes (one digit per node)"},
        {{"0 0 0 1 1\n1 10 0 1 0\n#weights\n"}, "m.txt:3: 0 weights for 2 nodes (one digit per node)"},
        {{"0 0 0 1\n#weights 1" + std::string(300, '1') + "\n"}, "m.txt:2: line longer than 256 characters"},
    };
    for (const BadCase& c : cases) {
        // The file's text sits in args[0]. The name passed to the reader below serves only as the
        // prefix of its messages, so no such file has to exist.
        std::istringstream in(c.args[0]);
        std::string what;
        try {
            readMazeText(in, "m.txt");
        } catch (const InputError& e) {
            // The maze reader throws InputError where the option parser throws CliError; an
            // exception of another type is not caught here and fails the test.
            what = e.what();
        }
        EXPECT_NE(what.find(c.message), std::string::npos) << "message: " << what << "\nexpected: " << c.message;
    }
}

// The limits are no narrower than they say: a 256-character line is read,
// and so is a file at the byte limit's side of the size check.
TEST(CliMazeText, LinesUpToTheLimitAreRead) {
    std::string padded = "0 0 0 1 1";
    // Padding with blanks brings the line to exactly the limit without adding a field. The second
    // line gets the same length, its own text being 10 characters, and ends without a newline.
    padded.resize(kMaxMazeTextLine, ' ');
    std::istringstream in(padded + "\n1 10 0 1 0" + std::string(kMaxMazeTextLine - 10, ' '));
    EXPECT_EQ(readMazeText(in, "m.txt")->getNodeCount(), 2);
}

// A file's size is checked before it is read: a sparse file just over the
// limit is refused at once.
TEST(CliMazeText, FileLargerThanAnyMazeIsRefusedUnread) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("maze-cli-huge-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    {
        // The inner block closes the stream, so its line is on disk before the size is changed
        // below.
        std::ofstream out(file);
        out << "0 0 0 1\n";
    }
    // Enlarging fills the file with zero bytes, which a file system with sparse files need not
    // store. The limit is 4000000 nodes times 256 characters, 1024000000 bytes, and this is one
    // byte more.
    std::filesystem::resize_file(file, kMaxMazeTextBytes + 1);
    std::string what;
    try {
        readMazeFile(file.string());
    } catch (const InputError& e) {
        what = e.what();
    }
    std::filesystem::remove(file);
    // Compared in full, unlike the other messages. Had the contents been read, the run of zero
    // bytes would have drawn the complaint about a long line instead.
    EXPECT_EQ(what, file.string() + ": " + std::to_string(kMaxMazeTextBytes + 1) +
                        " bytes, more than a maze of 4000000 nodes needs (1024000000 at most)");
}

TEST(CliPicture, SizesAreTheWindows) {
    // The line width is half the grid size, and the others follow from it: 25 * 0.375 = 9.375 for
    // the marker's radius and 25 * 0.33 = 8.25 for the solution. The last two are compared with a
    // tolerance, as such fractions need not be exact in floating point.
    const PictureMetrics m = PictureMetrics::forMaze(50, 720);
    EXPECT_EQ(m.side, 720.0);
    EXPECT_EQ(m.lineWidth, 25.0);
    EXPECT_NEAR(m.markerRadius, 9.375, 1e-5);
    EXPECT_NEAR(m.solutionWidth, 8.25, 1e-5);
    // The widths follow the grid size and not the height: the picture is three times as high as
    // the one above, yet its lines are five times thinner.
    const PictureMetrics small = PictureMetrics::forMaze(10, 2160);
    EXPECT_EQ(small.lineWidth, 5.0);
    EXPECT_NEAR(small.markerRadius, 1.875, 1e-5);
}

TEST(CliOptions, SmallestScaleGivesAPixelPerNode) {
    // One pixel per grid unit: side + 1 pixels for side nodes; the largest
    // scale below that which still gives a pixel per node is accepted too.
    EXPECT_EQ(parseGenerate({"--side", "1000", "--scale", "1", "-o", "x.png"}).scale, 1.0);
    // 1001 units at 0.999 make 999.999 pixels, rounded up to 1000, which is just one per node. The
    // 0.99 among the bad arguments gives 991 and is refused.
    EXPECT_EQ(parseGenerate({"--side", "1000", "--scale", "0.999", "-o", "x.png"}).scale, 0.999);
    // 10000 is the largest number of generations accepted, and on the default 13 nodes per side it
    // costs 13 * 13 * 10000 = 1690000 cell steps, far below the limit on work.
    EXPECT_EQ(parseGenerate({"--dynamic", "B3/S23", "--generations", "10000", "-o", "-"}).maze.generations, 10000);
}

TEST(CliProgress, LineAndDurations) {
    struct Case {
        int done, total;
        double seconds;
        std::string line;
    };
    // The time left is the remaining generations at the average rate so far: 9999 * 0.07 = 699.93
    // s, rounded to 700 s, or 11 min 40 s. Percentages round down, so 9999 of 10000 is still 99%.
    // With nothing done there is no rate, and the line stops after the percentage. In the last row
    // 99999 s is 27 h 46 min 39 s, and the seconds are dropped.
    const Case cases[] = {
        {0, 10000, 0.0, "generation 0 of 10000 (0%)"},
        {1, 10000, 0.07, "generation 1 of 10000 (0%), 14.3 per second, about 11 min 40 s left"},
        {2500, 10000, 50.0, "generation 2500 of 10000 (25%), 50.0 per second, about 2 min 30 s left"},
        {9999, 10000, 100.0, "generation 9999 of 10000 (99%), 100.0 per second, about 0 s left"},
        {10, 1000000, 1.0, "generation 10 of 1000000 (0%), 10.0 per second, about 27 h 46 min left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressLine(c.done, c.total, c.seconds), c.line);
    // The pairs straddle the changes of unit: below a minute only seconds, below an hour minutes
    // with two-digit seconds, and from an hour on hours with two-digit minutes.
    EXPECT_EQ(durationText(59.4), "59 s");
    EXPECT_EQ(durationText(60.0), "1 min 00 s");
    EXPECT_EQ(durationText(3599.0), "59 min 59 s");
    EXPECT_EQ(durationText(3600.0), "1 h 00 min");
}

TEST(CliProgress, DrawsOnlyWhenEnabledAndErasesItsLine) {
    std::ostringstream off;
    {
        // The meter lives in a block of its own so that its destructor has run before the stream
        // is inspected; a disabled meter must not write there either.
        ProgressMeter meter(off, 100, false);
        for (int k = 1; k <= 100; ++k)
            meter.update(k);
    }
    EXPECT_EQ(off.str(), "");
    std::ostringstream on;
    {
        ProgressMeter meter(on, 100, true);
        for (int k = 1; k <= 100; ++k)
            meter.update(k);
    }
    const std::string text = on.str();
    // The first update must draw at once. The comparison stops at the comma because the rate after
    // it depends on the clock.
    EXPECT_EQ(text.rfind("\rmaze-cli: generation 1 of 100 (1%), ", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The meter ends with a carriage return and the terminal's sequence for erasing to the end of
    // the line, four characters in all, so later output starts on a clean line.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K");
}

// Everything the picture draws lies inside its frame: jittered nodes near the
// edge push corridors and markers out of the window's maze area. The ink is
// measured by cairo on an unbounded recording surface, independently of how
// the frame is computed; at the PNG's own scale the one-pixel minimums count.
TEST(CliPicture, FrameHoldsEverythingDrawn) {
    // Counts the frames that came out larger than the maze area; it is checked at the end so that
    // the loop cannot pass without having met the case it is for.
    int grown = 0;
    for (int layout = 0; layout < 3; ++layout) {
        for (uint32_t seed = 0; seed < 100; ++seed) {
            MazeRecipe m;
            m.layout = layout;
            m.jitter = true;
            // 21 grid units give 21 - 1 = 20 nodes per side.
            m.height = 21 * m.gridSize;
            Picture p;
            p.graph = mazeAtGeneration(m, seed);
            p.metrics = PictureMetrics::forMaze(m.gridSize, m.height);
            p.solution = solveMaze(p.graph, SolverChoice{}, startPointOf(*p.graph), endPointOf(*p.graph)).path;
            // With a grid size of 50, the solution's width of 8.25 is above a pixel of 1.0 but
            // below one of 25.0, so the second pass is the one where the minimum widens what is
            // drawn.
            for (const double pixel : {1.0, 25.0}) {
                // A fresh copy for each pass, since the metrics and the background are changed
                // below and the graph and path in p are used again.
                Picture q = p;
                q.metrics = p.metrics.atLeastOnePixel(pixel);
                const PictureFrame frame = pictureFrame(q, pixel);
                // The null extents are what make the surface unbounded: ink outside the frame is
                // recorded instead of being clipped away.
                cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
                cairo_t* cr = cairo_create(recording);
                // Ink only: the background is the frame itself.
                q.colors.background = q.colors.paths;
                // The frame handed over has no origin offset and no size, so the frame under test
                // has no influence on the ink it is measured against.
                drawPicture(cr, q, true, PictureFrame{0.0, 0.0});
                // The context holds its own reference to the surface. Releasing it leaves the
                // recording alive through the reference from its creation, which must last until
                // the extents have been read.
                cairo_destroy(cr);
                double x = 0, y = 0, w = 0, h = 0;
                cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
                cairo_surface_destroy(recording);
                SCOPED_TRACE("layout " + std::to_string(layout) + " seed " + std::to_string(seed) + " pixel " +
                             std::to_string(pixel));
                // cairo's extents are whole units around the ink.
                EXPECT_GE(x, std::floor(frame.origin));
                EXPECT_GE(y, std::floor(frame.origin));
                EXPECT_LE(x + w, std::ceil(frame.origin + frame.side));
                EXPECT_LE(y + h, std::ceil(frame.origin + frame.side));
                // The frame may grow beyond the maze area but never shrink below it, so a maze
                // that stays inside keeps the usual picture size.
                EXPECT_GE(frame.side, m.height);
                // Growth is shared equally by both sides: for a height of 1050, a frame side of
                // 1070 needs an origin of -10, as -20 + 1070 = 1050.
                EXPECT_NEAR(frame.origin * 2.0 + frame.side, m.height, 1e-9) << "centred";
                grown += frame.side > m.height;
            }
        }
    }
    EXPECT_GT(grown, 0) << "no maze reached past the maze area: the test shows nothing";
}

TEST(CliRun, HelpAndExitCodes) {
    std::ostringstream out, err;
    // Nodes 0 and 1 are linked, while node 2 has no neighbours, so whether the maze can be solved
    // depends on the chosen end.
    std::istringstream in("0 0 0 1 1\n1 50 0 1 0\n2 100 0 1\n");
    EXPECT_EQ(runCli({"--help"}, out, err, in), kExitOk);
    EXPECT_NE(out.str().find("maze-cli generate"), std::string::npos);
    // Emptied between runs because the output stream is shared. The error stream is left alone, so
    // the check below covers the help run and both solve runs together.
    out.str("");
    EXPECT_EQ(runCli({"solve", "-i", "-", "--to", "50,0"}, out, err, in), kExitOk);
    EXPECT_EQ(out.str(), "solvable\n0,0 50,0\n");
    // The first solve has read the other stream to its end, so the second needs a new one with the
    // same maze. Without --to the end falls on the isolated node 2.
    std::istringstream again("0 0 0 1 1\n1 50 0 1 0\n2 100 0 1\n");
    out.str("");
    EXPECT_EQ(runCli({"solve", "-i", "-"}, out, err, again), kExitNotSolvable);
    // An unsolvable maze is a result, not an error: it is reported on standard output with an exit
    // code of its own.
    EXPECT_EQ(out.str(), "not solvable\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(runCli({"generate", "--bogus"}, out, err, in), kExitBadInput);
    EXPECT_EQ(err.str(), "maze-cli: unknown option --bogus for generate (see maze-cli --help)\n");
}

// --help, the manual page and the parser name the same options, and both
// texts list every word the catalogue gives each choice option.
TEST(CliDocs, HelpAndManualPageListEveryOptionAndChoice) {
    std::ifstream file(std::string(MAZE_SOURCE_DIR) + "/data/maze-cli.1.in");
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string manual((std::istreambuf_iterator<char>(file)), {});
    // A file that could not be opened also reads as empty. Stopping here gives one clear failure
    // instead of one for each option.
    ASSERT_FALSE(manual.empty());
    // roff writes a hyphen as \-.
    for (std::size_t at = 0; (at = manual.find("\\-", at)) != std::string::npos;)
        manual.replace(at, 2, "-");
    const std::string help = usageText();
    // The names come from the parser's own sets, both the plain flags and the options with a
    // value, so a newly added option fails here until both texts mention it.
    for (const OptionNames& names : {generateOptionNames(), solveOptionNames(), compareOptionNames()}) {
        for (const std::set<std::string>& set : {names.flags, names.values}) {
            for (const std::string& option : set) {
                EXPECT_NE(help.find(option), std::string::npos) << option << " is not in --help";
                EXPECT_NE(manual.find(option), std::string::npos) << option << " is not in the manual page";
            }
        }
    }
    for (const char* command : {"generate", "solve", "compare"}) {
        EXPECT_NE(help.find(std::string("maze-cli ") + command), std::string::npos) << command;
        EXPECT_NE(manual.find(std::string("maze-cli ") + command), std::string::npos) << command;
    }
    // The solver list appears twice because generate calls the option --solve and solve calls it
    // --solver. The table holds addresses, so the lists have to outlive the calls that return
    // them.
    const std::pair<const char*, const ChoiceList*> choices[] = {
        {"--layout", &layoutChoices()},       {"--shape", &shapeChoices()},
        {"--generator", &generatorChoices()}, {"--neighborhood", &neighborhoodChoices()},
        {"--solve", &solverChoices()},        {"--solver", &solverChoices()},
        {"--heuristic", &heuristicChoices()}, {"--cost", &costChoices()},
    };
    for (const auto& [option, list] : choices) {
        const std::string words = list->wordsAsAlternatives();
        EXPECT_NE(help.find(std::string(option) + " " + words), std::string::npos) << option << " " << words;
        // The patterns differ with the markup: in the help a single blank separates option and
        // words, while in the manual's source the words stand in a quoted argument that begins
        // with a blank.
        EXPECT_NE(manual.find(std::string(option) + " \" " + words), std::string::npos)
            << "the manual page's " << option << " does not list " << words;
    }
    EXPECT_NE(manual.find("symbolic link"), std::string::npos);
}

}  // namespace
