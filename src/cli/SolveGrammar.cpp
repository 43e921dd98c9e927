// maze-cli solve: the maze to read, the search, its end nodes, and --stats.
#include "cli/ArgReader.h"
#include "cli/Grammars.h"

namespace mazecli {

OptionNames solveOptionNames() {
    return {{"--stats"}, {"-i", "--input", "--solver", "--heuristic", "--cost", "--heuristic-weight", "--from", "--to"}};
}

SolveOptions parseSolve(const std::vector<std::string>& args) {
    SolveOptions o;
    std::map<std::string, std::string> seen;
    OptionNames names = solveOptionNames();
    ArgReader reader(args, "solve", std::move(names.flags), std::move(names.values));
    std::string name, value;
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
        else
            throw CliError("unknown option " + name + " for solve");
    }
    if (o.input.empty()) throw CliError("solve needs a maze: -i FILE.txt, or -i - for standard input");
    requireTogether(seen, "--heuristic", o.solver.solver == 2, "applies to --solver astar only");
    requireTogether(seen, "--solver", !o.stats, "does not apply with --stats (it runs all five searches)");
    requireTogether(seen, "--heuristic", !o.stats, "does not apply with --stats (it runs all five searches)");
    // With --stats the weight adds a row of weighted A* to the table.
    requireTogether(seen, "--heuristic-weight", o.stats || o.solver.solver == AStar,
                    "applies to --solver astar (or to --stats) only");
    o.costColumns = seen.count("--cost") > 0 || seen.count("--heuristic-weight") > 0;
    o.solver.heuristic = heuristic.value_or(1);
    return o;
}

}  // namespace mazecli
