// The one recipe that turns maze settings and a seed into a maze: the grid,
// then the static generator or the automaton (after its reset). The window's
// Generate and maze-cli both call it, so one seed gives one maze everywhere.
// Every random step of a build draws from the same seed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automaton/CellularAutomata.h"
#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"
#include "graph/GridShapes.h"

struct MazeRecipe {
    // grid: 0 orthogonal, 1 hexagonal, 2 orthogonal and diagonal, 3 triangular, 4 circular
    int layout = 0;
    int side = 0;  // nodes per row and per column
    bool jitter = false;
    int gridSize = 50;
    // The grid cut to a shape (GridShapes.h; 0, the square, keeps it whole)
    // and, when given, to the light pixels of a picture stretched over the
    // maze area, gridSize * (side + 1) pixels square.
    int shape = 0;
    std::shared_ptr<const MaskPicture> mask;
    bool dynamic = false;
    // Static maze: 0 depth-first search, 1 Kruskal's modified.
    int generator = 1;
    float verticalBias = 0.5f;
    float cycleBias = 0.0f;
    // Dynamic maze. neighborhood 0 counts along the maze's own grid, 1..3 along
    // a grid of layout neighborhood - 1.
    std::string rulestring = "B3/S1234";
    int neighborhood = 0;
    int initialSquareSize = -1;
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
};

// recorder, when given, receives the static generator's steps (a dynamic
// maze records nothing).
BuiltMaze buildMaze(const MazeRecipe& recipe, std::optional<uint32_t> seed = std::nullopt,
                    GenerationRecorder* recorder = nullptr);
