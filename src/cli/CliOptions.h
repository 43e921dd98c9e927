// What maze-cli is asked to do: the two commands with their settings (the
// window's defaults where the window has the setting) and the parser that
// turns the argument list into them, or into one line saying what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "maze/RecipeText.h"
#include "solving/Point.h"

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

constexpr Rgb rgbBytes(int r, int g, int b) {
    return Rgb{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

// The window's seven colours, in the order of its Graphics Settings window.
// The picture uses background, paths, start/end and solution; the player's
// colours are accepted so that one --colors list serves both programs.
struct Palette {
    Rgb background = rgbBytes(29, 29, 29);
    Rgb paths = rgbBytes(255, 255, 255);
    Rgb startEnd = rgbBytes(0, 0, 255);
    Rgb player = rgbBytes(0, 255, 0);
    Rgb playerPath = rgbBytes(255, 0, 0);
    Rgb solution = rgbBytes(0, 25, 185);
    Rgb solutionFromPlayer = rgbBytes(0, 185, 110);
    // Not one of the seven: the nodes a search expanded (--explored), in the
    // window's default Explored Color.
    Rgb explored = rgbBytes(255, 140, 0);
};

// The settings Generate reads. Enumerations use the window's numbering:
// layout 0 orthogonal, 1 hexagonal, 2 diagonal; generator 0 depth-first,
// 1 Kruskal; neighbourhood 0 same as the layout, 1..3 the layouts.
struct MazeSettings {
    int layout = 0;
    bool jitter = false;
    int gridSize = 50;
    int height = 720;  // side of the square maze area in maze pixels
    int generator = 1;
    float horizontalBias = 0.5f;
    float cycleBias = 0.0f;
    bool dynamic = false;
    std::string rulestring = "B3/S1234";
    int neighborhood = 0;
    int initialSquareSize = -1;
    int generations = 0;   // automaton steps after the first generation
    std::string maskPath;  // --mask: a PNG whose dark pixels take nodes out
    std::optional<uint32_t> seed;

    // Nodes per side, as the window computes it.
    int side() const { return height / gridSize - 1; }
};

// Solver 0 breadth-first, 1 Dijkstra, 2 A*; heuristic 0 Manhattan,
// 1 Euclidean, 2 cosine similarity.
struct SolverChoice {
    int solver = 2;
    int heuristic = 1;
};

enum class OutputFormat { Text, Png, Svg, Pdf };

struct GenerateOptions {
    MazeSettings maze;
    std::optional<SolverChoice> solve;  // draw the solution with this solver
    Palette colors;
    double scale = 0.0;  // PNG pixels per grid unit; set by the parser
    bool solutionPage = false;
    bool explored = false;  // draw the nodes the solver expanded (needs solve)
    bool stats = false;     // maze figures on standard error
    std::string output;  // "-" for text on standard output
    OutputFormat format = OutputFormat::Text;
};

struct SolveOptions {
    std::string input;  // "-" for standard input
    SolverChoice solver;
    std::optional<Point> from;
    std::optional<Point> to;
    bool stats = false;  // the five-search comparison table instead of a path
};

struct Command {
    enum class Kind { Generate, Solve, Help, Version };
    Kind kind = Kind::Help;
    GenerateOptions generate;
    SolveOptions solve;
};

// The arguments after the program name. Throws CliError.
Command parseCommandLine(const std::vector<std::string>& args);


// The largest picture side, in pixels, a PNG may have.
constexpr int kMaxPngSide = 16384;
// Without --scale a PNG is drawn at the window's scale (one picture pixel per
// maze pixel) unless that exceeds this side; then at the largest whole number
// of pixels per grid unit that fits, at least one.
constexpr int kDefaultPngSideLimit = 2160;
double defaultPngScale(const MazeSettings& maze);
// The PNG's side in pixels for a scale in pixels per grid unit.
int pngSide(const MazeSettings& maze, double scale);

const char* usageText();
