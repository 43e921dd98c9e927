#include "cli/CliOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "automaton/Rulestring.h"

CliError::CliError(const std::string& what) : InputError(what) {}

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The core's readers, their messages as maze-cli's.
template <class Read>
auto asCliError(Read read) {
    try {
        return read();
    } catch (const InputError& e) {
        throw CliError(e.what());
    }
}

long long parseWhole(const std::string& name, const std::string& text, long long lo, long long hi) {
    return asCliError([&] { return readWholeNumber(name, text, lo, hi); });
}

float parseUnitFloat(const std::string& name, const std::string& text) {
    return asCliError([&] { return readUnitNumber(name, text); });
}

int parseChoice(const std::string& name, const std::string& text, const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (text == words[i]) return static_cast<int>(i);
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    throw CliError(name + " takes " + list + ", not " + quoted(text));
}

Point parsePoint(const std::string& name, const std::string& text) {
    const std::size_t comma = text.find(',');
    const std::string what = name + " takes a node position X,Y, not " + quoted(text);
    if (comma == std::string::npos) throw CliError(what);
    Point p;
    const char* first = text.data();
    const char* mid = first + comma;
    const char* last = first + text.size();
    const auto rx = std::from_chars(first, mid, p.x);
    const auto ry = std::from_chars(mid + 1, last, p.y);
    if (comma == 0 || rx.ec != std::errc() || rx.ptr != mid || ry.ec != std::errc() || ry.ptr != last)
        throw CliError(what);
    return p;
}

Rgb parseHexColor(const std::string& text) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.size() != 6 || ec != std::errc() || end != hex.data() + hex.size())
        throw CliError("--colors takes colours as six hex digits RRGGBB, not " + quoted(text));
    return rgbBytes(static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                    static_cast<int>(value & 0xFF));
}

// Up to seven comma-separated colours in the window's order; an empty entry
// keeps that colour's default.
Palette parsePalette(const std::string& text) {
    Palette p;
    Rgb* slots[] = {&p.background, &p.paths,    &p.startEnd,          &p.player,
                    &p.playerPath, &p.solution, &p.solutionFromPlayer};
    std::size_t start = 0;
    for (std::size_t slot = 0;; ++slot) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (slot >= 7) throw CliError("--colors takes at most seven colours, not " + quoted(text));
        if (!item.empty()) *slots[slot] = parseHexColor(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return p;
}

OutputFormat formatOf(const std::string& path) {
    if (path == "-") return OutputFormat::Text;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".png") return OutputFormat::Png;
    if (ext == ".svg") return OutputFormat::Svg;
    if (ext == ".pdf") return OutputFormat::Pdf;
    throw CliError("cannot tell the format of " + quoted(path) + ": the name must end in .png, .svg or .pdf (or be - for text)");
}

// Splits "--name=value" and "--name value" alike; options without a value
// are listed in `flags`.
class ArgReader {
public:
    ArgReader(const std::vector<std::string>& args, std::string commandName, std::set<std::string> flagNames,
              std::set<std::string> valueNames)
        : items(args), pos(1), command(std::move(commandName)), flags(std::move(flagNames)),
          values(std::move(valueNames)) {}

    // Next option and its value (empty for a flag); false at the end.
    bool next(std::string& name, std::string& value) {
        if (pos >= items.size()) return false;
        std::string arg = items[pos++];
        if (arg.size() < 2 || arg[0] != '-' || arg == "--")
            throw CliError("unexpected argument " + quoted(arg) + " (options start with -)");
        std::optional<std::string> inlineValue;
        const std::size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        name = arg;
        if (!flags.count(name) && !values.count(name))
            throw CliError("unknown option " + name + " for " + command + " (see maze-cli --help)");
        if (flags.count(name)) {
            if (inlineValue) throw CliError(name + " takes no value");
            value.clear();
            return true;
        }
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (pos >= items.size()) throw CliError(name + " needs a value");
            value = items[pos++];
        }
        return true;
    }

private:
    const std::vector<std::string>& items;
    std::size_t pos;
    std::string command;
    std::set<std::string> flags;
    std::set<std::string> values;
};

