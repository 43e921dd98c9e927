/*
 * Turns the argument list into a Command that runCli switches on, and builds the help text. The
 * first argument picks the command; for generate, compare and solve the whole list then goes to
 * that command's own parser, which fills the matching options member. Bad input leaves as a
 * CliError, which runCli prints before returning kExitBadInput. The help text is assembled on
 * first use from the choice lists, limits and recipe defaults that the program itself uses,
 * followed by a long fixed part, and is kept for the rest of the run.
 */
#include "cli/CliOptions.h"

#include "cli/ArgReader.h"
#include "cli/Grammars.h"

namespace mazecli {

// Passing the text to InputError lets runCli's one InputError handler catch this too. That handler
// adds "maze-cli: " in front and a newline after, so a message should carry neither.
CliError::CliError(const std::string& what) : InputError(what) {}

// Decides on args[0] alone, compared whole and case-sensitively: "Solve" is an unknown command,
// and "--version" counts only in first place. Words after help or --version are ignored.
// Exceptions from the three parsers pass straight through to the caller.
Command parseCommandLine(const std::vector<std::string>& args) {
    Command c;
    // Must come before args[0] is read, since indexing an empty vector is undefined.
    if (args.empty()) throw CliError("no command given: use generate, solve or compare (see maze-cli --help)");
    const std::string& first = args[0];
    if (first == "-h" || first == "--help" || first == "help") {
        c.kind = Command::Kind::Help;
    } else if (first == "--version") {
        c.kind = Command::Kind::Version;
    } else if (first == "generate") {
        // A help word anywhere after the command wins over parsing, so "generate --sied 3 --help"
        // shows the help rather than an error about the option. The match ignores context: in
        // "generate -o --help" the word is not taken as a file name. The early return leaves c as
        // it was constructed, so this relies on the kind a fresh Command starts with; the same
        // holds for compare and solve below.
        for (std::size_t i = 1; i < args.size(); ++i)
            if (args[i] == "-h" || args[i] == "--help") return c;
        c.kind = Command::Kind::Generate;
        // The parser receives the full list, with the command word still at index 0, so its
        // options begin at index 1.
        c.generate = parseGenerate(args);
    } else if (first == "compare") {
        for (std::size_t i = 1; i < args.size(); ++i)
            if (args[i] == "-h" || args[i] == "--help") return c;
        c.kind = Command::Kind::Compare;
        c.compare = parseCompare(args);
    } else if (first == "solve") {
        for (std::size_t i = 1; i < args.size(); ++i)
            if (args[i] == "-h" || args[i] == "--help") return c;
        c.kind = Command::Kind::Solve;
        c.solve = parseSolve(args);
    } else {
        throw CliError("unknown command " + quoted(first) + ": use generate, solve or compare (see maze-cli --help)");
    }
    // Only the options member that belongs to the kind has been filled; the others keep their
    // initial values, so a caller must look at kind before reading one.
    return c;
}

namespace {

// One option of the usage text: its words, then its explanation from the
// 44th column (or three spaces further when the words are longer).
std::string optionLine(const std::string& words, const std::string& what) {
    const std::string left = "  " + words;
    // Pads to 43 characters: "--seed N" with its indent is 10 long and gets 33 spaces. From 41
    // characters on the gap stays at 3, which also keeps the unsigned subtraction from wrapping
    // round for long words. Empty words give a continuation line, 2 + 41 spaces and then the text.
    return left + std::string(left.size() < 41 ? 43 - left.size() : 3, ' ') + what + "\n";
}

// The alternatives come from the same list that names the choices, so a new entry shows up in the
// help by itself. When byDefault is not in the list, find gives null and the line simply ends
// without a default in parentheses.
std::string choiceLine(const char* option, const ChoiceList& list, const std::string& what, int32_t byDefault) {
    const CatalogueEntry* e = list.find(byDefault);
    return optionLine(std::string(option) + " " + list.wordsAsAlternatives(),
                      what + (e ? std::string(" (") + e->word + ")" : std::string()));
}

std::string makeUsage() {
    // A recipe left at its defaults supplies the values shown in parentheses, so changing a
    // default there changes the help as well.
    const MazeRecipe window;
    std::string u = "Usage:\n  maze-cli generate [options] -o FILE.png|FILE.svg|FILE.pdf|-\n";
    u += "  maze-cli solve -i|--input FILE.txt|- [--solver " + solverChoices().wordsAsAlternatives() +
         "] [--heuristic H] [--cost C] [--heuristic-weight W] [--from X,Y --to X,Y]\n";
    u += "  maze-cli solve -i FILE.txt|- --stats [--cost C] [--heuristic-weight W] [--from X,Y --to X,Y]\n";
    u += "  maze-cli solve -i FILE.png|--map FILE.map [--scen FILE.scen] [--grid-size G] [-o OUT.png [--scale S]]\n";
    u += "  maze-cli compare [maze options] [--seeds N]\n";
    u += "  maze-cli --help | --version\n\ngenerate (defaults are the window's):\n";
    u += choiceLine("--layout", layoutChoices(), "grid layout", window.layout);
    u += optionLine("--jitter", "jitter the node positions (Non-Grid)");
    u += choiceLine("--shape", shapeChoices(), "outline the grid is cut to", window.shape);
    u += optionLine("--side N", "nodes per side, 1.." + std::to_string(kMaxSide));
    u += optionLine("--grid-size G --height H", "as in the window: side = H / G - 1 (" +
                                                    std::to_string(kDefaultGridSize) + ", " +
                                                    std::to_string(kDefaultWindowHeight) + ")");
    u += choiceLine("--generator", generatorChoices(), "static maze generator", window.generator);
    // The ranges and defaults in this text, as in the lines for --newest and --braid, are typed in
    // and not read from `window`; a change to them needs an edit here.
    u += optionLine("--horizontal-bias F  --cycle-bias F", "Kruskal biases, 0..1 (0.5, 0)");
    u += optionLine("--vertical-bias F", "or the window's Vertical Bias, 1 - horizontal");
    u += optionLine("--newest F", "growing tree: share of newest cells, 0..1 (0.5)");
    u += optionLine("--braid F", "share of dead ends joined afterwards, 0..1 (0)");
    u += optionLine("--dynamic RULESTRING", "cellular automaton maze, e.g. " + window.rulestring);
    u += choiceLine("--neighborhood", neighborhoodChoices(), "counted neighbours", window.neighborhood);
    u += optionLine("--square N", "side of the random start square (-1: all)");
    u += optionLine("--generations K", "draw generation K (0: the first), 0.." + std::to_string(kMaxGenerations) + ";");
    u += optionLine("", "K x nodes at most " + std::to_string(kMaxAutomatonCellSteps));
    u += optionLine("--seed N", "0..4294967295 (default: from the clock)");
    u += optionLine("--start N  --end N", "start and end nodes (the first and the last)");
    u += optionLine("--recipe TEXT", "the whole maze as one text, as the window's");
    u += optionLine("", "\"copy recipe\" gives it, instead of the options");
    u += optionLine("", "above: layout=hexagonal&grid-size=30&seed=42");
    u += optionLine("--solve " + solverChoices().wordsAsAlternatives(), "draw the solution");
    u += choiceLine("--heuristic", heuristicChoices(), "heuristic of " + heuristicSolverWords(),
                    SolverChoice{}.heuristic);
    // Steps is named directly as the default shown, unlike the heuristic above, which is taken
    // from a fresh SolverChoice.
    u += choiceLine("--cost", costChoices(), "what a step costs", Steps);
    u += optionLine("--heuristic-weight W", "A*'s heuristic times W, 1..5 (1)");
    // This part is fixed text, so its limits and defaults (1200 MB, 16777216 cells, 20 seeds) do
    // not follow the code's constants. Its option lines are aligned by hand to the column
    // optionLine uses. The text may hold quotes and line breaks as they are, but a closing
    // parenthesis directly followed by a double quote would end the literal early.
    return u + R"(  --colors C1,...,C7                       RRGGBB: background, paths, start/end,
                                           player, player path, solution,
                                           solution from player (empty: default)
  --scale S                                PNG pixels per grid unit (a PNG that
                                           needs more than 1200 MB is refused)
  --mask FILE.png                          leave out the nodes under dark pixels
                                           of the picture (scaled to the maze area)
  --solution-page                          PDF: puzzle on page 1, solution on page 2
  --explored                               with --solve: shade the nodes the search
                                           expanded, under the solution
  --stats                                  print the maze's figures and its recipe
                                           on standard error: nodes corridors
                                           dead_ends junctions (3+ corridors) loops
                                           (corridors - nodes + components)
                                           components, left_out (nodes the shape or
                                           --mask took out; only when some were),
                                           recipe
  -o, --output FILE                        .png, .svg, .pdf, or - for text; an
                                           existing file (or symbolic link) is
                                           replaced, a link's target is untouched

solve --stats prints, instead of a path, one tab-separated row per search
(bfs, dijkstra, astar with each heuristic): path length in steps and in
pixels (- when not solvable), nodes expanded, the largest open list, and the
search time in microseconds. A* counts 1 per step but its heuristics measure
pixels (cosine: an angle), so they can overestimate; on mazes with loops it
may then return a longer path than bfs and dijkstra. That is what it shows,
not a fault. With --cost (or --heuristic-weight) two columns follow: the
path's cost and "*" on the cheapest rows. --cost terrain reads the node
weights the text form carries (generate --cost terrain -o - writes them).

solve --map FILE.map reads a grid map of the Moving AI benchmarks (. G S
passable, @ O T W not; eight moves, a diagonal only past two passable
cells), -i FILE.png a picture (pixels of luminance 128 or more open, the
rest walls; four moves). Cell (x, y) is the node at ((x + 1) G, (y + 1) G),
G = --grid-size (50), for --from, --to and the printed path. A map is solved
from its first passable cell to its last, a picture from the leftmost open
pixel of its top row to that of its bottom row (a row without one: the
first or last open pixel). -o OUT.png writes the map or picture, --scale S
(1) pixels a cell, with the path in the solution colour. At most 16777216
cells. --scen FILE.scen solves the scenarios ("version 1") of the map and
prints one tab-separated row each after the header
  bucket start_x start_y goal_x goal_y optimal found excess_percent expanded
  microseconds
and a last line "# scenarios= optimal= mean_excess_percent=
worst_excess_percent= microseconds=" (optimal: found within 1e-4). optimal
is the file's octile length, a diagonal counting the square root of 2;
found is the path's length in cells: its pixels / G under --cost length
(the octile length, so dijkstra finds every optimum), its moves otherwise (a
diagonal counting 1). excess_percent is (found - optimal) / optimal * 100.

compare [maze options] [--seeds N] prints one tab-separated row per
generator that takes the layout (--seeds 1..1000, times the nodes at most
10000000), after a header line:
  generator dead_ends junctions solution solution_share straight milliseconds
each the mean over N seeds (20) from --seed on: dead ends and junctions (3+
corridors) in per cent of the nodes, the solution from the first node to the
last in steps and its nodes in per cent of all, the nodes with two corridors
that go straight on in per cent of those, and the time to make one maze. The
maze options are generate's, less --generator and --dynamic. On a terminal
a progress line counts the mazes; Ctrl-C prints the rows finished so far.

Exit status: 0 done (solve: solvable), 1 solve: not solvable, 2 bad input.
)";
}

}  // namespace

// The pointer belongs to the static string: callers must not free it, and it stays valid until
// static objects are destroyed at exit.
const char* usageText() {
    // Built on the first call and reused afterwards, so runs that never ask for help do not pay
    // for it. The language makes this initialisation happen once even when threads call together.
    static const std::string text = makeUsage();
    return text.c_str();
}

}  // namespace mazecli
