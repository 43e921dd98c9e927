// Both static generators and the automaton on the triangular and circular
// grids and on grids cut to shapes: perfect mazes, the literal forms' mazes,
// one seed one maze, the replay ending on the finished maze; and the square
// recipe untouched by the shape step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MazeChecks.h"
#include "automaton/CellularAutomata.h"
#include "generators/DepthFirstSearch.h"
#include "generators/GenerationReplay.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "graph/GridShapes.h"
#include "maze/Catalogue.h"
#include "maze/MazeRecipe.h"
#include "maze/RecipeText.h"
#include "reference/AutomatonReference.h"
#include "reference/GeneratorsReference.h"
#include "reference/GraphCompare.h"

namespace {

struct Case {
    int layout;
    int shape;
    bool jitter;
    int side;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const int layout : {3, 4})
        for (const bool jitter : {false, true})
            for (const int side : {1, 2, 3, 8, 17})
                out.push_back({layout, ShapeSquare, jitter, side});
    for (int layout = 0; layout < 5; ++layout)
        for (int shape = 1; shape < kShapeCount; ++shape)
            out.push_back({layout, shape, layout % 2 == 1, 15});
    return out;
}

std::string describe(const Case& c) {
    return "layout " + std::to_string(c.layout) + " shape " + std::to_string(c.shape) + (c.jitter ? " jittered" : "") +
           " side " + std::to_string(c.side);
}

MazeRecipe recipeOf(const Case& c, int generator, float cycleBias) {
    MazeRecipe r;
    r.layout = c.layout;
    r.shape = c.shape;
    r.jitter = c.jitter;
    r.height = (c.side + 1) * 20;
    r.gridSize = 20;
    r.generator = generator;
    r.verticalBias = 0.3f;
    r.cycleBias = cycleBias;
    return r;
}

// The grid the recipe carves, before carving.
std::shared_ptr<Graph> gridOf(const Case& c, uint32_t seed) {
    auto grid = createGridGraph(c.layout, c.side, c.side, c.jitter, 20, seed);
    if (c.shape == ShapeSquare) return grid;
    return keepLargestPart(*grid, selectNodes(*grid, c.shape, shapeFrame(c.side, c.side, 20))).graph;
}

TEST(ShapedMazes, GeneratorsCarvePerfectMazesLikeTheLiteralForms) {
    uint32_t seed = 40;
    for (const Case& c : cases()) {
        SCOPED_TRACE(describe(c));
        ++seed;
        for (int generator = 0; generator < 2; ++generator) {
            const BuiltMaze built = buildMaze(recipeOf(c, generator, 0.0f), seed);
            const auto grid = gridOf(c, seed);
            ASSERT_EQ(built.mazeGraph->getNodeCount(), grid->getNodeCount());
            EXPECT_EQ(
                built.nodesLeftOut,
                createGridGraph(c.layout, c.side, c.side, c.jitter, 20, seed)->getNodeCount() - grid->getNodeCount());
            EXPECT_TRUE(mazecheck::isSpanningTree(*built.mazeGraph)) << "generator " << generator;
            EXPECT_EQ(mazecheck::carvedFrom(*built.mazeGraph, *grid), "");

            auto literal = gridOf(c, seed);
            if (generator == 0)
                referenceDepthFirstSearchMaze(literal, seed);
            else
                referenceKruskalModifiedMaze(literal, 0.3f, 0.0f, seed, PartsApart::Join);
            EXPECT_EQ(describeGraphDifference(*built.mazeGraph, *literal), "") << "generator " << generator;

            const BuiltMaze again = buildMaze(recipeOf(c, generator, 0.0f), seed);
            EXPECT_EQ(describeGraphDifference(*again.mazeGraph, *built.mazeGraph), "");

            // The replay's last step is the finished maze.
            GenerationRecorder recorder;
            const BuiltMaze recorded = buildMaze(recipeOf(c, generator, 0.0f), seed, &recorder);
            GenerationReplay replay(recorded.mazeGraph, recorder.events());
            replay.toEnd();
            EXPECT_EQ(describeGraphDifference(*replay.graphSoFar(), *built.mazeGraph), "");
        }
        // With loops asked for: still connected, and the literal form's maze.
        const BuiltMaze loops = buildMaze(recipeOf(c, 1, 0.5f), seed);
        EXPECT_TRUE(mazecheck::isConnected(*loops.mazeGraph));
        auto literal = gridOf(c, seed);
        referenceKruskalModifiedMaze(literal, 0.3f, 0.5f, seed, PartsApart::Join);
        EXPECT_EQ(describeGraphDifference(*loops.mazeGraph, *literal), "");
    }
}