const std::vector<std::string> kLayouts = {"orthogonal", "hexagonal", "diagonal"};
const std::vector<std::string> kGenerators = {"dfs", "kruskal"};
const std::vector<std::string> kNeighborhoods = {"same", "orthogonal", "hexagonal", "diagonal"};
const std::vector<std::string> kSolvers = {"bfs", "dijkstra", "astar"};
const std::vector<std::string> kHeuristics = {"manhattan", "euclidean", "cosine"};

void requireTogether(const std::map<std::string, std::string>& seen, const std::string& option,
                     bool allowed, const std::string& needs) {
    if (seen.count(option) && !allowed) throw CliError(option + " " + needs);
}

GenerateOptions parseGenerate(const std::vector<std::string>& args) {
    GenerateOptions o;
    MazeSettings& m = o.maze;
    std::map<std::string, std::string> seen;
    ArgReader reader(args, "generate", {"--jitter", "--solution-page", "--explored", "--stats"},
                     {"-o", "--output", "--layout", "--side", "--grid-size", "--height", "--generator",
                      "--horizontal-bias", "--cycle-bias", "--dynamic", "--neighborhood", "--square", "--generations",
                      "--seed", "--solve", "--heuristic", "--colors", "--scale", "--mask"});
    std::string name, value;
    std::optional<int> side;
    std::optional<int> solver;
    std::optional<int> heuristic;
    std::optional<double> scale;
    while (reader.next(name, value)) {
        if (seen.count(name)) throw CliError(name + " is given twice");
        seen[name] = value;
        if (name == "-o" || name == "--output") o.output = value;
        else if (name == "--layout") m.layout = parseChoice(name, value, kLayouts);
        else if (name == "--jitter") m.jitter = true;
        else if (name == "--side") side = static_cast<int>(parseWhole(name, value, 1, 1000));
        else if (name == "--grid-size") m.gridSize = static_cast<int>(parseWhole(name, value, 10, 100));
        else if (name == "--height") m.height = static_cast<int>(parseWhole(name, value, 1, 1000000));
        else if (name == "--generator") m.generator = parseChoice(name, value, kGenerators);
        else if (name == "--horizontal-bias") m.horizontalBias = parseUnitFloat(name, value);
        else if (name == "--cycle-bias") m.cycleBias = parseUnitFloat(name, value);
        else if (name == "--dynamic") {
            if (!isValidRulestring(value))
                throw CliError("--dynamic takes a rulestring such as B3/S1234 (B digits / S digits), not " +
                               quoted(value));
            m.dynamic = true;
            m.rulestring = value;
        } else if (name == "--neighborhood") m.neighborhood = parseChoice(name, value, kNeighborhoods);
        else if (name == "--square") m.initialSquareSize = static_cast<int>(parseWhole(name, value, -1, 1000));
        else if (name == "--generations") m.generations = static_cast<int>(parseWhole(name, value, 0, kMaxGenerations));
        else if (name == "--seed") m.seed = static_cast<uint32_t>(parseWhole(name, value, 0, 4294967295LL));
        else if (name == "--solve") solver = parseChoice(name, value, kSolvers);
        else if (name == "--heuristic") heuristic = parseChoice(name, value, kHeuristics);
        else if (name == "--colors") o.colors = parsePalette(value);
        else if (name == "--scale") {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) || v <= 0.0)
                throw CliError("--scale takes a number of pixels per grid unit above 0, not " + quoted(value));
            scale = v;
        } else if (name == "--solution-page")
            o.solutionPage = true;
        else if (name == "--explored")
            o.explored = true;
        else if (name == "--stats")
            o.stats = true;
        else if (name == "--mask") {
            if (value.empty()) throw CliError("--mask takes the name of a PNG picture");
            m.maskPath = value;
        } else
            throw CliError("unknown option " + name + " for generate");
    }
    if (o.output.empty()) throw CliError("generate needs an output: -o FILE.png|FILE.svg|FILE.pdf, or -o - for text");
    o.format = formatOf(o.output);

    if (side) {
        if (seen.count("--height")) throw CliError("--side and --height exclude each other: give one of them");
        m.height = (*side + 1) * m.gridSize;
    } else if (m.side() < 1 || m.side() > 1000) {
        throw CliError("--height " + std::to_string(m.height) + " with --grid-size " + std::to_string(m.gridSize) +
                       " gives " + std::to_string(m.side()) + " nodes per side; it must be 1 to 1000");
    }
    // Options that would change nothing are most likely a mistake.
    requireTogether(seen, "--neighborhood", m.dynamic, "applies to a dynamic maze only (--dynamic)");
    requireTogether(seen, "--square", m.dynamic, "applies to a dynamic maze only (--dynamic)");
    requireTogether(seen, "--generations", m.dynamic, "applies to a dynamic maze only (--dynamic)");
    requireTogether(seen, "--generator", !m.dynamic, "does not apply to a dynamic maze");
    requireTogether(seen, "--horizontal-bias", !m.dynamic && m.generator == 1, "applies to --generator kruskal only");
    requireTogether(seen, "--cycle-bias", !m.dynamic && m.generator == 1, "applies to --generator kruskal only");
    if (m.initialSquareSize > m.side())
        throw CliError("--square takes -1 to the nodes per side (" + std::to_string(m.side()) + "), not " +
                       std::to_string(m.initialSquareSize));
    requireTogether(seen, "--heuristic", solver && *solver == 2, "applies to --solve astar only");
    requireTogether(seen, "--scale", o.format == OutputFormat::Png, "applies to PNG output only");
    requireTogether(seen, "--solution-page", o.format == OutputFormat::Pdf, "applies to PDF output only");
    requireTogether(seen, "--colors", o.format != OutputFormat::Text, "does not apply to text output");
    requireTogether(seen, "--solve", o.format != OutputFormat::Text,
                    "does not apply to text output (use maze-cli solve on the text)");

    requireTogether(seen, "--explored", solver.has_value(), "needs --solve (it draws what that search expanded)");
    if (solver) o.solve = SolverChoice{*solver, heuristic.value_or(1)};
    // A solution page needs a solution: the window's solver when none is named.
    if (o.solutionPage && !o.solve) o.solve = SolverChoice{};
    if (o.format == OutputFormat::Png) {
        o.scale = scale.value_or(defaultPngScale(m));
        const double sidePx = static_cast<double>(m.height) * o.scale / static_cast<double>(m.gridSize);
        if (sidePx > kMaxPngSide)
            throw CliError("--scale " + seen["--scale"] + " makes a picture of " + std::to_string(std::lround(sidePx)) +
                           " pixels on a side; the largest is " + std::to_string(kMaxPngSide));
        // Fewer pixels than nodes on a side would draw nodes on top of each other.
        if (pngSide(m, o.scale) < m.side())
            throw CliError("--scale " + seen["--scale"] + " makes a picture of " + std::to_string(pngSide(m, o.scale)) +
                           " pixels on a side, fewer than the maze's " + std::to_string(m.side()) +
                           " nodes per side");
    }
    return o;
}

