// The one recipe that turns maze settings and a seed into a maze: the grid,
// then the static generator or the automaton (after its reset). The window's
// Generate and maze-cli both call it, so one seed gives one maze everywhere.
// Every random step of a build draws from the same seed. The window makes the
// recipe from its settings, maze-cli from its options, both from the recipe
// text (maze/RecipeText.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automaton/CellularAutomata.h"
#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/GridShapes.h"
#include "maze/Catalogue.h"
#include "maze/Limits.h"
#include "maze/MazeEdits.h"

// The search chosen beside the maze: it shapes no maze, but a recipe carries
// it so that a pasted or linked recipe shows the maze as it was searched.
// The window's defaults, which the recipe text leaves out.
struct SearchRecipe {
    int32_t solver = AStar;         // SolverType
    int32_t heuristic = Euclidean;  // HeuristicType
    int32_t cost = Steps;           // CostType
    float heuristicWeight = 1.0f;   // A* only, 1..5
    friend bool operator==(const SearchRecipe&, const SearchRecipe&) = default;
};

struct MazeRecipe {
    int32_t layout = Orthogonal;  // GraphType
    bool jitter = false;
    int gridSize = kDefaultGridSize;
    int height = kDefaultWindowHeight;  // side of the square maze area in maze pixels
    // The grid cut to a shape (a ShapeType; ShapeSquare keeps it whole) and,
    // when given, to the light pixels of a picture stretched over the maze area.
    int32_t shape = ShapeSquare;
    std::shared_ptr<const MaskPicture> mask;
    bool dynamic = false;
    // Static maze.
    int32_t generator = KruskalModified;  // GeneratorType
    // The generator's own bias: the window's Vertical Bias, 1 - its Horizontal Bias.
    float verticalBias = 0.5f;
    float cycleBias = 0.0f;
    // Growing tree: how often it takes the newest active cell rather than a random one.
    float newestShare = 0.5f;
    // Every static generator: the share of the dead ends the braid joins afterwards.
    float braid = 0.0f;
    // Dynamic maze. NeighborhoodType: 0 counts along the maze's own grid,
    // 1..3 along a grid of layout neighborhood - 1.
    std::string rulestring = "B3/S1234";
    int32_t neighborhood = NeighborhoodSameAsGraph;
    int initialSquareSize = -1;
    int generations = 0;           // automaton steps after the first generation (maze-cli draws that one)
    std::optional<uint32_t> seed;  // none: a new one from the clock
    SearchRecipe search;
    // The user's changes to the generated maze (none by default).
    MazeEdits edits;
    // A maze opened from a file: the file's name, without its folder; empty
    // for a generated maze. buildMaze cannot make it: the file is needed.
    std::string map;

    // Nodes per row and per column.
    int side() const { return sideOf(height, gridSize); }
    friend bool operator==(const MazeRecipe&, const MazeRecipe&) = default;
};

struct BuiltMaze {
    uint32_t seed = 0;  // the seed every random step used (drawn from the clock when none was given)
    // The grid the maze was cut from. A static generator carves it in place,
    // so for a static maze it is the same object as mazeGraph.
    std::shared_ptr<Graph> baseGraph;
    std::shared_ptr<Graph> mazeGraph;             // static maze only
    std::shared_ptr<Graph> neighborhoodGraph;     // dynamic maze only
    std::shared_ptr<CellularAutomata> automaton;  // dynamic maze only, reset to its first generation
    int nodesLeftOut = 0;                         // grid nodes the shape or picture took out
    // With `keepForEditing` (static maze): the grid before carving and the
    // maze as generated, before the recipe's edits.
    std::shared_ptr<const Graph> grid;
    std::shared_ptr<const Graph> generated;
    // Why the recipe's edits do not fit its maze, in one line; they are then
    // left out. Empty when they fit (or there are none).
    std::string editsProblem;
};

// A dynamic maze's generation `generation` (0 the first) with its cell
// edits, put into the automaton, which goes on from it. Nothing when the
// generation has none.
void applyCellEditsAt(CellularAutomata& automaton, const MazeEdits& edits, int generation);

// `seed`, when given, stands for the recipe's. recorder, when given, receives
// the static generator's steps (a dynamic maze records nothing). The
// recipe's corridor toggles are applied to the static maze after the braid.
BuiltMaze buildMaze(const MazeRecipe& recipe, std::optional<uint32_t> seed = std::nullopt,
                    GenerationRecorder* recorder = nullptr, bool keepForEditing = false);
