// Recipe texts from outside (the Seed field, the page's address, --recipe):
// the reader either refuses with one line or gives a recipe within every
// limit, whose text reads back as the same recipe and writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "automaton/Rulestring.h"
#include "maze/MazeRecipe.h"
#include "maze/RecipeText.h"

namespace {

// Aborting is what makes a broken rule visible to the fuzzer, which then keeps the input that
// caused it; a return value would not count as a failure.
void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Built with an explicit size, so NUL bytes inside the input reach the reader too.
    const std::string text(reinterpret_cast<const char*>(data), size);
    MazeRecipe recipe;
    try {
        recipe = readRecipeText(text);
    } catch (const InputError& e) {
        // InputError is the one accepted way to refuse. Any other exception leaves the function
        // and ends the run as a failure.
        const std::string message = e.what();
        require(!message.empty() && message.find('\n') == std::string::npos, "a message that is not one line");
        return 0;
    }
    require(size <= kMaxRecipeTextLength, "a text longer than the limit read");
    require(layoutChoices().find(recipe.layout) && generatorChoices().find(recipe.generator) &&
                neighborhoodChoices().find(recipe.neighborhood),
            "a value outside the catalogue");
    require(recipe.gridSize >= kMinGridSize && recipe.gridSize <= kMaxGridSize, "a grid size outside its limits");
    require(recipe.side() >= 1 && recipe.side() <= kMaxSide, "a side outside 1..1000");
    // Written as ranges that must hold, so a NaN bias fails too: each comparison with NaN is
    // false.
    require(recipe.verticalBias >= 0.0f && recipe.verticalBias <= 1.0f && recipe.cycleBias >= 0.0f &&
                recipe.cycleBias <= 1.0f,
            "a bias outside 0..1");
    require(recipe.initialSquareSize >= -1 && recipe.initialSquareSize <= recipe.side(), "a square past the side");
    require(recipe.generations >= 0 && recipe.generations <= kMaxGenerations, "too many generations");
    require(!recipe.dynamic || isValidRulestring(recipe.rulestring), "an invalid rulestring read");

    // The comparison is with the written text, not the input, so an input may spell a recipe
    // differently as long as the writer's own form is stable.
    const std::string written = writeRecipeText(recipe);
    const MazeRecipe back = readRecipeText(written);
    require(writeRecipeText(back) == written, "the written text does not write itself again");
    // Equal texts alone would not reveal a field the writer leaves out, since both would lack it.
    // Hence the fields are compared with the first reading as well.
    require(back.layout == recipe.layout && back.jitter == recipe.jitter && back.gridSize == recipe.gridSize &&
                back.height == recipe.height && back.dynamic == recipe.dynamic && back.seed == recipe.seed,
            "the written text names another maze");
    // Only the settings that belong to the recipe's kind are compared: the automaton's for a
    // dynamic maze, otherwise the generator, with the two biases only under KruskalModified.
    if (recipe.dynamic)
        require(back.rulestring == recipe.rulestring && back.neighborhood == recipe.neighborhood &&
                    back.initialSquareSize == recipe.initialSquareSize && back.generations == recipe.generations,
                "the written text names another automaton");
    else
        require(back.generator == recipe.generator &&
                    (recipe.generator != KruskalModified ||
                     (back.verticalBias == recipe.verticalBias && back.cycleBias == recipe.cycleBias)),
                "the written text names another generator");
    require(back.edits == recipe.edits, "the written text names other edits");
    require(back.map == recipe.map, "the written text names another file");
    // Pairs compare by first node, then second, and strictly, so duplicates fail: (1,5), (2,3)
    // passes, while (1,5), (1,5) and (2,3), (1,5) do not.
    for (std::size_t k = 0; k < recipe.edits.toggles.size(); ++k) {
        const auto& t = recipe.edits.toggles[k];
        require(t.first >= 0 && t.first < t.second && (k == 0 || recipe.edits.toggles[k - 1] < t),
                "toggles not ascending pairs a < b");
    }
    for (const auto& [node, weight] : recipe.edits.weights)
        require(node >= 0 && weight >= 1 && weight <= 9, "a painted weight outside 1..9");
    // A small maze is built with its edits: they fit it or are refused in one line.
    if (recipe.side() <= 12 && !recipe.mask) {
        // Edits that do not fit are no failure here. An empty message passes the check as well,
        // and an exception from the build would end the run.
        const BuiltMaze m = buildMaze(recipe);
        require(m.editsProblem.find('\n') == std::string::npos, "an edits message that is not one line");
    }
    return 0;
}