SolveOptions parseSolve(const std::vector<std::string>& args) {
    SolveOptions o;
    std::map<std::string, std::string> seen;
    ArgReader reader(args, "solve", {"--stats"}, {"-i", "--input", "--solver", "--heuristic", "--from", "--to"});
    std::string name, value;
    std::optional<int> heuristic;
    while (reader.next(name, value)) {
        if (seen.count(name)) throw CliError(name + " is given twice");
        seen[name] = value;
        if (name == "-i" || name == "--input") o.input = value;
        else if (name == "--solver") o.solver.solver = parseChoice(name, value, kSolvers);
        else if (name == "--heuristic") heuristic = parseChoice(name, value, kHeuristics);
        else if (name == "--from") o.from = parsePoint(name, value);
        else if (name == "--to") o.to = parsePoint(name, value);
        else if (name == "--stats") o.stats = true;
        else throw CliError("unknown option " + name + " for solve");
    }
    if (o.input.empty()) throw CliError("solve needs a maze: -i FILE.txt, or -i - for standard input");
    requireTogether(seen, "--heuristic", o.solver.solver == 2, "applies to --solver astar only");
    requireTogether(seen, "--solver", !o.stats, "does not apply with --stats (it runs all five searches)");
    requireTogether(seen, "--heuristic", !o.stats, "does not apply with --stats (it runs all five searches)");
    o.solver.heuristic = heuristic.value_or(1);
    return o;
}

}  // namespace

