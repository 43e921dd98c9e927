// Edits of a generated maze: the recipe's toggles rebuild exactly the maze a
// user made by toggling, on every layout, jittered or not; a pointer at the
// middle of any grid corridor finds that corridor; and edits that do not fit
// the maze are refused with one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/GridBuilders.h"
#include "maze/MazeRecipe.h"
#include "maze/RecipeText.h"

namespace {

std::vector<std::pair<int, int>> gridPairs(const Graph& g) {
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < g.getNodeCount(); ++a)
        for (const int b : g.neighbors(a))
            if (a < b) pairs.emplace_back(a, b);
    return pairs;
}

MazeRecipe recipeFor(int32_t layout, bool jitter) {
    MazeRecipe r;
    r.layout = layout;
    r.jitter = jitter;
    r.gridSize = 60;
    r.seed = 77;
    return r;
}

bool sameGraph(const Graph& a, const Graph& b) {
    if (a.getNodeCount() != b.getNodeCount()) return false;
    for (int i = 0; i < a.getNodeCount(); ++i) {
        const auto& la = a.neighbors(i);
        const auto& lb = b.neighbors(i);
        if (std::vector<int>(la.begin(), la.end()) != std::vector<int>(lb.begin(), lb.end())) return false;
    }
    return true;
}

TEST(MazeEdits, TheRecipesTogglesGiveTheMazeAUserToggledOnEveryLayout) {
    for (const CatalogueEntry& layout : layoutChoices().entries) {
        for (const bool jitter : {false, true}) {
            SCOPED_TRACE(std::string(layout.word) + (jitter ? " jittered" : ""));
            const MazeRecipe plain = recipeFor(layout.value, jitter);
            const BuiltMaze made = buildMaze(plain, std::nullopt, nullptr, true);
            ASSERT_TRUE(made.grid && made.generated);
            // Every third corridor of the grid toggled, in an order of its own,
            // one of them twice (which undoes it).
            const std::vector<std::pair<int, int>> pairs = gridPairs(*made.grid);
            MazeEdits edits;
            for (std::size_t k = pairs.size(); k-- > 0;)
                if (k % 3 == 0) toggleCorridor(edits, pairs[k].second, pairs[k].first);
            toggleCorridor(edits, pairs[3].first, pairs[3].second);
            toggleCorridor(edits, pairs[3].second, pairs[3].first);
            EXPECT_EQ(edits.toggles.size(), (pairs.size() + 2) / 3);

            // Each toggled corridor is open where the generated maze had it closed, and the reverse.
            auto byHand = std::make_shared<Graph>(*made.generated);
            applyCorridorToggles(*byHand, edits);
            for (std::size_t k = 0; k < pairs.size(); ++k)
                EXPECT_EQ(byHand->hasEdge(pairs[k].first, pairs[k].second),
                          made.generated->hasEdge(pairs[k].first, pairs[k].second) != (k % 3 == 0));

            MazeRecipe edited = plain;
            edited.edits = edits;
            const BuiltMaze fromRecipe = buildMaze(readRecipeText(writeRecipeText(edited)));
            EXPECT_EQ(fromRecipe.editsProblem, "");
            EXPECT_TRUE(sameGraph(*fromRecipe.mazeGraph, *byHand));
        }
    }
}

TEST(MazeEdits, APointerAtTheMiddleOfAGridCorridorFindsIt) {
    for (const CatalogueEntry& layout : layoutChoices().entries) {
        for (const bool jitter : {false, true}) {
            SCOPED_TRACE(std::string(layout.word) + (jitter ? " jittered" : ""));
            const BuiltMaze made = buildMaze(recipeFor(layout.value, jitter), std::nullopt, nullptr, true);
            const Graph& grid = *made.grid;
            const auto middle = [&](const std::pair<int, int>& p) {
                return std::pair<int, int>{(grid.node(p.first).getX() + grid.node(p.second).getX()) / 2,
                                           (grid.node(p.first).getY() + grid.node(p.second).getY()) / 2};
            };
            for (const auto& pair : gridPairs(grid)) {
                const auto [x, y] = middle(pair);
                const std::pair<int, int> found = corridorNear(grid, x, y, 24.0);
                // Corridors that cross (the diagonal layout's) share a middle: either is right.
                ASSERT_GE(found.first, 0);
                EXPECT_TRUE(found == pair || middle(found) == middle(pair));
                EXPECT_TRUE(grid.hasEdge(found.first, found.second));
            }
            // A node's own centre is no corridor's middle.
            EXPECT_EQ(corridorNear(grid, grid.node(0).getX(), grid.node(0).getY(), 10.0),
                      (std::pair<int, int>{-1, -1}));
        }
    }
}