// Every generator of the catalogue that takes the layout and the shape, as
// the window and maze-cli build it: a perfect maze over the kept nodes, one
// seed one maze, and the replay ending on it. The ones made for the whole
// orthogonal grid are refused on a cut one.
TEST(ShapedMazes, EveryGeneratorThatTakesTheShapeCarvesAPerfectMaze) {
    uint32_t seed = 900;
    for (const Case& c : cases()) {
        SCOPED_TRACE(describe(c));
        ++seed;
        const auto grid = gridOf(c, seed);
        for (const CatalogueEntry& g : generatorChoices().entries) {
            MazeRecipe r = recipeOf(c, g.value, 0.0f);
            if (!appliesTo(g, c.layout, c.shape)) {
                EXPECT_TRUE(c.shape != ShapeSquare || c.layout != Orthogonal) << g.word;
                r.seed = seed;
                EXPECT_THROW(readRecipeText(writeRecipeText(r)), InputError) << g.word;
                continue;
            }
            SCOPED_TRACE(g.word);
            const BuiltMaze built = buildMaze(r, seed);
            ASSERT_EQ(built.mazeGraph->getNodeCount(), grid->getNodeCount());
            EXPECT_TRUE(mazecheck::isSpanningTree(*built.mazeGraph));
            EXPECT_EQ(mazecheck::carvedFrom(*built.mazeGraph, *grid), "");
            EXPECT_EQ(describeGraphDifference(*buildMaze(r, seed).mazeGraph, *built.mazeGraph), "");
            GenerationRecorder recorder;
            const BuiltMaze recorded = buildMaze(r, seed, &recorder);
            GenerationReplay replay(recorded.mazeGraph, recorder.events());
            replay.toEnd();
            EXPECT_EQ(describeGraphDifference(*replay.graphSoFar(), *built.mazeGraph), "");
        }
    }
}

TEST(ShapedMazes, AutomatonCountsAlongTheShapedGrid) {
    uint32_t seed = 7;
    for (const Case& c : cases()) {
        if (c.side < 3) continue;
        SCOPED_TRACE(describe(c));
        MazeRecipe r = recipeOf(c, 0, 0.0f);
        r.dynamic = true;
        r.rulestring = "B3/S1234";
        r.initialSquareSize = ++seed % 2 == 0 ? -1 : 4;
        const BuiltMaze built = buildMaze(r, seed);
        ASSERT_TRUE(built.automaton);
        const auto base = gridOf(c, seed);
        // "Same as Graph Type": the neighbourhood is the shaped grid itself.
        EXPECT_EQ(describeGraphDifference(*built.neighborhoodGraph, *base->clone()), "");
        auto oracle = referenceFirstGeneration(*base, r.initialSquareSize, seed);
        ASSERT_EQ(describeGraphDifference(*built.automaton->getGraph(), *oracle), "");
        const Graph& first = *oracle;
        const int n = first.getNodeCount();
        if (n >= 2) {
            EXPECT_TRUE(first.node(0).isAlive());
            EXPECT_TRUE(first.node(n - 1).isAlive());
        }
        for (int generation = 0; generation < 15; ++generation) {
            oracle = referenceEvolve(*oracle, *base, *base, built.automaton->getBirthCounts(),
                                     built.automaton->getSurvivalCounts());
            built.automaton->evolve();
            ASSERT_EQ(describeGraphDifference(*built.automaton->getGraph(), *oracle), "") << generation;
        }
    }
}