double defaultPngScale(const MazeSettings& maze) {
    if (maze.height <= kDefaultPngSideLimit) return maze.gridSize;
    const double fits = std::floor(static_cast<double>(kDefaultPngSideLimit) * maze.gridSize / maze.height);
    return fits < 1.0 ? 1.0 : fits;
}

int pngSide(const MazeSettings& maze, double scale) {
    const double px = static_cast<double>(maze.height) * scale / static_cast<double>(maze.gridSize);
    const int side = static_cast<int>(std::ceil(px - 1e-9));
    return side < 1 ? 1 : side;
}

Command parseCommandLine(const std::vector<std::string>& args) {
    Command c;
    if (args.empty()) throw CliError("no command given: use generate or solve (see maze-cli --help)");
    const std::string& first = args[0];
    if (first == "-h" || first == "--help" || first == "help") {
        c.kind = Command::Kind::Help;
    } else if (first == "--version") {
        c.kind = Command::Kind::Version;
    } else if (first == "generate") {
        for (std::size_t i = 1; i < args.size(); ++i)
            if (args[i] == "-h" || args[i] == "--help") return c;
        c.kind = Command::Kind::Generate;
        c.generate = parseGenerate(args);
    } else if (first == "solve") {
        for (std::size_t i = 1; i < args.size(); ++i)
            if (args[i] == "-h" || args[i] == "--help") return c;
        c.kind = Command::Kind::Solve;
        c.solve = parseSolve(args);
    } else {
        throw CliError("unknown command " + quoted(first) + ": use generate or solve (see maze-cli --help)");
    }
    return c;
}

const char* usageText() {
    return R"(Usage:
  maze-cli generate [options] -o FILE.png|FILE.svg|FILE.pdf|-
  maze-cli solve -i FILE.txt|- [--solver bfs|dijkstra|astar] [--heuristic H] [--from X,Y --to X,Y]
  maze-cli solve -i FILE.txt|- --stats [--from X,Y --to X,Y]
  maze-cli --help | --version

generate (defaults are the window's):
  --layout orthogonal|hexagonal|diagonal   grid layout (orthogonal)
  --jitter                                 jitter the node positions (Non-Grid)
  --mask FILE.png                          leave out the nodes under dark pixels
                                           (the picture stretched over the maze area)
  --side N                                 nodes per side, 1..1000
  --grid-size G --height H                 as in the window: side = H / G - 1 (50, 720)
  --generator dfs|kruskal                  static maze generator (kruskal)
  --horizontal-bias F  --cycle-bias F      Kruskal biases, 0..1 (0.5, 0)
  --dynamic RULESTRING                     cellular automaton maze, e.g. B3/S1234
  --neighborhood same|orthogonal|hexagonal|diagonal   counted neighbours (same)
  --square N                               side of the random start square (-1: all)
  --generations K                          draw generation K (0: the first)
  --seed N                                 0..4294967295 (default: from the clock)
  --solve bfs|dijkstra|astar               draw the solution
  --heuristic manhattan|euclidean|cosine   A* heuristic (euclidean)
  --colors C1,...,C7                       RRGGBB: background, paths, start/end,
                                           player, player path, solution,
                                           solution from player (empty: default)
  --scale S                                PNG pixels per grid unit
  --solution-page                          PDF: puzzle on page 1, solution on page 2
  --explored                               with --solve: shade the nodes the search
                                           expanded, under the solution
  --stats                                  print the maze's figures on standard error:
                                           nodes corridors dead_ends junctions (3+
                                           corridors) loops (corridors - nodes +
                                           components) components
  -o FILE                                  .png, .svg, .pdf, or - for text

solve --stats prints, instead of a path, one tab-separated row per search
(bfs, dijkstra, astar with each heuristic): path length in steps and in
pixels (- when not solvable), nodes expanded, the largest open list, and the
search time in microseconds. A* counts 1 per step but its heuristics measure
pixels (cosine: an angle), so they can overestimate; on mazes with loops it
may then return a longer path than bfs and dijkstra. That is what it shows,
not a fault.

Exit status: 0 done (solve: solvable), 1 solve: not solvable, 2 bad input.
)";
}
