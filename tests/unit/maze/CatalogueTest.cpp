// The catalogue of choices and the shared limits: lists in value order with
// the panel's texts and unique words, what an entry applies to in words, the
// Compare table's searches, the seed reader and the start and end nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "graph/GridBuilders.h"
#include "maze/Catalogue.h"
#include "maze/Limits.h"

namespace {

// Checks the choice lists, their texts and the numeric limits. The lists are reached by pointer,
// so the tests read the catalogue's own entries and can tell one list from another by address. The
// first test ties value, index and word together, so the label order spelled out in the second is
// also the numbering that recipes and searches use. Expected strings are written out in full, and
// a renamed or reordered entry shows up as a changed text. The limits tests need no list: they
// feed edge values to plain functions and build one small graph for the end points.
std::vector<const ChoiceList*> allLists() {
    return {&mazeTypeChoices(), &layoutChoices(),    &generatorChoices(), &neighborhoodChoices(),
            &solverChoices(),   &heuristicChoices(), &costChoices(),        &shapeChoices()};
}

TEST(Catalogue, EveryListIsInValueOrderWithUniqueWordsThatFindTheirEntries) {
    for (const ChoiceList* list : allLists()) {
        SCOPED_TRACE(list->name);
        // An empty list has to stop the test here, because entries[0] is read after the loop.
        ASSERT_GT(list->count(), 0);
        std::set<std::string> words;
        std::set<std::string> labels;
        for (int i = 0; i < list->count(); ++i) {
            const CatalogueEntry& e = list->entries[static_cast<std::size_t>(i)];
            // The value doubles as the index. An entry inserted in the middle would shift the
            // numbers after it, and code holding those numbers would then pick other choices.
            EXPECT_EQ(e.value, i);
            // insert returns a pair whose second is false when the string was already in the set,
            // so a duplicate fails here and is printed.
            EXPECT_TRUE(words.insert(e.word).second) << e.word;
            EXPECT_TRUE(labels.insert(e.label).second) << e.label;
            // Addresses are compared: a lookup must return the list's own entry, not a copy with
            // equal contents.
            EXPECT_EQ(list->find(i), &e);
            EXPECT_EQ(list->findWord(e.word), &e);
            // Words go on a command line and into an address unquoted.
            for (const char c : std::string(e.word))
                EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-') << e.word;
        }
        // One below the first value and one past the last must both give null; for the three costs
        // these are -1 and 3.
        EXPECT_EQ(list->find(-1), nullptr);
        EXPECT_EQ(list->find(list->count()), nullptr);
        EXPECT_EQ(list->findWord(""), nullptr);
        // Matching is exact, so "steps " with a trailing space must not find steps.
        EXPECT_EQ(list->findWord(std::string(list->entries[0].word) + " "), nullptr);
    }
}

TEST(Catalogue, PanelTextsAndWordsAsTheWindowAndMazeCliShowThem) {
    const auto labels = [](const ChoiceList& list) {
        std::string all;
        // The bar goes in front of a label unless it is the first, so the costs give
        // Steps|Length|Terrain with no bar at either end.
        for (const CatalogueEntry& e : list.entries)
            all += std::string(all.empty() ? "" : "|") + e.label;
        return all;
    };
    EXPECT_EQ(labels(mazeTypeChoices()), "Static Maze|Dynamic Maze");
    EXPECT_EQ(labels(layoutChoices()),
              "Orthogonal Grid Graph|Hexagonal Grid Graph|Orthogonal Grid Graph with Diagonals|Triangular Grid "
              "Graph|Circular Grid Graph");
    EXPECT_EQ(labels(shapeChoices()), "Square|Circle|Hexagon|Triangle|Ring|Heart");
    EXPECT_EQ(labels(generatorChoices()),
              "Depth First Search|Kruskal's Modified Algorithm|Prim's Algorithm|Wilson's Algorithm|Aldous-Broder "
              "Algorithm|Hunt-and-Kill|Growing Tree|Eller's Algorithm|Recursive Division|Binary Tree|Sidewinder");
    // Same as Graph Type takes value 0, which shifts the numbers after it against the layouts:
    // Hexagonal is 1 as a layout but 2 as a neighborhood. The two kinds of number cannot be
    // exchanged.
    EXPECT_EQ(labels(neighborhoodChoices()),
              "Same as Graph Type|Orthogonal Grid Graph|Hexagonal Grid Graph|Orthogonal Grid Graph with Diagonals");
    EXPECT_EQ(labels(solverChoices()),
              "Breadth First Search|Dijkstra's Algorithm|A* Search|Greedy Best First Search|Bidirectional BFS|"
              "Bidirectional Dijkstra|Bidirectional A*|Depth First Search|Wall Follower");
    EXPECT_EQ(labels(heuristicChoices()),
              "Manhattan Distance|Euclidean Distance|Cosine Similarity|Octile Distance|Chebyshev Distance");
    EXPECT_EQ(labels(costChoices()), "Steps|Length|Terrain");

    EXPECT_EQ(layoutChoices().wordsInProse(), "orthogonal, hexagonal, diagonal, triangular or circular");
    EXPECT_EQ(shapeChoices().wordsAsAlternatives(), "square|circle|hexagon|triangle|ring|heart");
    EXPECT_EQ(generatorChoices().wordsAsAlternatives(),
              "dfs|kruskal|prim|wilson|aldous-broder|hunt-and-kill|growing-tree|eller|division|binary-tree|sidewinder");
    EXPECT_EQ(neighborhoodChoices().wordsAsAlternatives(), "same|orthogonal|hexagonal|diagonal");
    EXPECT_EQ(solverChoices().wordsAsAlternatives(), "bfs|dijkstra|astar|greedy|bibfs|bidijkstra|biastar|dfs|wall");
    EXPECT_EQ(heuristicChoices().wordsInProse(), "manhattan, euclidean, cosine, octile or chebyshev");
    EXPECT_EQ(costChoices().wordsAsAlternatives(), "steps|length|terrain");
}

TEST(Catalogue, WhatAnEntryAppliesToInWords) {
    // Eller's, recursive division, binary tree and sidewinder walk the grid by
    // rows and columns: the orthogonal grid only. Every other entry takes all.
    const std::set<int32_t> orthogonalGenerators = {Eller, RecursiveDivision, BinaryTree, Sidewinder};
    for (const CatalogueEntry& g : generatorChoices().entries) {
        // The entries skipped here are checked in the loop over the lists below, so no generator
        // goes untested.
        if (!orthogonalGenerators.count(g.value)) continue;
        EXPECT_EQ(appliesToText(g), "Orthogonal Grid Graph only") << g.label;
        EXPECT_TRUE(appliesTo(g, Orthogonal));
        EXPECT_FALSE(appliesTo(g, Hexagonal));
        EXPECT_FALSE(appliesTo(g, OrthogonalDiagonal));
    }
    for (const ChoiceList* list : allLists())
        for (const CatalogueEntry& e : list->entries) {
            // The list is compared as well as the value, because values repeat between lists: 7 is
            // Eller's among the generators but Depth First Search among the solvers, and that
            // solver must still be checked.
            if (list == &generatorChoices() && orthogonalGenerators.count(e.value)) continue;
            // An empty text means no restriction; callers can test for it before printing.
            EXPECT_EQ(appliesToText(e), "") << e.label;
            for (const CatalogueEntry& layout : layoutChoices().entries)
                EXPECT_TRUE(appliesTo(e, layout.value));
        }
    const CatalogueEntry orthogonalOnly{0, "Orthogonal only", "o", layoutBit(Orthogonal)};
    EXPECT_TRUE(appliesTo(orthogonalOnly, Orthogonal));
    EXPECT_FALSE(appliesTo(orthogonalOnly, Hexagonal));
    // A layout number outside the catalogue must give false. Shifting a bit by -1 is undefined in
    // C++, and 40 is past the width of a 32-bit mask, so the range has to be checked before the
    // shift.
    EXPECT_FALSE(appliesTo(orthogonalOnly, -1));
    EXPECT_FALSE(appliesTo(orthogonalOnly, 40));
    EXPECT_EQ(appliesToText(orthogonalOnly), "Orthogonal Grid Graph only");
    EXPECT_EQ(layoutWords(layoutBit(Orthogonal)), "orthogonal");
    EXPECT_EQ(layoutWords(layoutBit(Orthogonal) | layoutBit(OrthogonalDiagonal)), "orthogonal or diagonal");
    EXPECT_EQ(layoutWords(kEveryLayout), "orthogonal, hexagonal, diagonal, triangular or circular");
    // With two bits set the labels are joined by "or" and "only" comes once, at the end.
    const CatalogueEntry twoLayouts{0, "Two", "t", layoutBit(Hexagonal) | layoutBit(OrthogonalDiagonal)};
    EXPECT_EQ(appliesToText(twoLayouts), "Hexagonal Grid Graph or Orthogonal Grid Graph with Diagonals only");
}

TEST(Catalogue, ComparedSearchesAreEverySolverAndAStarWithEveryHeuristic) {
    std::string rows;
    // Solver and heuristic are flattened to numbers, with -1 standing for a search that takes no
    // heuristic, so one string comparison covers the order, the pairs and the labels.
    for (const SearchChoice& s : comparedSearches())
        rows += std::to_string(s.solver) + "," + std::to_string(s.heuristic) + " " + s.rowLabel + "|";
    // Today's five first; then A* with the new heuristics, then the new
    // searches, those with a heuristic once with Euclidean.
    EXPECT_EQ(rows,
              "0,-1 Breadth First Search|1,-1 Dijkstra's Algorithm|2,0 A* Manhattan|2,1 A* Euclidean|2,2 A* Cosine|"
              "2,3 A* Octile|2,4 A* Chebyshev|3,1 Greedy Euclidean|4,-1 Bidirectional BFS|"
              "5,-1 Bidirectional Dijkstra|6,1 Bidirectional A* Euclidean|7,-1 Depth First Search|"
              "8,-1 Wall Follower|");
    EXPECT_TRUE(validSolver(BreadthFirstSearch));
    EXPECT_TRUE(validSolver(AStar));
    EXPECT_TRUE(validSolver(WallFollower));
    EXPECT_FALSE(validSolver(-1));
    // The nine solvers are numbered 0 to 8, so 9 is the first number past the end.
    EXPECT_FALSE(validSolver(9));
}

TEST(Limits, SeedTextGridSizeSideAndReplaySpeed) {
    // valid and seed are separate because empty text is acceptable yet names no seed, while bad
    // text gives no seed either.
    struct Case {
        std::string text;
        bool valid;
        std::optional<uint32_t> seed;
    };
    // 4294967295 is the largest 32-bit value; one more must be refused, not wrapped to 0. The last
    // text is given its length of 2 because otherwise the string would end at the null character
    // and become a valid "7".
    const Case cases[] = {
        {"", true, std::nullopt},
        {"0", true, 0u},
        {"0042", true, 42u},
        {"4294967295", true, UINT32_MAX},
        {"4294967296", false, std::nullopt},
        {"99999999999999999999999", false, std::nullopt},
        {"12a", false, std::nullopt},
        {"-0", false, std::nullopt},
        {"+7", false, std::nullopt},
        {" 7", false, std::nullopt},
        {std::string("7\0", 2), false, std::nullopt},
    };
    for (const Case& c : cases) {
        const SeedInput in = parseSeed(c.text);
        EXPECT_EQ(in.valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(in.seed, c.seed) << '"' << c.text << '"';
    }
    EXPECT_EQ(clampGridSize(9), 10);
    EXPECT_EQ(clampGridSize(101), 100);
    EXPECT_EQ(clampGridSize(kDefaultGridSize), 50);
    // The side is the whole-number quotient of height and grid size, less one: 720 / 10 - 1 = 71
    // and 2160 / 10 - 1 = 215.
    EXPECT_EQ(sideOf(kDefaultWindowHeight, kDefaultGridSize), 13);
    EXPECT_EQ(sideOf(720, 10), 71);
    EXPECT_EQ(sideOf(2160, 10), 215);
    // A grid size of zero must give 0 nodes instead of dividing by zero.
    EXPECT_EQ(sideOf(720, 0), 0);
    EXPECT_EQ(clampReplaySpeed(0.5f), kMinReplaySpeed);
    EXPECT_EQ(clampReplaySpeed(20000.0f), kMaxReplaySpeed);
    EXPECT_EQ(clampReplaySpeed(250.0f), 250.0f);
    // NaN compares false with any number, so a plain pair of comparisons would let it through; it
    // has to end at the minimum.
    EXPECT_EQ(clampReplaySpeed(std::nanf("")), kMinReplaySpeed);
}

TEST(Limits, AMazeRunsFromItsFirstNodeToItsLast) {
    const auto g = createGridGraph(Orthogonal, 4, 3, false, 20, 1u);
    EXPECT_EQ(startPointOf(*g), (Point{20, 20}));
    // Nodes start one grid size in from the origin, so the last of 4 columns and 3 rows lies at 4
    // * 20 = 80 and 3 * 20 = 60.
    EXPECT_EQ(endPointOf(*g), (Point{80, 60}));
    EXPECT_EQ(byteChannel(255), 1.0f);
    EXPECT_EQ(byteChannel(0), 0.0f);
    EXPECT_FLOAT_EQ(byteChannel(kDefaultPalette.solution.b), 185.0f / 255.0f);
}

}  // namespace
