// The recipe's text form: every catalogue entry and setting survives text ->
// recipe -> text, a text names the maze maze-cli and the window make, and a
// bad text is refused with one line naming the setting as the text writes it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "maze/RecipeText.h"

namespace {

// Turns the reader's outcome into a string a test can compare: the text of the InputError, or ""
// when the recipe was accepted. Other exception types pass through and fail the calling test.
std::string errorOf(const std::string& text) {
    try {
        readRecipeText(text);
    } catch (const InputError& e) {
        return e.what();
    }
    return "";
}

// A recipe with every setting away from its default that its kind writes.
std::vector<MazeRecipe> everyEntry() {
    // Builds two families: each layout with each generator it allows, then each layout with each
    // neighbourhood as a dynamic maze. Values are computed from the catalogue numbers, so
    // neighbouring recipes differ and a setting swapped or dropped in the text shows up.
    std::vector<MazeRecipe> recipes;
    for (const CatalogueEntry& layout : layoutChoices().entries) {
        for (const CatalogueEntry& generator : generatorChoices().entries) {
            // The reader refuses a generator on a layout it does not apply to, such as eller on
            // hexagonal, so such a pair could not come back from its text.
            if (!appliesTo(generator, layout.value)) continue;
            MazeRecipe r;
            r.layout = layout.value;
            r.generator = generator.value;
            // Varies with the layout, so both the written jitter=1 and the omitted default go
            // through the round trip.
            r.jitter = layout.value % 2 == 1;
            // Differs from the default 50 and stays inside the 10 to 100 the reader accepts.
            r.gridSize = 20 + layout.value;
            // Has no exact binary form, and the test compares floats with ==, so the text must
            // carry enough digits to bring back the very same float.
            r.verticalBias = 0.3729f;
            r.cycleBias = 0.1f;
            r.newestShare = 0.8125f;
            // Zero for every third generator value, which covers a braid the text omits; otherwise
            // value / 16, so a value of 4 gives 0.25. The result must stay within 0 to 1.
            r.braid = generator.value % 3 == 0 ? 0.0f : 0.0625f * static_cast<float>(generator.value);
            // Sits at the top of the unsigned 32-bit range: generator value 0 gives 4294967295,
            // the largest seed the reader takes. A reader going through a signed 32-bit int would
            // lose it.
            r.seed = 4294967295u - static_cast<uint32_t>(generator.value);
            // ShapeCircle serves as the probe for generators that take shapes other than square;
            // the rest must stay square or the reader refuses them. The remainder keeps the sum
            // inside the shape list: with six shapes, layout 2 and generator 5 give 7 % 6 = 1.
            r.shape = appliesToShape(generator, ShapeCircle) ? (layout.value + generator.value) % shapeChoices().count()
                                                             : ShapeSquare;
            recipes.push_back(r);
        }
        for (const CatalogueEntry& neighborhood : neighborhoodChoices().entries) {
            MazeRecipe r;
            r.layout = layout.value;
            // No seed is set in this family, so the round trip also has to keep an absent seed
            // absent rather than turn it into 0.
            r.dynamic = true;
            r.rulestring = "B36/S125";
            r.neighborhood = neighborhood.value;
            // Value 0 gives -1, the lowest square accepted, and value 3 gives 8. The square may
            // not exceed the nodes per side, which here is 1000 / 50 - 1 = 19.
            r.initialSquareSize = neighborhood.value * 3 - 1;
            r.generations = neighborhood.value * 40;
            // Away from the default 720, so the text has to name the height; at the default the
            // writer leaves it out.
            r.height = 1000 + neighborhood.value;
            recipes.push_back(r);
        }
    }
    return recipes;
}

// Compares setting by setting instead of whole recipes, because an inapplicable setting is not
// written and comes back as its default, not as the value everyEntry gave it.
TEST(RecipeText, EveryCatalogueEntryGoesThroughTheTextAndBack) {
    for (const MazeRecipe& r : everyEntry()) {
        const std::string text = writeRecipeText(r);
        SCOPED_TRACE(text);
        // The reader refuses anything longer than this limit, so a longer text could be written
        // but never opened again.
        EXPECT_LE(text.size(), kMaxRecipeTextLength);
        const MazeRecipe back = readRecipeText(text);
        // Settings the text leaves out are the ones that do not shape this maze.
        EXPECT_EQ(back.layout, r.layout);
        EXPECT_EQ(back.shape, r.shape);
        EXPECT_EQ(back.jitter, r.jitter);
        EXPECT_EQ(back.gridSize, r.gridSize);
        EXPECT_EQ(back.height, r.height);
        EXPECT_EQ(back.dynamic, r.dynamic);
        EXPECT_EQ(back.seed, r.seed);
        // A dynamic maze has no generator, biases or braid in its text, and a static one has no
        // rule settings, so each branch checks only what its kind writes.
        if (r.dynamic) {
            EXPECT_EQ(back.rulestring, r.rulestring);
            EXPECT_EQ(back.neighborhood, r.neighborhood);
            EXPECT_EQ(back.initialSquareSize, r.initialSquareSize);
            EXPECT_EQ(back.generations, r.generations);
        } else {
            EXPECT_EQ(back.generator, r.generator);
            // With other generators the 0.3729 and 0.1 set by everyEntry are left out of the text
            // and read back as 0.5 and 0, so comparing them there would fail.
            if (r.generator == KruskalModified) {
                EXPECT_EQ(back.verticalBias, r.verticalBias);
                EXPECT_EQ(back.cycleBias, r.cycleBias);
            }
            if (r.generator == GrowingTree) {
                EXPECT_EQ(back.newestShare, r.newestShare);
            }
            // Holds for every generator: a non-zero braid is written, and a missing one reads back
            // as 0.
            EXPECT_EQ(back.braid, r.braid);
        }
        // Writing what was read must give the same text again, which fixes one spelling and one
        // order per recipe and covers differences the checks above do not name.
        EXPECT_EQ(writeRecipeText(back), text);
    }
}

// Every search the catalogue has, with each heuristic it takes, under each
// cost, and A* with a weight: text -> recipe -> text, and the recipe's search
// back as it went in (the settings a search does not take are left out).
TEST(RecipeText, EverySearchGoesThroughTheTextAndBack) {
    // Counts the recipes whose search added something to the text, so that the test cannot pass on
    // empty loops.
    int written = 0;
    for (const CatalogueEntry& solver : solverChoices().entries)
        for (const CatalogueEntry& heuristic : heuristicChoices().entries)
            for (const CatalogueEntry& cost : costChoices().entries)
                for (const float weight : {1.0f, 1.75f, 5.0f}) {
                    MazeRecipe r;
                    r.seed = 11u;
                    // The fields are filled by position: solver, heuristic, cost, weight.
                    // Combinations a solver does not use are built on purpose, to see the writer
                    // drop the unused part.
                    r.search = {solver.value, heuristic.value, cost.value, weight};
                    const std::string text = writeRecipeText(r);
                    SCOPED_TRACE(text);
                    const MazeRecipe back = readRecipeText(text);
                    EXPECT_EQ(back.search.solver, r.search.solver);
                    EXPECT_EQ(back.search.cost, r.search.cost);
                    // A solver such as bfs takes no heuristic, and the reader refuses one given
                    // with it, so the writer omits it and Euclidean, the default, comes back.
                    EXPECT_EQ(back.search.heuristic, solver.takesHeuristic ? r.search.heuristic : Euclidean);
                    // Only A* keeps its weight. Greedy built with 5 writes no heuristic-weight and
                    // reads back as 1.
                    EXPECT_EQ(back.search.heuristicWeight, solver.value == AStar ? weight : 1.0f);
                    EXPECT_EQ(writeRecipeText(back), text);
                    // The maze's settings come first, untouched by the search.
                    MazeRecipe maze = r;
                    // Resetting just the search gives the text of the maze alone, to compare with
                    // the full text.
                    maze.search = SearchRecipe{};
                    // Searching backwards from position 0 can match only at the start, so this is
                    // a prefix test.
                    EXPECT_EQ(text.rfind(writeRecipeText(maze), 0), 0u);
                    // Adds 1 when the search left a trace in the text. The default search, A* with
                    // Euclidean, steps and weight 1, leaves none and adds 0.
                    written += text != writeRecipeText(maze);
                }
    EXPECT_GT(written, 0);
    // A default recipe must not mention its solver.
    EXPECT_EQ(writeRecipeText(MazeRecipe{}).find("solver"), std::string::npos);
}

// Fixes the exact spelling, order and defaults of the written form, which a round trip alone
// cannot: a reader and writer that agreed on a wrong word would still pass that.
TEST(RecipeText, TextsAsWrittenAndTheirRecipes) {
    struct Case {
        std::string text;
        std::string written;  // the writer's form, when not the text itself
    };
    // Grid size, generator and its own settings are always spelled out for a static maze, while
    // square shape, jitter 0, braid 0 and height 720 are dropped. Sides become heights: side=30
    // with grid-size=20 gives (30 + 1) * 20 = 620. A horizontal bias becomes its complement: 0.25
    // is written as vertical-bias=0.75.
    const Case cases[] = {
        {"layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0", ""},
        {"layout=hexagonal&grid-size=30&generator=kruskal&vertical-bias=0.7&cycle-bias=0.2&seed=42", ""},
        {"layout=diagonal&jitter=1&grid-size=10&height=2160&generator=dfs&seed=0", ""},
        {"layout=orthogonal&grid-size=50&rule=B3/S23&neighborhood=diagonal&square=-1&generations=10000", ""},
        {"seed=7", "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0&seed=7"},
        {"layout=circular&grid-size=10&shape=heart&generator=dfs", ""},
        // A file's maze: the file's name, its search and its edits only.
        {"map=arena.map&solver=bfs&start=3&toggle=0-1", "solver=bfs&start=3&toggle=0-1&map=arena.map"},
        {"shape=square&layout=triangular",
         "layout=triangular&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0"},
        {"seed=7&layout=hexagonal&jitter=0&generator=dfs", "layout=hexagonal&grid-size=50&generator=dfs&seed=7"},
        {"side=30&grid-size=20",
         "layout=orthogonal&grid-size=20&height=620&generator=kruskal&vertical-bias=0.5&cycle-bias=0"},
        {"horizontal-bias=0.25", "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.75&cycle-bias=0"},
        {"rule=B3/S1234&height=720", "layout=orthogonal&grid-size=50&rule=B3/S1234&neighborhood=same&square=-1"},
        {"generator=growing-tree&newest=0.25&braid=0.5&seed=3",
         "layout=orthogonal&grid-size=50&generator=growing-tree&newest=0.25&braid=0.5&seed=3"},
        {"generator=growing-tree", "layout=orthogonal&grid-size=50&generator=growing-tree&newest=0.5"},
        {"generator=eller&braid=0", "layout=orthogonal&grid-size=50&generator=eller"},
        {"layout=hexagonal&generator=wilson&braid=1", "layout=hexagonal&grid-size=50&generator=wilson&braid=1"},
        // The search follows the maze; the window's default search adds nothing.
        {"seed=5&solver=bfs",
         "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0&seed=5&"
         "solver=bfs"},
        {"solver=astar&heuristic=euclidean&cost=steps&heuristic-weight=1&seed=5",
         "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0&seed=5"},
        {"heuristic-weight=2.5&cost=terrain&heuristic=octile&generator=dfs",
         "layout=orthogonal&grid-size=50&generator=dfs&heuristic=octile&cost=terrain&heuristic-weight=2.5"},
        {"layout=diagonal&generator=dfs&solver=greedy&heuristic=chebyshev&cost=length",
         "layout=diagonal&grid-size=50&generator=dfs&solver=greedy&heuristic=chebyshev&cost=length"},
        {"generator=dfs&solver=biastar&heuristic=euclidean",
         "layout=orthogonal&grid-size=50&generator=dfs&solver=biastar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string expected = c.written.empty() ? c.text : c.written;
        // Stops here with the reader's message when a text is refused; otherwise the next line
        // would throw out of the test without it.
        ASSERT_EQ(errorOf(c.text), "");
        EXPECT_EQ(writeRecipeText(readRecipeText(c.text)), expected);
    }
    const MazeRecipe r = readRecipeText("layout=hexagonal&grid-size=30&generator=kruskal&vertical-bias=0.7&seed=42");
    // Checks the recipe itself, not its text. Fields not set here, such as cycleBias, must come
    // back with their defaults for the whole-recipe comparison to hold.
    MazeRecipe expected;
    expected.layout = Hexagonal;
    expected.gridSize = 30;
    expected.verticalBias = 0.7f;
    expected.seed = 42u;
    EXPECT_EQ(r, expected);
    // The side follows from height and grid size: 720 / 30 - 1 = 23.
    EXPECT_EQ(r.side(), 23);
    // maze-cli's --horizontal-bias h hands the generator 1 - h, as the window does.
    EXPECT_EQ(readRecipeText("horizontal-bias=0.3").verticalBias, 1.0f - 0.3f);
    // The reverse sum, with the default grid size: (13 + 1) * 50 = 700.
    EXPECT_EQ(readRecipeText("side=13").height, 700);
}

// Messages are compared whole, so changing a word, a range or the order of a catalogue list means
// changing the expected text here too.
TEST(RecipeText, BadTextsAreRefusedWithOneLineNamingTheSetting) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Some messages carry worked values. Height 20000 at grid-size 10 gives 20000 / 10 - 1 = 1999
    // nodes per side, and height 10 at 50 gives 0 - 1 = -1. Square 14 fails because 720 / 50 - 1
    // is 13 in whole numbers. A trailing & leaves an empty last setting, hence the quoted "". An
    // overlong text is reported by its length, not quoted.
    const Case cases[] = {
        {"", "a recipe is settings KEY=VALUE joined by &, not \"\""},
        {"layout", "a recipe is settings KEY=VALUE joined by &, not \"layout\""},
        {"seed=1&", "a recipe is settings KEY=VALUE joined by &, not \"\""},
        {"=5", "a recipe is settings KEY=VALUE joined by &, not \"=5\""},
        {"colour=red",
         "unknown setting \"colour\" in the recipe (it takes layout, jitter, side, grid-size, height, shape, rule, "
         "neighborhood, square, generations, generator, horizontal-bias, vertical-bias, cycle-bias, newest, braid, "
         "seed, solver, heuristic, cost, heuristic-weight, start, end, toggle, weights, cells, map)"},
        {"map=maps/arena.map",
         "map takes a file name without its folder (at most 255 characters), not \"maps/arena.map\""},
        {"map=..", "map takes a file name without its folder (at most 255 characters), not \"..\""},
        {"layout=hexagonal&map=arena.map", "layout does not apply to the maze of a file (map)"},
        {"map=arena.map&seed=4", "seed does not apply to the maze of a file (map)"},
        {"layout=square", "layout takes orthogonal, hexagonal, diagonal, triangular or circular, not \"square\""},
        {"shape=oval", "shape takes square, circle, hexagon, triangle, ring or heart, not \"oval\""},
        {"shape=heart&generator=sidewinder", "generator=sidewinder applies to shape square only"},
        {"layout=hexagonal&layout=diagonal", "layout is given twice"},
        {"jitter=yes", "jitter takes 1 or 0, not \"yes\""},
        {"grid-size=5", "grid-size takes a whole number from 10 to 100, not \"5\""},
        {"side=0", "side takes a whole number from 1 to 1000, not \"0\""},
        {"side=10&height=500", "side and height exclude each other: give one of them"},
        {"height=20000&grid-size=10", "height 20000 with grid-size 10 gives 1999 nodes per side; it must be 1 to 1000"},
        {"height=10", "height 10 with grid-size 50 gives -1 nodes per side; it must be 1 to 1000"},
        {"generator=prims",
         "generator takes dfs, kruskal, prim, wilson, aldous-broder, hunt-and-kill, growing-tree, eller, division, "
         "binary-tree or sidewinder, not \"prims\""},
        {"layout=hexagonal&generator=eller", "generator=eller applies to layout orthogonal only"},
        {"layout=diagonal&generator=sidewinder", "generator=sidewinder applies to layout orthogonal only"},
        {"generator=prim&newest=0.5", "newest applies to generator=growing-tree only"},
        {"generator=growing-tree&newest=2", "newest takes a number from 0 to 1, not \"2\""},
        {"braid=-0.5", "braid takes a number from 0 to 1, not \"-0.5\""},
        {"rule=B3/S1234&braid=0.5", "braid does not apply to a dynamic maze"},
        {"vertical-bias=1.5", "vertical-bias takes a number from 0 to 1, not \"1.5\""},
        {"cycle-bias=nan", "cycle-bias takes a number from 0 to 1, not \"nan\""},
        {"horizontal-bias=0.2&vertical-bias=0.8",
         "horizontal-bias and vertical-bias exclude each other: give one of them"},
        {"vertical-bias=0.2&horizontal-bias=0.8",
         "horizontal-bias and vertical-bias exclude each other: give one of them"},
        {"generator=dfs&cycle-bias=0.1", "cycle-bias applies to generator=kruskal only"},
        {"rule=B3/S1234&vertical-bias=0.1", "vertical-bias applies to generator=kruskal only"},
        {"rule=B3/S1234&generator=dfs", "generator does not apply to a dynamic maze"},
        {"rule=Game of Life", "rule takes a rulestring such as B3/S1234 (B digits / S digits), not \"Game of Life\""},
        {"neighborhood=same", "neighborhood applies to a dynamic maze only (rule)"},
        {"rule=B3/S1234&neighborhood=moore",
         "neighborhood takes same, orthogonal, hexagonal or diagonal, not \"moore\""},
        {"rule=B3/S1234&square=14", "square takes -1 to the nodes per side (13), not 14"},
        {"rule=B3/S1234&generations=10001", "generations takes a whole number from 0 to 10000, not \"10001\""},
        {"generations=3", "generations applies to a dynamic maze only (rule)"},
        {"seed=4294967296", "seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
        {"seed=", "seed takes a whole number from 0 to 4294967295, not \"\""},
        {"seed=1\n", "seed takes a whole number from 0 to 4294967295, not \"1\\n\""},
        {std::string(kMaxRecipeTextLength + 1, 'x'), "a recipe has at most 65536 characters, not 65537"},
        {"start=-1", "start takes a whole number from 0 to 999999, not \"-1\""},
        {"end=x", "end takes a whole number from 0 to 999999, not \"x\""},
        {"toggle=1-2,3", "toggle takes corridors as node pairs a-b,c-d (or its compact form ~...), not \"3\""},
        {"toggle=", "toggle takes corridors as node pairs a-b,c-d (or its compact form ~...), not \"\""},
        {"toggle=4-4", "toggle pair 4-4 joins a node to itself"},
        {"toggle=1-2,2-1", "toggle names 1-2 twice"},
        {"toggle=~a0", "toggle takes corridors as node pairs a-b,c-d (or its compact form ~...), not \"~a0\""},
        {"toggle=~zzzzzzzzzzzz1",
         "toggle takes corridors as node pairs a-b,c-d (or its compact form ~...), not \"~zzzzzzzzzzzz1\""},
        {"rule=B3/S1234&toggle=1-2", "toggle does not apply to a dynamic maze"},
        {"weights=a0", "weights takes items of a step in letters and a weight 1 to 9 (a5c9), not \"a0\""},
        {"weights=5", "weights takes items of a step in letters and a weight 1 to 9 (a5c9), not \"5\""},
        {"weights=", "weights takes items of a step in letters and a weight 1 to 9 (a5c9), not \"\""},
        {"cells=0:1", "cells applies to a dynamic maze only (rule)"},
        {"rule=B3/S1234&cells=0:1.", "cells takes generation:node.node,... (0:12.40,5:7), not \"0:1.\""},
        {"rule=B3/S1234&cells=4", "cells takes generation:node.node,... (0:12.40,5:7), not \"4\""},
        {"rule=B3/S1234&cells=0:3,0:3", "cells names node 3 of generation 0 twice"},
        {"solver=bogus",
         "solver takes bfs, dijkstra, astar, greedy, bibfs, bidijkstra, biastar, dfs or wall, not \"bogus\""},
        {"heuristic=euclid", "heuristic takes manhattan, euclidean, cosine, octile or chebyshev, not \"euclid\""},
        {"cost=money", "cost takes steps, length or terrain, not \"money\""},
        {"solver=bfs&heuristic=manhattan", "heuristic applies to solver astar, greedy or biastar only"},
        {"heuristic=manhattan&solver=wall", "heuristic applies to solver astar, greedy or biastar only"},
        {"solver=greedy&heuristic-weight=2", "heuristic-weight applies to solver=astar only"},
        {"heuristic-weight=0.5", "heuristic-weight takes a number from 1 to 5, not \"0.5\""},
        {"heuristic-weight=5.01", "heuristic-weight takes a number from 1 to 5, not \"5.01\""},
        {"heuristic-weight=inf", "heuristic-weight takes a number from 1 to 5, not \"inf\""},
        {"cost=length&cost=terrain", "cost is given twice"},
    };
    // A bad text that is accepted yields "" from errorOf and so fails the comparison as well.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

// Each case checks both directions: the edits are appended after the maze's settings, and the
// whole text reads back to the same edits.
TEST(RecipeText, EditsGoThroughTheTextAndBack) {
    struct Case {
        MazeEdits edits;
        std::string text;  // what follows the seed
    };
    // In start and end, -1 means not set, while 0 is a real node. Weights give each node as a step
    // from the one before, starting at -1: in a5a5c9z1 the steps 1, 1, 3 and 26 reach nodes 0, 1,
    // 4 and 30. Past z the letters continue with two: ba is 2 * 26 + 1 = 27, which reaches node
    // 26.
    const std::vector<Case> cases = {
        {{}, ""},
        {{7, -1, {}, {}, {}}, "&start=7"},
        {{-1, 0, {}, {}, {}}, "&end=0"},
        {{3, 40, {{0, 1}, {12, 13}, {12, 82}}, {}, {}}, "&start=3&end=40&toggle=0-1,12-13,12-82"},
        // Weights: node 0 and 1 painted 5, node 4 painted 9, node 30 painted 1.
        {{-1, -1, {}, {{0, 5}, {1, 5}, {4, 9}, {30, 1}}, {}}, "&weights=a5a5c9z1"},
        {{-1, -1, {}, {{26, 2}}, {}}, "&weights=ba2"},
        // Cells, by generation, in a dynamic maze only.
        {{-1, -1, {}, {}, {{0, 12}, {0, 40}, {5, 7}}}, "&cells=0:12.40,5:7"},
    };
    MazeRecipe plain;
    plain.seed = 9;
    for (const Case& c : cases) {
        MazeRecipe base = plain;
        // Cells are refused outside a dynamic maze, and toggles inside one, so the kind of maze
        // has to follow the case.
        base.dynamic = !c.edits.cells.empty();
        MazeRecipe r = base;
        r.edits = c.edits;
        const std::string text = writeRecipeText(r);
        // The base text is written from the same recipe without edits, so this also shows that
        // edits do not disturb the settings before them.
        EXPECT_EQ(text, writeRecipeText(base) + c.text);
        EXPECT_EQ(readRecipeText(text).edits, c.edits) << text;
    }
    // Either form of the toggles reads the same; pairs come in any order and either way round.
    EXPECT_EQ(readRecipeText("toggle=82-12,13-12,0-1").edits.toggles, readRecipeText("toggle=~a1m1a70").edits.toggles);
}

// Needs the compact form of toggles: as plain pairs, 13 characters and a comma each, 10000 of them
// would take about 140000 characters, over twice the limit.
TEST(RecipeText, TenThousandTogglesStayUnder64KB) {
    // Every corridor of the largest grid's first rows: indices of six and seven digits.
    MazeRecipe r;
    r.seed = 1;
    // Each turn adds two pairs, so the list ends at exactly 10000 after 5000 turns. The highest
    // node is 994999 + 1000 = 995999, below the reader's limit of 999999. Pairs are made lower
    // node first and in ascending order, so the list read back can be compared directly.
    for (int32_t a = 990000; r.edits.toggles.size() < 10000; ++a) {
        r.edits.toggles.emplace_back(a, a + 1);
        r.edits.toggles.emplace_back(a, a + 1000);
    }
    const std::string text = writeRecipeText(r);
    EXPECT_LT(text.size(), 65536u);
    // The recipe keeps its default 13 nodes per side, so this also relies on the reader checking
    // toggles against the number range, not against the grid.
    EXPECT_EQ(readRecipeText(text).edits, r.edits);
}

// The equals sign separates a recipe from a bare number such as 4; an empty text is not a recipe
// either.
TEST(RecipeText, ARecipeIsTextWithAnEqualsSign) {
    EXPECT_TRUE(looksLikeRecipe("seed=4"));
    EXPECT_TRUE(looksLikeRecipe("layout=hexagonal&seed=4"));
    EXPECT_FALSE(looksLikeRecipe("4"));
    EXPECT_FALSE(looksLikeRecipe(""));
}

}  // namespace

// Messages show what was typed, but never a byte a terminal would act on or
// could not show: control characters, C1 controls and bytes that are not
// well-formed UTF-8 become \xHH escapes; well-formed UTF-8 stays.
TEST(RecipeText, MessagesEscapeControlsAndBytesThatAreNotUtf8) {
    // Newline, tab and carriage return get their short escapes, other controls \xHH. Bad sequences
    // are escaped byte by byte: in e2 28 a1 the middle byte is a plain "(" and stays readable. c2
    // 9b is well-formed UTF-8 but encodes a control, so both bytes are escaped. When adding cases,
    // note that a \x escape in C++ swallows every hex digit after it, so split the literal if one
    // follows.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\nb\tc\rd\x1b[2J\x7f", "a\\nb\\tc\\rd\\x1b[2J\\x7f"},
        {"h\xc3\xa9x \xe2\x82\xac \xf0\x9f\x98\x80", "h\xc3\xa9x \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"end\xc3", "end\\xc3"},                       // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xc2\x9b", "\\xc2\\x9b"},                    // C1 control (CSI)
        {"\xe2\x28\xa1", "\\xe2(\\xa1"},               // a bad continuation
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(escapeControlCharacters(text), shown) << shown;
}
