// The generators' figures as people know them, over many seeds on a 40 x 40
// orthogonal grid: the growing tree at "newest" only makes depth-first
// search's mazes and at "random" only the short, bushy mazes of Prim's; the
// backtracker's 10 % dead ends; binary tree's two straight borders.
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorTable.h"
#include "generators/DepthFirstSearch.h"
#include "graph/GridBuilders.h"
#include "graph/MazeFigures.h"

namespace {

constexpr int kSide = 40;
constexpr uint32_t kSeeds = 40;

template <typename Generate>
GeneratorFigures figuresOf(Generate generate) {
    GeneratorFiguresSum sum;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        auto g = createGridGraph(0, kSide, kSide, false, 10, seed + 1000);
        generate(g, seed + 1000);
        sum.add(computeMazeFigures(*g, 0), 0.0);
    }
    return sum.mean();
}

GeneratorFigures growingTree(float share) {
    return figuresOf([share](std::shared_ptr<Graph>& g, uint32_t seed) { generateGrowingTreeMaze(g, share, seed); });
}

TEST(GeneratorFigures, GrowingTreeSpansBacktrackerToPrim) {
    const GeneratorFigures dfs =
        figuresOf([](std::shared_ptr<Graph>& g, uint32_t seed) { generateDepthFirstSearchMaze(g, seed); });
    const GeneratorFigures prim =
        figuresOf([](std::shared_ptr<Graph>& g, uint32_t seed) { generatePrimMaze(g, seed); });
    const GeneratorFigures newest = growingTree(1.0f);
    const GeneratorFigures random = growingTree(0.0f);

    // The published figure for the recursive backtracker: about 10 % dead ends.
    EXPECT_NEAR(dfs.deadEndPercent, 10.0, 1.0);
    EXPECT_NEAR(newest.deadEndPercent, dfs.deadEndPercent, 1.0);
    EXPECT_NEAR(newest.junctionPercent, dfs.junctionPercent, 1.0);
    EXPECT_NEAR(newest.solutionSharePercent, dfs.solutionSharePercent, 4.0);
    EXPECT_NEAR(newest.straightPercent, dfs.straightPercent, 2.0);

    // At random the solution is as short as Prim's, a sixth of the
    // backtracker's; the dead ends (27 % against Prim's 35 % in its frontier
    // form) are far nearer Prim's than the backtracker's 10 %.
    EXPECT_NEAR(random.solutionSharePercent, prim.solutionSharePercent, 1.5);
    EXPECT_LT(random.solutionSharePercent, dfs.solutionSharePercent / 4.0);
    EXPECT_GT(random.deadEndPercent, 25.0);
    EXPECT_LT(std::abs(random.deadEndPercent - prim.deadEndPercent),
              std::abs(random.deadEndPercent - dfs.deadEndPercent) / 2.0);

    // In between the figures move from one end to the other.
    const GeneratorFigures half = growingTree(0.5f);
    EXPECT_GT(half.deadEndPercent, newest.deadEndPercent + 3.0);
    EXPECT_LT(half.deadEndPercent, random.deadEndPercent - 3.0);
}

TEST(GeneratorFigures, KnownTexturesOfTheClassicGenerators) {
    const GeneratorFigures wilson =
        figuresOf([](std::shared_ptr<Graph>& g, uint32_t seed) { generateWilsonMaze(g, seed); });
    const GeneratorFigures aldous =
        figuresOf([](std::shared_ptr<Graph>& g, uint32_t seed) { generateAldousBroderMaze(g, seed); });
    // Both uniform: the same figures, about 29 % dead ends.
    EXPECT_NEAR(wilson.deadEndPercent, 29.4, 1.0);
    EXPECT_NEAR(aldous.deadEndPercent, wilson.deadEndPercent, 1.0);
    EXPECT_NEAR(aldous.solutionSharePercent, wilson.solutionSharePercent, 2.0);
    const GeneratorFigures hunt =
        figuresOf([](std::shared_ptr<Graph>& g, uint32_t seed) { generateHuntAndKillMaze(g, seed); });
    EXPECT_LT(hunt.deadEndPercent, 12.0);
    // Binary tree: every path to node 0 goes diagonally, so the solution from
    // node 0 to the far corner has the fewest steps any maze can have.
    const GeneratorFigures binary =
        figuresOf([](std::shared_ptr<Graph>& g, uint32_t seed) { generateBinaryTreeMaze(g, seed); });
    EXPECT_DOUBLE_EQ(binary.solutionSteps, 2.0 * (kSide - 1));
}

}  // namespace
