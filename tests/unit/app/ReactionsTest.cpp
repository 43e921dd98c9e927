/*
 * Tests the functions that run after a panel widget changes a setting, then the recipe made from
 * the settings and the naming and row size of exports. For most reactions the raw value is written
 * into the settings first and the reaction corrects it in place or adjusts what depends on it. A
 * rulestring is passed as an argument instead, so refused text never replaces the stored one. Only
 * AppSettings is shared between the steps of a test.
 */
#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/Export.h"

// Reactions of the panel's widgets that need no GL (the ones that rebuild
// meshes are covered by the GL tests).
namespace {

TEST(PanelReactions, GridSizeClampsRecomputesAndHides) {
    struct Case {
        int typed, stored, dimension;
        float lineWidth;
    };
    // The dimension fits the window height over the stored size, cut to a whole number, less one:
    // 720 / 36 is 20, giving 19. The line is half the stored size.
    for (auto c :
         {Case{5, 10, 71, 5.0f}, Case{250, 100, 6, 50.0f}, Case{100, 100, 6, 50.0f}, Case{36, 36, 19, 18.0f}}) {
        AppSettings s;
        // Set so that the reaction has a maze to hide.
        s.mazeGenerated = true;
        s.gridSize = c.typed;
        onGridSizeEdited(s);
        EXPECT_EQ(s.gridSize, c.stored) << c.typed;
        EXPECT_EQ(s.gridDimension(), c.dimension) << c.typed;
        EXPECT_EQ(s.lineWidth, c.lineWidth) << c.typed;
        EXPECT_FALSE(s.mazeGenerated);
    }
}

TEST(PanelReactions, InitialSquareSizeClampsOnlyWhenEdited) {
    AppSettings s;
    // The default grid has dimension 13, which is the upper bound here, so 40 becomes 13.
    for (auto [typed, stored] : {std::pair{-7, -1}, {40, 13}, {5, 5}, {-1, -1}}) {
        s.initialSquareSize = typed;
        onInitialSquareSizeEdited(s);
        EXPECT_EQ(s.initialSquareSize, stored) << typed;
    }
    s.initialSquareSize = 13;
    onInitialSquareSizeEdited(s);
    s.gridSize = 100;  // dimension 6 now, but no re-clamp
    onGridSizeEdited(s);
    EXPECT_EQ(s.initialSquareSize, 13);
}

TEST(PanelReactions, BiasesStayComplementary) {
    AppSettings s;
    // The edited bias wins and the other becomes one minus it, so 0.25 gives 0.75 and the later
    // 0.9 replaces the first pair with 0.1.
    s.horizontalBias = 0.25f;
    onHorizontalBiasEdited(s);
    EXPECT_FLOAT_EQ(s.verticalBias, 0.75f);
    s.verticalBias = 0.9f;
    onVerticalBiasEdited(s);
    EXPECT_FLOAT_EQ(s.horizontalBias, 0.1f);
}

TEST(PanelReactions, RulestringStoredOnlyWhenValid) {
    AppSettings s;
    // Deleting from B3/S1234 towards B3/S23, then typing the 3.
    const std::pair<const char*, const char*> steps[] = {
        {"B3/S123", "B3/S123"}, {"B3/S12", "B3/S12"}, {"B3/S1", "B3/S1"},   {"B3/S", "B3/S1"},
        {"B3/S2", "B3/S2"},     {"B3/S23", "B3/S23"}, {"b3/s23", "B3/S23"}, {" B3/S23", "B3/S23"}};
    // One settings object goes through all the steps, so the incomplete "B3/S" leaves the "B3/S1"
    // of the step before. Lower case and a leading space are accepted, but the stored form is
    // normalised.
    for (auto [typed, stored] : steps) {
        onRulestringEdited(s, typed);
        EXPECT_EQ(s.rulestring, stored) << typed;
    }
    // With nothing typed before, refused text leaves the default rule.
    AppSettings fresh;
    onRulestringEdited(fresh, "B3/S");
    EXPECT_EQ(fresh.rulestring, "B3/S1234");
}

// The field holds at most kRulestringFieldCapacity characters; a longer valid
// rulestring (a paste, say) is not stored either.
TEST(PanelReactions, RulestringLongerThanTheFieldIsNotStored) {
    // The text around the digits takes four characters, so capacity - 4 digits fill the field
    // exactly and capacity - 3 are one too many. The threes repeat, yet the rule counts as valid
    // and is stored as typed.
    auto rule = [](std::size_t digits) { return std::string("B").append(digits, '3').append("/S1"); };
    const std::string atCap = rule(kRulestringFieldCapacity - 4);
    ASSERT_EQ(atCap.size(), kRulestringFieldCapacity);
    AppSettings s;
    onRulestringEdited(s, atCap);
    EXPECT_EQ(s.rulestring, atCap);
    for (const std::size_t digits : {kRulestringFieldCapacity - 3, std::size_t{30000}}) {
        // A new object for each length, so the default rule shows that nothing was stored.
        AppSettings t;
        onRulestringEdited(t, rule(digits));
        EXPECT_EQ(t.rulestring, "B3/S1234") << digits << " digits";
    }
}

TEST(PanelReactions, MazeTypeChangeHidesAndClearsStatus) {
    AppSettings s;
    s.mazeGenerated = s.solvable = s.solvableFromPlayer = s.solved = true;
    onMazeTypeChanged(s);
    EXPECT_FALSE(s.mazeGenerated || s.solvable || s.solvableFromPlayer || s.solved);
}

// A generator the new layout does not take gives way to Kruskal's; one it
// takes stays. The recipe never carries a generator off its layouts.
TEST(PanelReactions, LayoutChangeKeepsOnlyAGeneratorThatTakesIt) {
    struct Case {
        int32_t generator, layout, kept;
    };
    for (const Case c : {Case{Eller, Hexagonal, KruskalModified}, Case{Sidewinder, OrthogonalDiagonal, KruskalModified},
                         Case{Wilson, Hexagonal, Wilson}, Case{Eller, Orthogonal, Eller},
                         Case{DepthFirstSearch, OrthogonalDiagonal, DepthFirstSearch}}) {
        AppSettings s;
        // Generator and layout are both in place before the reaction, which judges them as a pair.
        s.generatorType = c.generator;
        s.baseGraphType = c.layout;
        onBaseGraphChanged(s);
        EXPECT_EQ(s.generatorType, c.kept) << c.generator << " on " << c.layout;
        // The recipe has to agree with the setting once the reaction has run.
        EXPECT_EQ(mazeRecipeOf(s).generator, c.kept);
    }
    AppSettings s;
    s.generatorType = BinaryTree;
    s.baseGraphType = Hexagonal;  // not through the panel
    // The recipe makes the same replacement by itself, so settings changed without the reaction
    // still give a generator that fits the layout; a number that names no generator, such as 99,
    // is replaced too.
    EXPECT_EQ(mazeRecipeOf(s).generator, KruskalModified);
    s.generatorType = 99;
    EXPECT_EQ(mazeRecipeOf(s).generator, KruskalModified);
    // The new settings reach the recipe; untouched they change nothing.
    EXPECT_EQ(mazeRecipeOf(AppSettings{}), MazeRecipe{});
    s.generatorType = GrowingTree;
    s.newestShare = 0.25f;
    s.braid = 0.75f;
    EXPECT_EQ(mazeRecipeOf(s).newestShare, 0.25f);
    EXPECT_EQ(mazeRecipeOf(s).braid, 0.75f);
}

TEST(PanelReactions, FontSizeClamps) {
    AppSettings s;
    // The range is 1 to 2, and values inside it stay exactly as typed.
    for (auto [typed, stored] : {std::pair{0.5f, 1.0f}, {0.9f, 1.0f}, {2.1f, 2.0f}, {1.5f, 1.5f}}) {
        s.fontSize = typed;
        onFontSizeEdited(s);
        EXPECT_EQ(s.fontSize, stored) << typed;
    }
}

TEST(PanelReactions, StyleBackgroundColours) {
    // Style 0 has the same red, 29, as the default background in AppSettings.
    EXPECT_EQ(styleBackgroundColor(0), rgb255(29, 29, 29));
    EXPECT_EQ(styleBackgroundColor(1), rgb255(240, 240, 240));
    EXPECT_EQ(styleBackgroundColor(2), rgb255(38, 38, 38));
}

TEST(Export, StrideAndName) {
    // A row is three bytes a pixel, rounded up to a multiple of four: 1366 pixels need 4098 bytes
    // and take 4100, and a single pixel takes 4.
    EXPECT_EQ(exportStride(1280), 3840);
    EXPECT_EQ(exportStride(720), 2160);
    EXPECT_EQ(exportStride(1366), 4100);
    EXPECT_EQ(exportStride(1), 4);
    const std::string a = exportFileName();
    const std::string b = exportFileName();
    // Stops the test before size() - 4 can wrap round on a short name.
    ASSERT_GT(a.size(), 4u);
    EXPECT_EQ(a.substr(a.size() - 4), ".png");
    // The first character that is not a digit must be the extension's dot, so the rest of the name
    // is one number.
    EXPECT_EQ(a.find_first_not_of("0123456789"), a.size() - 4);
    // stoull stops at the dot; two names made in quick succession may be equal, but the later one
    // is not smaller.
    EXPECT_LE(std::stoull(a), std::stoull(b));
}

}  // namespace