TEST(ShapedMazes, SquareRecipeIsTodaysMaze) {
    for (int layout = 0; layout < 3; ++layout) {
        for (int generator = 0; generator < 2; ++generator) {
            MazeRecipe r;
            r.layout = layout;
            r.height = 14 * 50;
            r.jitter = true;
            r.generator = generator;
            const BuiltMaze built = buildMaze(r, 99u);
            auto expected = createGridGraph(layout, 13, 13, true, 50, 99u);
            if (generator == 0)
                generateDepthFirstSearchMaze(expected, 99u);
            else
                generateKruskalModifiedMaze(expected, 0.5f, 0.0f, 99u);
            EXPECT_EQ(describeGraphDifference(*built.mazeGraph, *expected), "");
            EXPECT_EQ(built.nodesLeftOut, 0);
            EXPECT_FALSE(built.mazeGraph->getCellTable());
        }
    }
}

// A shaped orthogonal grid with a diagonal neighbourhood: both are cut the
// same way, so the counted neighbours are the same cells' diagonals.
TEST(ShapedMazes, OtherNeighbourhoodGridIsCutLikeTheBase) {
    MazeRecipe r;
    r.layout = 0;
    r.shape = ShapeCircle;
    r.height = 16 * 20;
    r.gridSize = 20;
    r.dynamic = true;
    r.neighborhood = 3;
    const BuiltMaze built = buildMaze(r, 5u);
    ASSERT_EQ(built.neighborhoodGraph->getNodeCount(), built.baseGraph->getNodeCount());
    for (int k = 0; k < built.baseGraph->getNodeCount(); ++k) {
        EXPECT_EQ(built.neighborhoodGraph->cellOf(k), built.baseGraph->cellOf(k));
        // The diagonal grid holds every orthogonal edge.
        for (const int m : built.baseGraph->neighbors(k))
            EXPECT_TRUE(built.neighborhoodGraph->hasEdge(k, m)) << k << "-" << m;
    }
}

}  // namespace

// A shape on a grid of one or two nodes a side can keep one node or none
// (a ring keeps none of the smallest grids: its hole covers the centre). Every generator that
// takes the shape, the braid and the automaton then work on what is left
// without reading a node that is not there (the sanitizer run checks the
// reads), and the node counts add up.
TEST(ShapedMazes, ShapesThatLeaveNoNodeOrOneBuildWhatIsLeft) {
    int emptied = 0;
    for (int layout = 0; layout < 5; ++layout) {
        for (int shape = 1; shape < kShapeCount; ++shape) {
            for (const int side : {1, 2}) {
                const Case c{layout, shape, layout % 2 == 0, side};
                SCOPED_TRACE(describe(c));
                const int gridNodes = createGridGraph(layout, side, side, c.jitter, 20, 3u)->getNodeCount();
                for (const CatalogueEntry& g : generatorChoices().entries) {
                    if (!appliesTo(g, layout, shape)) continue;
                    MazeRecipe r = recipeOf(c, g.value, 0.5f);
                    r.braid = 1.0f;
                    const BuiltMaze built = buildMaze(r, 3u);
                    const int n = built.mazeGraph->getNodeCount();
                    EXPECT_EQ(n + built.nodesLeftOut, gridNodes) << g.word;
                    if (n <= 1) {
                        EXPECT_EQ(built.mazeGraph->edgeCount(), 0) << g.word;
                    }
                    emptied += n == 0 ? 1 : 0;
                }
                MazeRecipe r = recipeOf(c, KruskalModified, 0.0f);
                r.dynamic = true;
                for (const int neighborhood : {0, 1, 2, 3}) {
                    r.neighborhood = neighborhood;
                    const BuiltMaze built = buildMaze(r, 3u);
                    for (int k = 0; k < 3; ++k)
                        built.automaton->evolve();
                    EXPECT_EQ(built.automaton->getGraph()->getNodeCount(), built.baseGraph->getNodeCount());
                }
            }
        }
    }
    EXPECT_GT(emptied, 0) << "no case left the grid empty";
}
