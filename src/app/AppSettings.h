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
#include "player/Player.h"
#include "render/Color.h"
#include "render/GlObjects.h"
#include "render/MeshData.h"
#include "solving/Point.h"

// Stored as ints: the combo boxes edit them as indices into their item lists.
enum MazeType : int32_t { Static = 0, Dynamic = 1 };
enum GraphType : int32_t { Orthogonal = 0, Hexagonal = 1, OrthogonalDiagonal = 2 };
enum NeighborhoodType : int32_t {
    NeighborhoodSameAsGraph = 0,
    NeighborhoodOrthogonal = 1,
    NeighborhoodHexagonal = 2,
    NeighborhoodOrthogonalDiagonal = 3
};
enum GeneratorType : int32_t { DepthFirstSearch = 0, KruskalModified = 1 };
enum SolverType : int32_t { BreadthFirstSearch = 0, Dijkstra = 1, AStar = 2 };
enum HeuristicType : int32_t { Manhattan = 0, Euclidean = 1, CosineSimilarity = 2 };

constexpr ColorRGBA rgb255(int r, int g, int b) {
    return ColorRGBA{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                     1.0f};
}

struct AppSettings {
    // Window and layout
    int windowWidth = 1280;
    int windowHeight = 720;
    int gridSize = 50;
    bool fullscreen = false;
    float fontSize = 1.0f;
    int guiStyle = 0;
    bool showGraphicsSettings = false;
    bool showAbout = false;

    // Maze construction
    int32_t mazeType = Static;
    int32_t baseGraphType = Orthogonal;
    bool nonGrid = false;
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
    float replaySpeed = 100.0f;

    // Colours
    ColorRGBA backgroundColor = rgb255(29, 29, 29);
    ColorRGBA mazePathsColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA startEndColor{0.0f, 0.0f, 1.0f, 1.0f};
    ColorRGBA playerColor{0.0f, 1.0f, 0.0f, 1.0f};
    ColorRGBA playerPathColor{1.0f, 0.0f, 0.0f, 1.0f};
    ColorRGBA solutionColor = rgb255(0, 25, 185);
    ColorRGBA solutionFromPlayerColor = rgb255(0, 185, 110);
    // Both read on white corridors over the dark and the light background.
    ColorRGBA exploredColor = rgb255(255, 140, 0);
    ColorRGBA frontierColor = rgb255(200, 0, 200);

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

    // GPU meshes. The maze itself is drawn by the window's graphics
    // (MazeGraphics), which lay it out from the current maze graph.
    MeshBuffers backgroundMesh;
    MeshBuffers solutionMesh;
    MeshBuffers playerPathMesh;
    MeshBuffers solutionFromPlayerMesh;

    // Evolution timer: the monotonic clock (replaceable in tests) and the
    // time of the last step, in nanoseconds.
    std::function<int64_t()> monotonicNow = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    };
    int64_t evolutionReferenceNs = 0;

    AppSettings() { updateDerivedMetrics(); }

    void updateDerivedMetrics();
    int gridDimension() const;
    Viewport viewport() const { return Viewport{windowWidth, windowHeight}; }
    // mazeGraph for a static maze, the automaton's current generation for a
    // dynamic one; null when that object does not exist.
    std::shared_ptr<Graph> currentMazeGraph() const;
};

// Clamps applied by the widgets right after an edit.
int clampGridSize(int value);
int clampInitialSquareSize(int value, int gridDimension);
float clampFontSize(float value);
// Each of r, g and b into 0..1 (NaN to 0): a colour editor's typed channel
// value is not bounded by its widget. Alpha is left alone.
ColorRGBA clampColor(ColorRGBA color);

// Milliseconds between generations: trunc((1 - speed) * 1000) in float.
int evolutionIntervalMs(float speed);
// A generation is due when the whole elapsed milliseconds exceed the interval.
bool evolutionStepDue(int64_t elapsedNanoseconds, float speed);