TEST(MazeEdits, EditsThatDoNotFitTheMazeAreNamed) {
    // Grid size 100 in 720 pixels: 6 x 6 nodes, 0..35; node 5 ends a column, node 6 opens the next.
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"grid-size=100&seed=1&start=36", "start=36 is not a node (the maze has nodes 0 to 35)"},
        {"grid-size=100&seed=1&end=99", "end=99 is not a node (the maze has nodes 0 to 35)"},
        {"grid-size=100&seed=1&toggle=5-6", "toggle 5-6 is not a corridor of the grid: its nodes are not neighbours"},
        {"grid-size=100&seed=1&toggle=0-36",
         "toggle 0-36 names a node the maze does not have (the maze has nodes 0 to 35)"},
        {"grid-size=100&seed=1&weights=bk3",
         "weights paint node 36, which the maze does not have (the maze has nodes "
         "0 to 35)"},
        {"grid-size=100&seed=1&start=35&end=0&toggle=0-1&weights=a9", ""},
        {"grid-size=100&seed=1&rule=B3/S1234&start=35", ""},
        {"grid-size=100&seed=1&rule=B3/S1234&end=36", "end=36 is not a node (the maze has nodes 0 to 35)"},
        {"grid-size=100&seed=1&rule=B3/S1234&cells=0:3.36",
         "cells name node 36 in generation 0, which the maze does not have (the maze has nodes 0 to 35)"},
        {"grid-size=100&seed=1&rule=B3/S1234&generations=2&cells=0:3,2:35", ""},
    };
    for (const Case& c : cases) {
        const MazeRecipe r = readRecipeText(c.text);
        const BuiltMaze m = buildMaze(r);
        EXPECT_EQ(m.editsProblem, c.problem) << c.text;
        // Refused edits are left out: the maze is the generated one.
        if (!c.problem.empty() && !r.dynamic) {
            MazeRecipe plain = r;
            plain.edits = MazeEdits{};
            EXPECT_TRUE(sameGraph(*m.mazeGraph, *buildMaze(plain).mazeGraph)) << c.text;
        }
    }
}

TEST(MazeEdits, StartAndEndDefaultToTheFirstAndLastNode) {
    auto g = createGridGraph(Orthogonal, 3, 3, false, 50, 1);
    MazeEdits e;
    EXPECT_EQ(startPointOf(*g, e), (Point{g->node(0).getX(), g->node(0).getY()}));
    EXPECT_EQ(endPointOf(*g, e), (Point{g->node(8).getX(), g->node(8).getY()}));
    e.start = 4;
    e.end = 2;
    EXPECT_EQ(startPointOf(*g, e), (Point{g->node(4).getX(), g->node(4).getY()}));
    EXPECT_EQ(endPointOf(*g, e), (Point{g->node(2).getX(), g->node(2).getY()}));
}

TEST(MazeEdits, PaintingANodeAgainKeepsOneWeight) {
    MazeEdits e;
    paintWeight(e, 7, 3);
    paintWeight(e, 2, 9);
    paintWeight(e, 7, 1);
    EXPECT_EQ(e.weights, (std::vector<std::pair<int32_t, uint8_t>>{{2, 9}, {7, 1}}));
    std::vector<uint8_t> terrain(8, 5);
    applyPaintedWeights(terrain, e);
    EXPECT_EQ(terrain, (std::vector<uint8_t>{5, 5, 9, 5, 5, 5, 5, 1}));
}

}  // namespace
