// What maze-cli is asked to do: the two commands with their settings (the
// maze's are the core's recipe, with the window's defaults) and the parser
// that turns the argument list into them, or into one line saying what is
// wrong. Its argument reader and the two grammars are in ArgReader.h and
// Grammars.h.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "graph/Point.h"
#include "maze/Catalogue.h"
#include "maze/Limits.h"
#include "maze/MazeRecipe.h"
#include "maze/RecipeText.h"

namespace mazecli {

// A bad argument, an unreadable maze file, an output that cannot be written:
// the message is the one line printed after "maze-cli: ".
// Control characters in it (from a file name or an argument) are written as
// escapes such as \n, so the message stays one line.
class CliError : public InputError {
public:
    explicit CliError(const std::string& what);
};

// Colour channels in 0..1, as the window keeps them.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb rgbBytes(int r, int g, int b) { return Rgb{byteChannel(r), byteChannel(g), byteChannel(b)}; }
constexpr Rgb rgbBytes(ColorBytes c) { return rgbBytes(c.r, c.g, c.b); }

// The window's seven colours, in the order of its Graphics Settings window.
// The picture uses background, paths, start/end and solution; the player's
// colours are accepted so that one --colors list serves both programs.
struct Palette {
    Rgb background = rgbBytes(kDefaultPalette.background);
    Rgb paths = rgbBytes(kDefaultPalette.paths);
    Rgb startEnd = rgbBytes(kDefaultPalette.startEnd);
    Rgb player = rgbBytes(kDefaultPalette.player);
    Rgb playerPath = rgbBytes(kDefaultPalette.playerPath);
    Rgb solution = rgbBytes(kDefaultPalette.solution);
    Rgb solutionFromPlayer = rgbBytes(kDefaultPalette.solutionFromPlayer);
    // Not one of the seven: the nodes a search expanded (--explored), in the
    // window's default Explored Color.
    Rgb explored = rgbBytes(kDefaultPalette.explored);
};

// The catalogue's SolverType, HeuristicType and CostType, and A*'s heuristic
// weight; the window's defaults.
struct SolverChoice {
    int32_t solver = AStar;
    int32_t heuristic = Euclidean;
    int32_t cost = Steps;
    double weight = 1.0;
};

enum class OutputFormat { Text, Png, Svg, Pdf };

struct GenerateOptions {
    MazeRecipe maze;                    // the maze; everything else is maze-cli's own
    std::optional<SolverChoice> solve;  // draw the solution with this solver
    Palette colors;
    double scale = 0.0;  // PNG pixels per grid unit; set by the parser
    bool solutionPage = false;
    bool explored = false;  // draw the nodes the solver expanded (needs solve)
    bool stats = false;     // maze figures on standard error
    // The cost of the search (--cost, or the recipe's): Terrain writes the
    // node weights into text output. With --cost given (or a cost in the
    // recipe) the --stats line ends with the solution's cost.
    int32_t cost = Steps;
    bool costGiven = false;
    std::string output;  // "-" for text on standard output
    OutputFormat format = OutputFormat::Text;
    std::string maskPath;  // --mask: a PNG whose dark pixels take nodes out
};

struct SolveOptions {
    std::string input;  // "-" for standard input
    SolverChoice solver;
    std::optional<Point> from;
    std::optional<Point> to;
    bool stats = false;  // the comparison table of every search instead of a path
    // --cost or --heuristic-weight given: the table gains the path's cost and
    // the mark of the cheapest rows, after today's columns.
    bool costColumns = false;
    // A benchmark grid map (--map) and its scenarios (--scen); a picture
    // comes as -i FILE.png. Their cells stand gridSize pixels apart.
    std::string map;
    std::string scen;
    int gridSize = kDefaultGridSize;
    bool gridSizeGiven = false;
    // -o: the map or picture, scaled by `scale`, with the path drawn on it.
    std::string output;
    int scale = 1;
};

// maze-cli compare: the generators' figures over a run of seeds.
struct CompareOptions {
    MazeRecipe maze;
    int seeds = 20;
};

struct Command {
    enum class Kind { Generate, Solve, Compare, Help, Version };
    Kind kind = Kind::Help;
    GenerateOptions generate;
    SolveOptions solve;
    CompareOptions compare;
};

// The arguments after the program name. Throws CliError.
Command parseCommandLine(const std::vector<std::string>& args);

// A dynamic maze's generations times its nodes, at most: the automaton
// makes some 25 million cell steps a second, so the largest run takes about
// 20 s (at side 1000, 500 generations; the full 10,000 up to side 223).
constexpr long long kMaxAutomatonCellSteps = 500000000;

// compare's seeds times the nodes of one maze, at most: every generator
// carves that many nodes, some 2.5 s for all of them per million nodes, so
// the largest run takes about 30 s (at side 1000, 10 seeds; the full 1000 up
// to side 100).
constexpr long long kMaxCompareNodeSeeds = 10000000;

// The largest picture side, in pixels, a PNG may have.
constexpr int kMaxPngSide = 16384;
// Without --scale a PNG is drawn at the window's scale (one picture pixel per
// maze pixel) unless that exceeds this side; then at the largest whole number
// of pixels per grid unit that fits, at least one.
constexpr int kDefaultPngSideLimit = 2160;
double defaultPngScale(const MazeRecipe& maze);
// The PNG's side in pixels for a scale in pixels per grid unit.
int pngSide(const MazeRecipe& maze, double scale);

const char* usageText();

}  // namespace mazecli
