// The recipe builds every catalogue generator as its own function makes it,
// with the braid after it when asked; the comparison runs each generator that
// takes the layout and its text has the columns maze-cli prints.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generators/AldousBroder.h"
#include "generators/BinaryTree.h"
#include "generators/Braid.h"
#include "generators/DepthFirstSearch.h"
#include "generators/Eller.h"
#include "generators/GrowingTree.h"
#include "generators/HuntAndKill.h"
#include "generators/KruskalModified.h"
#include "generators/Prim.h"
#include "generators/RecursiveDivision.h"
#include "generators/Sidewinder.h"
#include "generators/Wilson.h"
#include "graph/GraphStatistics.h"
#include "graph/GridBuilders.h"
#include "maze/GeneratorComparison.h"
#include "reference/GraphCompare.h"

namespace {

// Makes the expected maze without buildMaze: the same grid arguments, the same seed and one direct
// call per generator. A recipe setting that buildMaze passes on wrongly then shows up as a graph
// difference.
std::shared_ptr<Graph> direct(const MazeRecipe& r, uint32_t seed) {
    auto g = createGridGraph(r.layout, r.side(), r.side(), r.jitter, r.gridSize, seed);
    // Copied before the switch because the generator turns g into the maze, while braidMaze below
    // is also handed the full grid.
    const auto grid = std::make_shared<Graph>(*g);
    switch (r.generator) {
        case DepthFirstSearch:
            generateDepthFirstSearchMaze(g, seed);
            break;
        case KruskalModified:
            // The one generator whose arguments depend on the layout: Triangular and Circular ask
            // for PartsApart::Join, the others for Leave. The graphs match only if buildMaze
            // chooses alike.
            generateKruskalModifiedMaze(
                g, r.verticalBias, r.cycleBias, seed,
                r.layout == Triangular || r.layout == Circular ? PartsApart::Join : PartsApart::Leave);
            break;
        case Prim:
            generatePrimMaze(g, seed);
            break;
        case Wilson:
            generateWilsonMaze(g, seed);
            break;
        case AldousBroder:
            generateAldousBroderMaze(g, seed);
            break;
        case HuntAndKill:
            generateHuntAndKillMaze(g, seed);
            break;
        case GrowingTree:
            generateGrowingTreeMaze(g, r.newestShare, seed);
            break;
        case Eller:
            generateEllerMaze(g, seed);
            break;
        case RecursiveDivision:
            generateRecursiveDivisionMaze(g, seed);
            break;
        case BinaryTree:
            generateBinaryTreeMaze(g, seed);
            break;
        case Sidewinder:
            generateSidewinderMaze(g, seed);
            break;
        default:
            // ADD_FAILURE does not end the function, so a generator without a case is reported and
            // the uncarved grid is still returned.
            ADD_FAILURE() << "generator " << r.generator << " has no case here";
    }
    if (r.braid > 0.0f) braidMaze(*g, *grid, r.braid, seed);
    return g;
}

TEST(GeneratorRecipe, EveryCatalogueGeneratorWithAndWithoutBraid) {
    for (const CatalogueEntry& layout : layoutChoices().entries) {
        for (const CatalogueEntry& gen : generatorChoices().entries) {
            if (!appliesTo(gen, layout.value)) continue;
            for (const float braid : {0.0f, 0.4f}) {
                MazeRecipe r;
                r.layout = layout.value;
                r.jitter = layout.value == Hexagonal;
                r.gridSize = 40;
                r.generator = gen.value;
                r.newestShare = 0.3f;
                r.braid = braid;
                // The seed changes with the generator but not with the layout or the braid: a
                // generator of value 3 gets 80 throughout.
                const uint32_t seed = 77u + static_cast<uint32_t>(gen.value);
                SCOPED_TRACE(std::string(gen.word) + " on " + layout.word + " braid " + std::to_string(braid));
                const BuiltMaze built = buildMaze(r, seed);
                // An ASSERT, since the lines below dereference the graph.
                ASSERT_TRUE(built.mazeGraph);
                EXPECT_EQ(describeGraphDifference(*built.mazeGraph, *direct(r, seed)), "");
                const GraphStatistics st = computeGraphStatistics(*built.mazeGraph);
                EXPECT_EQ(st.components, 1);
                // Checks both directions: with braid 0 the connected maze must be a tree, and with
                // 0.4 at least one loop must appear.
                EXPECT_EQ(st.loops > 0, braid > 0.0f);
                // Recorded, the recipe makes the same maze.
                GenerationRecorder recorder;
                EXPECT_EQ(describeGraphDifference(*buildMaze(r, seed, &recorder).mazeGraph, *built.mazeGraph), "");
            }
        }
    }
}

// Stopped after some mazes, the comparison keeps the rows of the generators
// that had made all theirs, with the figures a full run gives them.
TEST(GeneratorRecipe, AStoppedComparisonKeepsTheFinishedRows) {
    MazeRecipe r;
    r.gridSize = 40;
    const auto full = compareGenerators(r, 5, 3);
    // With three mazes per generator, a stop after n mazes leaves n / 3 whole rows: 1 gives none,
    // 3 gives one, 7 gives two with the third generator's single maze dropped, 9 gives three and
    // 33 gives eleven.
    for (const int stopAt : {1, 3, 7, 9, 33}) {
        int heard = 0;
        int total = 0;
        // Returning false ends the run, here once done reaches stopAt. heard keeps the last count
        // passed, so it equals stopAt only if no later maze is reported.
        const auto rows = compareGenerators(r, 5, 3, [&](int done, int all) {
            heard = done;
            total = all;
            return done < stopAt;
        });
        EXPECT_EQ(heard, stopAt);
        EXPECT_EQ(total, 3 * static_cast<int>(full.size()));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(stopAt / 3)) << stopAt;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].generator, full[k].generator);
            // Exact equality holds because both runs build the same mazes from the same seeds. The
            // milliseconds are not compared, since timings differ from run to run.
            EXPECT_EQ(rows[k].figures.solutionSteps, full[k].figures.solutionSteps);
            EXPECT_EQ(rows[k].figures.deadEndPercent, full[k].figures.deadEndPercent);
        }
    }
}

