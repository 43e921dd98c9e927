// maze-cli solve: the maze to read, the search, its end nodes, and --stats.
#include "cli/ArgReader.h"
#include "cli/Grammars.h"

namespace mazecli {

namespace {

// Stores one option that concerns the map, its scenarios or the picture. parseSolve passes only
// the six names it lists for this call, so the last branch can take whatever is left as -o or
// --output.
void readCellOption(const std::string& name, const std::string& value, SolveOptions& o) {
    if (name == "--map") {
        o.map = value;
    } else if (name == "--scen") {
        o.scen = value;
    } else if (name == "--grid-size") {
        o.gridSize =
            static_cast<int>(asCliError([&] { return readWholeNumber(name, value, kMinGridSize, kMaxGridSize); }));
        // Kept apart from the number, so that a size typed by the user can be told from a default
        // of the same value.
        o.gridSizeGiven = true;
    } else if (name == "--scale") {
        o.scale = static_cast<int>(asCliError([&] { return readWholeNumber(name, value, 1, 64); }));
    } else {
        // parseSolve's check for repeats compares the names as typed, so "-o a.png --output b.png"
        // gets past it. Both spellings fill o.output, which shows the second one here.
        if (!o.output.empty()) throw CliError("-o and --output name one file: give it once");
        if (formatOf(value) != OutputFormat::Png)
            throw CliError(name + " " + quoted(value) + ": solve writes a PNG picture (a name ending in .png)");
        o.output = value;
    }
}

// What goes with a map, its scenarios and a picture's output.
void checkCellOptions(const std::map<std::string, std::string>& seen, const SolveOptions& o) {
    // These rules look at the finished options, so parseSolve calls this only after its loop;
    // --scen may stand before or after --map.
    const bool scen = !o.scen.empty();
    requireTogether(seen, "--scen", !o.map.empty(), "needs --map FILE.map, the map of its scenarios");
    // `seen` is keyed by the spelling the user typed, so both names of the output have to be
    // looked up. The same holds for the checks below that name -o and --output separately.
    const bool output = seen.count("-o") > 0 || seen.count("--output") > 0;
    for (const char* option : {"--stats", "--from", "--to", "-o", "--output"})
        requireTogether(seen, option, !scen, "does not apply with --scen (each scenario names its own ends)");
    requireTogether(seen, "-o", !o.stats, "does not apply with --stats");
    requireTogether(seen, "--output", !o.stats, "does not apply with --stats");
    requireTogether(seen, "--scale", output, "needs -o FILE.png");
}

}  // namespace

OptionNames solveOptionNames() {
    // The first list holds the options that stand alone, the second those that take a value. A
    // name added here also needs a branch in parseSolve, or its loop ends in the "unknown option"
    // error.
    return {{"--stats"},
            {"-i", "--input", "--solver", "--heuristic", "--cost", "--heuristic-weight", "--from", "--to", "--map",
             "--scen", "--grid-size", "-o", "--output", "--scale"}};
}

// Reads the arguments in one pass that stores values and rejects repeats, then checks which
// options go together. The order on the command line therefore doesn't matter.
SolveOptions parseSolve(const std::vector<std::string>& args) {
    SolveOptions o;
    std::map<std::string, std::string> seen;
    OptionNames names = solveOptionNames();
    ArgReader reader(args, "solve", std::move(names.flags), std::move(names.values));
    std::string name, value;
    // Stays empty until --heuristic is read; the default is filled in at the end.
    std::optional<int> heuristic;
    while (reader.next(name, value)) {
        if (seen.count(name)) throw CliError(name + " is given twice");
        seen[name] = value;
        if (name == "-i" || name == "--input")
            o.input = value;
        else if (name == "--solver")
            o.solver.solver = asCliError([&] { return readChoice(name, value, solverChoices()); });
        else if (name == "--heuristic")
            heuristic = asCliError([&] { return readChoice(name, value, heuristicChoices()); });
        else if (name == "--cost")
            o.solver.cost = asCliError([&] { return readChoice(name, value, costChoices()); });
        else if (name == "--heuristic-weight")
            o.solver.weight = asCliError([&] { return readWeight(name, value); });
        else if (name == "--from")
            o.from = parsePoint(name, value);
        else if (name == "--to")
            o.to = parsePoint(name, value);
        else if (name == "--stats")
            o.stats = true;
        else if (name == "--map" || name == "--scen" || name == "--grid-size" || name == "-o" || name == "--output" ||
                 name == "--scale")
            readCellOption(name, value, o);
        else
            throw CliError("unknown option " + name + " for solve");
    }
    if (!o.map.empty() && !o.input.empty()) throw CliError("-i and --map are two mazes: give one");
    if (o.input.empty() && o.map.empty())
        throw CliError("solve needs a maze: -i FILE.txt, -i FILE.png, --map FILE.map, or -i - for standard input");
    checkCellOptions(seen, o);
    // Tested after the loop because --solver may follow --heuristic.
    requireTogether(seen, "--heuristic", takesHeuristic(o.solver.solver),
                    "applies to --solver " + heuristicSolverWords() + " only");
    // `seen` is asked rather than o.solver, which has a value even when the user named no solver.
    requireTogether(seen, "--solver", !o.stats, "does not apply with --stats (it runs all five searches)");
    requireTogether(seen, "--heuristic", !o.stats, "does not apply with --stats (it runs all five searches)");
    // With --stats the weight adds a row of weighted A* to the table.
    requireTogether(seen, "--heuristic-weight", o.stats || o.solver.solver == AStar,
                    "applies to --solver astar (or to --stats) only");
    // Depends on the options being typed, not on their values: --cost counts even when it repeats
    // the default.
    o.costColumns = seen.count("--cost") > 0 || seen.count("--heuristic-weight") > 0;
    o.solver.heuristic = heuristic.value_or(Euclidean);
    return o;
}

}  // namespace mazecli
