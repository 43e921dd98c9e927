/*
 * Puts the same run of seeds through one generator after another and turns the summed figures of
 * its mazes into one row of means. A caller can follow the progress and stop after a maze without
 * losing the rows already finished. The text function formats such rows, naming each generator by
 * its catalogue word.
 */
#include "maze/GeneratorComparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "maze/Catalogue.h"

std::vector<GeneratorRow> compareGenerators(const MazeRecipe& recipe, uint32_t firstSeed, int seeds,
                                            const std::function<bool(int done, int total)>& afterMaze) {
    const int count = std::clamp(seeds, 1, kMaxCompareSeeds);
    MazeRecipe r = recipe;
    r.dynamic = false;
    int generators = 0;
    // Counted with the same test as the loop below, so that done reaches total at the last maze: 9
    // generators and 20 seeds give 180.
    for (const CatalogueEntry& g : generatorChoices().entries)
        generators += appliesTo(g, r.layout, r.shape) ? 1 : 0;
    const int total = generators * count;
    int done = 0;
    std::vector<GeneratorRow> rows;
    for (const CatalogueEntry& g : generatorChoices().entries) {
        if (!appliesTo(g, r.layout, r.shape)) continue;
        r.generator = g.value;
        GeneratorFiguresSum sum;
        for (int k = 0; k < count; ++k) {
            const uint32_t seed = firstSeed + static_cast<uint32_t>(k);
            const auto start = std::chrono::steady_clock::now();
            const BuiltMaze built = buildMaze(r, seed);
            // Taken before the figures are computed, so measuring the maze does not count.
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            sum.add(computeMazeFigures(*built.mazeGraph, r.layout), took.count());
            if (afterMaze && !afterMaze(++done, total)) {
                // With 20 seeds, a stop at k = 19 still yields this generator's row, while one at
                // k = 12 drops its partial sum.
                if (k + 1 == count) rows.push_back({g.value, sum.mean()});
                return rows;
            }
        }
        rows.push_back({g.value, sum.mean()});
    }
    return rows;
}

std::string generatorComparisonText(const std::vector<GeneratorRow>& rows) {
    std::string text = "generator\tdead_ends\tjunctions\tsolution\tsolution_share\tstraight\tmilliseconds\n";
    for (const GeneratorRow& row : rows) {
        const CatalogueEntry* g = generatorChoices().find(row.generator);
        const GeneratorFigures& f = row.figures;
        char line[256];
        std::snprintf(line, sizeof line, "%s\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.3f\n", g ? g->word : "?",
                      f.deadEndPercent, f.junctionPercent, f.solutionSteps, f.solutionSharePercent, f.straightPercent,
                      f.milliseconds);
        text += line;
    }
    return text;
}
