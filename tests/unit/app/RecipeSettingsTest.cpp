// The panel and the recipe: the one function that makes the recipe from the
// settings and the one that sets them from a recipe agree for every catalogue
// entry, and the page's address names a seed or a whole maze.
#include <gtest/gtest.h>

#include <string>

#include "app/Commands.h"
#include "maze/RecipeText.h"

namespace {

// Each text goes through readRecipeText, applyRecipe, mazeRecipeOf and writeRecipeText, so a
// setting that one of the two directions forgets shows up as a different text at the end.
TEST(RecipeSettings, SettingsFromARecipeMakeThatRecipeForEveryEntry) {
    std::vector<std::string> texts;
    for (const CatalogueEntry& layout : layoutChoices().entries) {
        for (const CatalogueEntry& generator : generatorChoices().entries) {
            // A recipe that pairs a generator with a layout it does not apply to is refused, as
            // generator=eller with layout=hexagonal is in the address test, so such pairs make no
            // text.
            if (!appliesTo(generator, layout.value)) continue;
            // The bias and newest keys are added just for the generator that takes them. seed has
            // to stay the last key, because the seed check below reads whatever follows the last
            // '='.
            texts.push_back("layout=" + std::string(layout.word) +
                            "&jitter=1&grid-size=30&generator=" + generator.word +
                            (generator.value == KruskalModified ? "&vertical-bias=0.3&cycle-bias=0.25" : "") +
                            (generator.value == GrowingTree ? "&newest=0.3" : "") + "&braid=0.4&seed=99");
        }
        for (const CatalogueEntry& shape : shapeChoices().entries)
            texts.push_back("layout=" + std::string(layout.word) + "&grid-size=40&shape=" + shape.word +
                            "&generator=prim&seed=12");
        // These recipes name a rule in place of a generator, which covers the settings of the
        // automaton.
        for (const CatalogueEntry& n : neighborhoodChoices().entries)
            texts.push_back("layout=" + std::string(layout.word) + "&grid-size=20&rule=B36/S23&neighborhood=" + n.word +
                            "&square=7&seed=5");
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        AppSettings s;
        const MazeRecipe recipe = readRecipeText(text);
        // An ASSERT ends the whole test, so after a mismatch the remaining texts are not tried.
        ASSERT_EQ(recipeMismatch(s, recipe), "");
        applyRecipe(s, recipe);
        // Both sides are written out by the same function, so the key order and the omitted
        // defaults of the input text do not matter.
        EXPECT_EQ(writeRecipeText(mazeRecipeOf(s)), writeRecipeText(recipe));
        EXPECT_EQ(s.seedText, text.substr(text.rfind('=') + 1));
        // The two bias sliders stay each other's complement.
        EXPECT_EQ(s.horizontalBias, 1.0f - s.verticalBias);
    }
}

// A pasted recipe selects its search in the panel, and a recipe without one
// the window's default search; the window's search goes into its recipe.
TEST(RecipeSettings, ARecipeSelectsItsSearch) {
    // One settings object takes all three recipes in turn, so each has to overwrite the search the
    // one before it left.
    AppSettings s;
    applyRecipe(s, readRecipeText("seed=5&solver=bfs&cost=length"));
    EXPECT_EQ(s.solverType, BreadthFirstSearch);
    EXPECT_EQ(s.costType, Length);
    // Keys the pasted text lacks are written with their values, while no heuristic is written for
    // this breadth-first search.
    EXPECT_EQ(writeRecipeText(mazeRecipeOf(s)),
              "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0&seed=5&solver=bfs&"
              "cost=length");
    const std::string weighted =
        "layout=hexagonal&grid-size=50&generator=dfs&seed=8&heuristic=octile&cost=terrain&"
        "heuristic-weight=2.5";
    applyRecipe(s, readRecipeText(weighted));
    EXPECT_EQ(s.solverType, AStar);
    EXPECT_EQ(s.heuristicType, Octile);
    EXPECT_EQ(s.costType, Terrain);
    EXPECT_EQ(s.heuristicWeight, 2.5f);
    EXPECT_EQ(writeRecipeText(mazeRecipeOf(s)), weighted);
    // Octile, Terrain and 2.5 are still set here; a recipe without search keys must put the
    // defaults back instead of keeping them.
    applyRecipe(s, readRecipeText("seed=5"));
    EXPECT_EQ(s.solverType, AStar);
    EXPECT_EQ(s.heuristicType, Euclidean);
    EXPECT_EQ(s.costType, Steps);
    EXPECT_EQ(s.heuristicWeight, 1.0f);
}

TEST(RecipeSettings, AWindowMakesOnlyTheSideItsHeightGives) {
    AppSettings s;
    EXPECT_EQ(recipeMismatch(s, readRecipeText("grid-size=50&height=749")), "");  // 749 / 50 - 1 = 13 too
    // Whole-number division gives 900 / 40 - 1 = 21 nodes for the recipe, against 17 for the
    // default window height.
    EXPECT_EQ(recipeMismatch(s, readRecipeText("grid-size=40&height=900")),
              "the recipe's maze has 21 nodes a side; at grid size 40 this window makes 17");
    s.windowHeight = 900;
    EXPECT_EQ(recipeMismatch(s, readRecipeText("grid-size=40&height=900")), "");
    // The rule has 1 + 80 + 3 = 84 characters. Fresh settings keep the height of 900 set above out
    // of this check.
    EXPECT_EQ(recipeMismatch(AppSettings(), readRecipeText("rule=B" + std::string(80, '3') + "/S1")),
              "the recipe's rule is longer than the Rulestring field's 64 characters");
}

TEST(RecipeSettings, PageAddressNamesASeedOrAMaze) {
    struct Case {
        std::string fragment;
        // What openAddress returns: whether the address was taken.
        bool opened;
        // True for an address that describes a maze, false for one that gives just a seed or is
        // refused.
        bool generateNow;
        std::string seedText;
        int32_t layout;
        std::string problem;  // the start of the Seed field's message for the same text
    };
    // 4294967296 is one more than a 32-bit seed holds. An empty fragment is the one case that is
    // not opened and yet gives no message.
    const Case cases[] = {
        {"seed=42", true, false, "42", Orthogonal, ""},
        {"seed=0042", true, false, "42", Orthogonal, ""},
        {"view=1&seed=7", true, false, "7", Orthogonal, ""},
        {"seed=4294967296", false, false, "", Orthogonal, "seed takes a whole number from 0 to 4294967295"},
        {"seed=12345678901", false, false, "", Orthogonal, "seed takes a whole number"},
        {"seed=-1", false, false, "", Orthogonal, "seed takes a whole number from 0 to 4294967295, not \"-1\""},
        {"layout=hexagonal&seed=7", true, true, "7", Hexagonal, ""},
        {"layout=diagonal&grid-size=20", true, true, "", OrthogonalDiagonal, ""},
        {"layout=square&seed=3", true, false, "3", Orthogonal, ""},  // an older address's seed still counts
        {"layout=hexagonal&grid-size=40&height=900&seed=3", false, false, "", Orthogonal,
         "the recipe's maze has 21 nodes a side"},
        {"layout=hexagonal&generator=eller", false, false, "", Orthogonal, "generator=eller applies to layout"},
        {"grid-size=abc", false, false, "", Orthogonal, "grid-size takes a whole number"},
        {"", false, false, "", Orthogonal, ""},
        {"hello", false, false, "", Orthogonal, "a recipe is settings KEY=VALUE joined by &, not \"hello\""},
        {std::string(1, '\0'), false, false, "", Orthogonal,
         "a recipe is settings KEY=VALUE joined by &, not \"\\x00\""},
        {std::string(70000, '&'), false, false, "", Orthogonal, "a recipe has at most 65536 characters, not 70000"},
        {std::string(kMaxRecipeTextLength + 1, '1'), false, false, "", Orthogonal, "a recipe has at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // Fresh settings for each case, so the empty seed and Orthogonal expected of a refused
        // address mean that nothing was changed.
        AppSettings s;
        // Starts as true so that a false result has to be written by openAddress, even when it
        // refuses the text.
        bool now = true;
        std::string problem;
        EXPECT_EQ(openAddress(s, c.fragment, now, &problem), c.opened);
        EXPECT_EQ(now, c.generateNow);
        EXPECT_EQ(s.seedText, c.seedText);
        EXPECT_EQ(s.baseGraphType, c.layout);
        // Compares just the start of the message. An empty expectation would match any message
        // here, so the next check asks that both are empty or neither is.
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
        EXPECT_EQ(problem.empty(), c.problem.empty());
    }
}

}  // namespace
