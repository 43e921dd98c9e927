// The one state record of the program: every user setting with its default,
// the status flags, the metrics derived from window and grid size, and the
// objects of the current maze. Only code under app/ reads or writes it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automaton/CellularAutomata.h"
#include "graph/Graph.h"
#include "graph/GridShapes.h"
#include "graph/Point.h"
#include "maze/Catalogue.h"
#include "maze/Limits.h"
#include "maze/MazeEdits.h"
#include "maze/MazeFile.h"
#include "player/Player.h"
#include "render/Color.h"
#include "render/GlObjects.h"
#include "render/MeshData.h"

// The choices (MazeType, GraphType, ...) are the catalogue's enumerations,
// stored as 32-bit ints: the combo boxes edit them as indices.

constexpr ColorRGBA rgb255(int r, int g, int b) {
    return ColorRGBA{byteChannel(r), byteChannel(g), byteChannel(b), 1.0f};
}
constexpr ColorRGBA rgb255(ColorBytes c) { return rgb255(c.r, c.g, c.b); }

struct AppSettings {
    // Window and layout
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
    int gridSize = kDefaultGridSize;
    bool fullscreen = false;
    float fontSize = 1.0f;
    int guiStyle = 0;
    bool showGraphicsSettings = false;
    bool showAbout = false;

    // Maze construction
    int32_t mazeType = Static;
    int32_t baseGraphType = Orthogonal;
    bool nonGrid = false;
    int32_t shapeType = ShapeSquare;  // the outline the grid is cut to
    int32_t generatorType = KruskalModified;
    float horizontalBias = 0.5f;
    float verticalBias = 0.5f;
    float cycleBias = 0.0f;
    int32_t neighborhoodType = NeighborhoodSameAsGraph;
    std::string rulestring = "B3/S1234";
    int initialSquareSize = -1;
    float speed = 0.6f;
    bool evolutionPaused = false;

    // Solving and display
    int32_t solverType = AStar;
    int32_t heuristicType = Euclidean;
    bool showSolution = false;
    bool showSolutionFromPlayer = false;
    // Draws the nodes the solution from the start expanded.
    bool showExplored = false;

    // Seed typed next to Generate: empty for a new seed each time.
    std::string seedText;
    // Replays advance this many steps per second (1..10000).
    float replaySpeed = kDefaultReplaySpeed;
    // What a step costs for Dijkstra and A* (CostType), and A*'s heuristic
    // weight (1..5).
    int32_t costType = Steps;
    float heuristicWeight = 1.0f;

    // Colours
    ColorRGBA backgroundColor = rgb255(kDefaultPalette.background);
    ColorRGBA mazePathsColor = rgb255(kDefaultPalette.paths);
    ColorRGBA startEndColor = rgb255(kDefaultPalette.startEnd);
    ColorRGBA playerColor = rgb255(kDefaultPalette.player);
    ColorRGBA playerPathColor = rgb255(kDefaultPalette.playerPath);
    ColorRGBA solutionColor = rgb255(kDefaultPalette.solution);
    ColorRGBA solutionFromPlayerColor = rgb255(kDefaultPalette.solutionFromPlayer);
    ColorRGBA exploredColor = rgb255(kDefaultPalette.explored);
    ColorRGBA frontierColor = rgb255(kDefaultPalette.frontier);

    // Status flags
    bool mazeGenerated = false;
    bool solvable = false;
    bool solvableFromPlayer = false;
    bool solved = false;

    // Derived metrics (updateDerivedMetrics)
    float lineWidth = 0.0f;
    float jointSize = 0.0f;
    float markerSize = 0.0f;
    int panelWidth = 0;

    // The current maze
    std::shared_ptr<Graph> baseGraph;
    std::shared_ptr<Graph> mazeGraph;
    std::shared_ptr<Graph> neighborhoodGraph;
    std::shared_ptr<CellularAutomata> automaton;
    std::unique_ptr<Player> player;
    std::vector<Point> solutionPath;
    std::vector<Point> solutionFromPlayerPath;
    // The grid nodes the shape took out of the maze.
    int nodesLeftOut = 0;
    // The maze's terrain: a weight 1..9 per node slot, from its seed.
    std::vector<uint8_t> terrainWeights;

    // GPU meshes. The maze itself is drawn by the window's graphics
    // (MazeGraphics), which lay it out from the current maze graph.
    MeshBuffers backgroundMesh;
    MeshBuffers solutionMesh;
    MeshBuffers playerPathMesh;
    MeshBuffers solutionFromPlayerMesh;

    // Evolution timer: the monotonic clock (replaceable in tests) and the
    // time of the last step, in nanoseconds.
    std::function<int64_t()> monotonicNow = [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
    int64_t evolutionReferenceNs = 0;

    // Static generators after the first two: the growing tree's "Newest /
    // Random" share, and "Dead Ends Removed", the braid after any generator
    // (0 leaves every maze as it was).
    float newestShare = 0.5f;
    float braid = 0.0f;

    // Editing the maze: whether the pointer edits rather than walks, the
    // tool (EditTool) and the weight Terrain paints.
    bool editMode = false;
    int32_t editTool = 0;
    int paintWeight = 5;
    // The user's edits of the maze shown, against the maze as generated; the
    // grid it was carved from and the generated maze and terrain (a static
    // maze; null until one is generated); why a recipe's edits were refused.
    MazeEdits edits;
    std::shared_ptr<const Graph> gridGraph;
    std::shared_ptr<const Graph> generatedGraph;
    std::vector<uint8_t> generatedTerrain;
    std::string editsProblem;
    // Counts the edits applied, so that what follows the maze sees a change.
    int editsApplied = 0;
    // A dynamic maze: the generation shown (0 the first, after Reset) and that
    // generation as the automaton made it, before its cell edits.
    int generation = 0;
    std::shared_ptr<const Graph> evolvedGeneration;

    // The maze shown came from this file (Open... or a drop): null for a
    // generated maze. A map is kept for the scenario file that may follow.
    std::shared_ptr<const OpenedMaze> openedMaze;
    // What the last file opened said: why it could not be opened (shown in
    // red, the maze unchanged), or the grid size it was fitted at.
    std::string openMessage;
    bool openFailed = false;

    AppSettings() { updateDerivedMetrics(); }

    void updateDerivedMetrics();
    int gridDimension() const;
    Viewport viewport() const { return Viewport{windowWidth, windowHeight}; }
    // mazeGraph for a static maze, the automaton's current generation for a
    // dynamic one; null when that object does not exist.
    std::shared_ptr<Graph> currentMazeGraph() const;
};

// Clamps applied by the widgets right after an edit (and clampGridSize,
// clampReplaySpeed of maze/Limits.h).
int clampInitialSquareSize(int value, int gridDimension);
float clampFontSize(float value);
// Each of r, g and b into 0..1 (NaN to 0): a colour editor's typed channel
// value is not bounded by its widget. Alpha is left alone.
ColorRGBA clampColor(ColorRGBA color);

// Milliseconds between generations: trunc((1 - speed) * 1000) in float.
int evolutionIntervalMs(float speed);
// A generation is due when the whole elapsed milliseconds exceed the interval.
bool evolutionStepDue(int64_t elapsedNanoseconds, float speed);
