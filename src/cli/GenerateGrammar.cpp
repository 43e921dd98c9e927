// maze-cli generate: the maze's settings (the recipe's table, or --recipe
// with its whole text), then the picture's own options.
#include <cmath>
#include <cstdlib>

#include "cli/ArgReader.h"
#include "cli/Grammars.h"

namespace mazecli {

// Joins the picture's and search's own options, listed here, with the maze options of the recipe's
// settings table. A name added to the lists here also needs a branch in parseGenerate, or it ends
// in the unknown-option error there.
OptionNames generateOptionNames() {
    OptionNames names{{"--solution-page", "--explored", "--stats"},
                      {"-o", "--output", "--recipe", "--solve", "--heuristic", "--cost", "--heuristic-weight",
                       "--colors", "--scale", "--mask"}};
    for (const RecipeSetting& setting : recipeSettings())
        if (setting.option) (setting.flag ? names.flags : names.values).insert(setting.option);
    return names;
}

// Works in stages: the loop collects the arguments, then the recipe is built, and only then are
// options checked against each other. Arguments may therefore come in any order, and a rule
// between two options belongs after the loop.
GenerateOptions parseGenerate(const std::vector<std::string>& args) {
    GenerateOptions o;
    OptionNames names = generateOptionNames();
    ArgReader reader(args, "generate", std::move(names.flags), std::move(names.values));
    std::map<std::string, std::string> seen;
    RecipeDraft draft(SettingNames::Options);
    std::string name, value;
    // These five stay empty unless their option is given, so the code below can tell a given value
    // from a missing one and fall back to the recipe's search or, for the scale, to a computed
    // default.
    std::optional<int> solver;
    std::optional<int> heuristic;
    std::optional<int> cost;
    std::optional<float> weight;
    std::optional<double> scale;
    while (reader.next(name, value)) {
        if (seen.count(name)) throw CliError(name + " is given twice");
        seen[name] = value;
        if (const RecipeSetting* setting = settingByOption(name)) {
            asCliError([&] {
                readSetting(draft, *setting, setting->flag ? "1" : value);
                return true;
            });
        } else if (name == "-o" || name == "--output") {
            o.output = value;
        } else if (name == "--recipe") {
            // Only the length is checked here. The text itself is read from seen after the loop,
            // once it is certain that no other maze option was given.
            if (value.size() > kMaxRecipeTextLength)
                throw CliError("--recipe takes at most " + std::to_string(kMaxRecipeTextLength) + " characters, not " +
                               std::to_string(value.size()));
        } else if (name == "--solve") {
            solver = asCliError([&] { return readChoice(name, value, solverChoices()); });
        } else if (name == "--heuristic") {
            heuristic = asCliError([&] { return readChoice(name, value, heuristicChoices()); });
        } else if (name == "--cost") {
            cost = asCliError([&] { return readChoice(name, value, costChoices()); });
        } else if (name == "--heuristic-weight") {
            weight = asCliError([&] { return readWeight(name, value); });
        } else if (name == "--colors") {
            o.colors = parsePalette(value);
        } else if (name == "--scale") {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            // strtod stops at the first character it cannot use, so "4px" leaves end before the
            // end of the value and is refused. The finite test catches "nan", "inf" and
            // overflowing numbers such as 1e999.
            if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) || v <= 0.0)
                throw CliError("--scale takes a number of pixels per grid unit above 0, not " + quoted(value));
            scale = v;
        } else if (name == "--mask") {
            if (value.empty()) throw CliError("--mask takes the name of a PNG picture");
            o.maskPath = value;
        } else if (name == "--solution-page") {
            o.solutionPage = true;
        } else if (name == "--explored") {
            o.explored = true;
        } else if (name == "--stats") {
            o.stats = true;
        } else {
            throw CliError("unknown option " + name + " for generate");
        }
    }
    if (o.output.empty()) throw CliError("generate needs an output: -o FILE.png|FILE.svg|FILE.pdf, or -o - for text");
    // The checks on PNG, PDF and text options below depend on this format, so it is settled first.
    o.format = formatOf(o.output);

    MazeRecipe& m = o.maze;
    if (seen.count("--recipe")) {
        for (const RecipeSetting& setting : recipeSettings())
            if (setting.option && seen.count(setting.option))
                throw CliError("--recipe and " + std::string(setting.option) +
                               " exclude each other: the recipe names the whole maze");
        m = asCliError([&] { return readRecipeText(seen["--recipe"]); });
        // A file's maze is not in its recipe; generating would make another.
        if (!m.map.empty())
            throw CliError("the recipe's maze is the file " + quoted(m.map) +
                           ", which generate cannot make: maze-cli solve --map FILE.map or -i FILE opens it");
    } else {
        m = asCliError([&] { return finishRecipe(draft); });
    }
    if (m.dynamic) {
        // At side 1000, 500 generations make exactly 500,000,000 steps and pass; 501 are refused.
        // The product is taken in long long because it can exceed an int.
        const long long nodes = static_cast<long long>(m.side()) * m.side();
        const long long steps = nodes * m.generations;
        if (steps > kMaxAutomatonCellSteps)
            throw CliError("--generations " + std::to_string(m.generations) + " on " + std::to_string(m.side()) +
                           " x " + std::to_string(m.side()) + " nodes are " + std::to_string(steps) +
                           " cell steps; maze-cli takes at most " + std::to_string(kMaxAutomatonCellSteps) +
                           " (at this side " + std::to_string(kMaxAutomatonCellSteps / nodes) + " generations)");
    }
    // A picture cuts the grid as a shape does.
    if (!o.maskPath.empty() && !m.dynamic) {
        // A generator the catalogue does not find is let through here. The message blames
        // --generator or the recipe, whichever supplied the maze.
        const CatalogueEntry* g = generatorChoices().find(m.generator);
        if (g && !appliesToCutGrid(*g))
            throw CliError(std::string(seen.count("--recipe") ? "the recipe's generator " : "--generator ") + g->word +
                           " walks the whole grid; it does not apply with --mask");
    }
    // Looks at the solver from --solve alone: a solver named only by the recipe does not make
    // --heuristic acceptable.
    requireTogether(seen, "--heuristic", solver && takesHeuristic(*solver),
                    "applies to --solve " + heuristicSolverWords() + " only");
    requireTogether(seen, "--scale", o.format == OutputFormat::Png, "applies to PNG output only");
    requireTogether(seen, "--solution-page", o.format == OutputFormat::Pdf, "applies to PDF output only");
    requireTogether(seen, "--colors", o.format != OutputFormat::Text, "does not apply to text output");
    requireTogether(seen, "--solve", o.format != OutputFormat::Text,
                    "does not apply to text output (use maze-cli solve on the text)");

    requireTogether(seen, "--explored", solver.has_value(), "needs --solve (it draws what that search expanded)");
    // The search: the options, else the recipe's (the window's defaults
    // when it names none).
    const SearchRecipe& named = m.search;
    // Each field falls back on its own, so --solve with a recipe that names a heuristic keeps that
    // heuristic. It is built even when nothing will be solved, because text output needs the cost.
    const SolverChoice search{solver.value_or(named.solver), heuristic.value_or(named.heuristic),
                              cost.value_or(named.cost), static_cast<double>(weight.value_or(named.heuristicWeight))};
    // A search named only by the recipe draws no solution by itself; it takes --solve or
    // --solution-page to fill o.solve.
    if (solver) o.solve = search;
    // A solution page needs a solution: the recipe's search when none is named.
    if (o.solutionPage && !o.solve) o.solve = search;
    // Has to follow the lines that fill o.solve, since --solution-page alone can supply the
    // solution that --cost applies to.
    requireTogether(seen, "--cost", o.solve.has_value() || o.format == OutputFormat::Text,
                    "applies to a solution (--solve, --solution-page) or to text output (-o -)");
    // Tests the merged solver, so --solution-page with a recipe whose search is A* also allows a
    // weight.
    requireTogether(seen, "--heuristic-weight", o.solve && o.solve->solver == AStar, "applies to --solve astar only");
    o.cost = search.cost;
    // An explicit --cost for Steps counts as given, while a recipe with Steps looks the same as
    // one that names no cost.
    o.costGiven = cost.has_value() || named.cost != Steps;
    if (o.format == OutputFormat::Png) {
        o.scale = scale.value_or(defaultPngScale(m));
        // Height over gridSize is the side in grid units: height 1000 with gridSize 10 at scale 8
        // gives 800 pixels. The upper limit is tested in double before pngSide is called, because
        // a huge scale would not fit the int it returns.
        const double sidePx = static_cast<double>(m.height) * o.scale / static_cast<double>(m.gridSize);
        if (sidePx > kMaxPngSide)
            throw CliError("--scale " + seen["--scale"] + " makes a picture of " + std::to_string(std::lround(sidePx)) +
                           " pixels on a side; the largest is " + std::to_string(kMaxPngSide));
        // Fewer pixels than nodes on a side would draw nodes on top of each other.
        if (pngSide(m, o.scale) < m.side())
            throw CliError("--scale " + seen["--scale"] + " makes a picture of " + std::to_string(pngSide(m, o.scale)) +
                           " pixels on a side, fewer than the maze's " + std::to_string(m.side()) + " nodes per side");
    }
    return o;
}

}  // namespace mazecli
