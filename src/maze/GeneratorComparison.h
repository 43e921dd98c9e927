// "Compare generators" and `maze-cli compare`: every generator that takes the
// recipe's layout makes mazes with the recipe's other settings (size, jitter,
// biases, growing-tree share, braid) on a run of seeds, and its figures are
// averaged into one row. The window's table and maze-cli's TSV are made here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graph/MazeFigures.h"
#include "maze/MazeRecipe.h"

struct GeneratorRow {
    int32_t generator = 0;  // GeneratorType
    GeneratorFigures figures;
};

// The window's and maze-cli's number of seeds.
constexpr int kDefaultCompareSeeds = 20;
constexpr int kMaxCompareSeeds = 1000;

// For each generator of the catalogue that applies to recipe.layout, in
// catalogue order, a static maze from each seed firstSeed, firstSeed + 1, ...
// (seeds of them, clamped to 1..kMaxCompareSeeds; wrapping past 2^32 - 1).
// The time is that of buildMaze, the grid included.
// `afterMaze`, when given, hears the mazes made so far and how many there
// are in all; when it returns false the comparison stops there, with the
// rows of the generators that had made all their mazes.
std::vector<GeneratorRow> compareGenerators(const MazeRecipe& recipe, uint32_t firstSeed, int seeds,
                                            const std::function<bool(int done, int total)>& afterMaze = {});

// The table as tab-separated text: the header line
//   generator dead_ends junctions solution solution_share straight milliseconds
// then a row per generator, by its maze-cli word; percents and steps with
// two decimals, milliseconds with three.
std::string generatorComparisonText(const std::vector<GeneratorRow>& rows);