TEST(GeneratorRecipe, ComparisonRowsAndTheirText) {
    MazeRecipe r;
    r.layout = Hexagonal;
    r.gridSize = 40;  // 17 nodes per side
    const auto hexagonal = compareGenerators(r, 5, 3);
    std::vector<int32_t> generators;
    for (const GeneratorRow& row : hexagonal)
        generators.push_back(row.generator);
    // The order counts as well as the content. Eller, RecursiveDivision, BinaryTree and Sidewinder
    // get no row on this layout.
    EXPECT_EQ(generators, (std::vector<int32_t>{DepthFirstSearch, KruskalModified, Prim, Wilson, AldousBroder,
                                                HuntAndKill, GrowingTree}));
    r.layout = Orthogonal;
    const auto rows = compareGenerators(r, 5, 3);
    ASSERT_EQ(rows.size(), generatorChoices().entries.size());
    // From corner to corner a 17 x 17 grid needs at least 16 + 16 = 32 steps, so the mean must lie
    // above 31.
    for (const GeneratorRow& row : rows) {
        EXPECT_EQ(row.figures.mazes, 3);
        // Perfect mazes: the solution is the one way through.
        EXPECT_GT(row.figures.solutionSteps, 2.0 * (17 - 1) - 1.0);
        EXPECT_GT(row.figures.milliseconds, 0.0);
    }
    // The figures are the seeds' own: one seed alone is its maze's figures.
    r.generator = Sidewinder;
    // The comparison goes through the generators whatever r.generator says; the field matters to
    // buildMaze below, which must make the maze of the last row, the one single.back() reads.
    const auto single = compareGenerators(r, 9, 1);
    const MazeFigures f = computeMazeFigures(*buildMaze(r, 9).mazeGraph, Orthogonal);
    EXPECT_DOUBLE_EQ(single.back().figures.deadEndPercent, 100.0 * f.deadEnds / f.nodes);
    EXPECT_DOUBLE_EQ(single.back().figures.solutionSteps, f.solutionSteps);

    std::istringstream text(generatorComparisonText(rows));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "generator\tdead_ends\tjunctions\tsolution\tsolution_share\tstraight\tmilliseconds");
    std::getline(text, line);
    EXPECT_EQ(line.substr(0, 4), "dfs\t");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6);
    // Starts at 2 because the header and the first row have already been read.
    int lines = 2;
    while (std::getline(text, line))
        ++lines;
    EXPECT_EQ(lines, 1 + static_cast<int>(rows.size()));
}

}  // namespace
