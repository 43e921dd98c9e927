// The Statistics section's cache: the figures are those of the searches the
// core measures, and are measured again exactly when the maze, the search or
// the player's place changed. No GL.
#include <gtest/gtest.h>

#include "app/FiguresCache.h"
#include "maze/MazeRecipe.h"

namespace {

// A search from the first node to the last, with the player on the start so that both searches
// begin alike.
FiguresQuery queryOn(const std::shared_ptr<Graph>& g) {
    FiguresQuery q;
    q.graph = g;
    q.search.solver = AStar;
    q.search.heuristic = Euclidean;
    // The graph needs at least one node, since an empty one would give index -1; the test for an
    // empty graph therefore swaps it into a finished query.
    const int last = g->getNodeCount() - 1;
    q.start = {g->node(0).getX(), g->node(0).getY()};
    q.end = {g->node(last).getX(), g->node(last).getY()};
    q.player = q.start;
    q.windowWidth = 1280;
    return q;
}

// The small grid keeps the searches short: 9 by 9 gives the 81 nodes checked below.
std::shared_ptr<Graph> maze(uint32_t seed) {
    MazeRecipe recipe;
    recipe.height = 10 * recipe.gridSize;  // 9 nodes a side
    recipe.cycleBias = 0.3f;
    return buildMaze(recipe, seed).mazeGraph;
}

TEST(FiguresCache, MeasuresAgainOnlyWhenMazeSearchOrPlayerChanged) {
    FiguresCache cache;
    FiguresQuery q = queryOn(maze(5));
    // Kept as a copy, so later calls to the cache cannot change what is compared.
    const ShownFigures first = cache.figures(q);
    ASSERT_TRUE(first.valid);
    EXPECT_EQ(first.graph.nodes, 81);
    // Measured directly, past the cache, as the reference for its figures.
    const SearchStatistics expected = measureSearch(q.graph, 2, 1, q.start, q.end, 1280);
    EXPECT_EQ(first.fromStart.steps, expected.steps);
    EXPECT_EQ(first.fromStart.expanded, expected.expanded);
    EXPECT_EQ(first.fromPlayer.steps, expected.steps) << "the player stands on the start";
    // The searches from the start and from the player together count as one measurement.
    EXPECT_EQ(cache.measurements(), 1);

    struct Change {
        const char* what;
        void (*apply)(FiguresQuery&);
        bool measuresAgain;
    };
    // The rows build on each other because all of them change the same query, so each must differ
    // from the state the row before left. The player is removed in the fourth row and stays away
    // to the end.
    const Change changes[] = {
        {"nothing", [](FiguresQuery&) {}, false},
        {"the window width alone", [](FiguresQuery& c) { c.windowWidth = 1600; }, false},
        {"the player's place",
         [](FiguresQuery& c) {
             c.player = Point{c.end.x, c.end.y};
         },
         true},
        {"no player", [](FiguresQuery& c) { c.player.reset(); }, true},
        {"the solver", [](FiguresQuery& c) { c.search.solver = BreadthFirstSearch; }, true},
        {"the heuristic", [](FiguresQuery& c) { c.search.heuristic = CosineSimilarity; }, true},
        {"the cost", [](FiguresQuery& c) { c.search.cost = Length; }, true},
        {"the weight", [](FiguresQuery& c) { c.search.weight = 2.0; }, true},
        {"the maze", [](FiguresQuery& c) { c.graph = maze(6); }, true},
    };
    // Comparing the counter before and after one call shows whether that call was answered from
    // the cache.
    for (const Change& c : changes) {
        const int before = cache.measurements();
        c.apply(q);
        const ShownFigures& f = cache.figures(q);
        EXPECT_TRUE(f.valid) << c.what;
        EXPECT_EQ(cache.measurements(), before + (c.measuresAgain ? 1 : 0)) << c.what;
    }
    EXPECT_EQ(cache.figures(q).fromPlayer.expanded, 0) << "without a player, no search from it";

    // A graph without nodes and no graph at all both give figures marked invalid.
    q.graph = std::make_shared<Graph>(0, 0);
    EXPECT_FALSE(cache.figures(q).valid);
    q.graph = nullptr;
    EXPECT_FALSE(cache.figures(q).valid);
}

TEST(FiguresCache, CompareRowsAreTheCataloguesSearches) {
    FiguresCache cache;
    const FiguresQuery q = queryOn(maze(7));
    cache.compare(q);
    ASSERT_EQ(cache.comparison().size(), comparedSearches().size());
    EXPECT_EQ(cache.comparison()[0].stats.steps, measureSearch(q.graph, 0, -1, q.start, q.end, 1280).steps);
    cache.clearComparison();
    EXPECT_TRUE(cache.comparison().empty());
    FiguresQuery none;
    // Fills the rows first, so the empty table afterwards shows that the query without a maze
    // cleared them.
    cache.compare(q);
    cache.compare(none);
    EXPECT_TRUE(cache.comparison().empty()) << "no maze, no rows";
}

}  // namespace
