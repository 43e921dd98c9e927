// What the window shows about how the current maze was made and solved: the
// seed that made it, the replay of its generation, the replay of the search
// from the start and its explored set, and the figures of the Statistics
// section. AppSettings holds only the user's settings for these; this record
// holds the state, follows the maze it describes by checking once per frame
// which graph and which search are current, and owns its GL buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "generators/GenerationReplay.h"
#include "maze/MazeRecipe.h"
#include "graph/GraphStatistics.h"
#include "render/ExploredLayer.h"
#include "render/GlObjects.h"
#include "render/MazeGeometry.h"
#include "render/MazeRenderer.h"
#include "solving/SearchReplay.h"
#include "solving/SearchStatistics.h"

// Steps a playing replay owes at a given speed: whole steps since the last
// call, the fraction carried over.
class StepClock {
public:
    void start(int64_t nowNs) {
        lastNs = nowNs;
        carry = 0.0;
    }
    int due(int64_t nowNs, float stepsPerSecond);

private:
    int64_t lastNs = 0;
    double carry = 0.0;
};

class MazeInsight {
public:
    // Generate with the typed seed, or a new one when the field is empty.
    // Returns false, generating nothing, when the field holds no valid seed.
    bool generate(AppSettings& s);
    // The seed of the maze the window shows, when it came from generate().
    std::optional<uint32_t> seed() const { return shownSeed; }

    // Generation replay of the static maze made by the last generate().
    bool canReplayGeneration(const AppSettings& s) const;
    void playGeneration(AppSettings& s);
    void pauseGeneration() { generationPlaying = false; }
    void stepGeneration(AppSettings& s);
    void endGeneration();
    // The replay while it replaces the finished maze on screen, else null.
    const GenerationReplay* generationShown(const AppSettings& s) const;

    // A dynamic maze replays itself; Step moves it on by one generation, the
    // same whether the evolution is paused or running. It restarts the
    // evolution clock, so a running maze takes its next timed step a whole
    // interval later rather than in the same frame.
    bool canStepEvolution(const AppSettings& s) const;
    void stepEvolution(AppSettings& s);

    // Search replay of the solution from the start.
    bool canReplaySearch(const AppSettings& s) const;
    void playSearch(AppSettings& s);
    void pauseSearch() { searchPlaying = false; }
    void stepSearch(AppSettings& s);
    void endSearch(AppSettings& s);
    // The replay while it is shown, else null.
    const SearchReplay* searchShown() const { return searchActive ? &search : nullptr; }
    bool generationPlayingNow() const { return generationPlaying; }
    bool searchPlayingNow() const { return searchPlaying; }

    // One frame of the maze area after the background: follows the maze,
    // advances the playing replays, then draws the maze (or its generation so
    // far), the explored set or the search so far, and the markers and paths.
    void drawMazeArea(AppSettings& s);
    // Releases every GL object held (shutdown, before the context goes).
    void release();

    // Statistics of the current maze and its two solutions, refreshed when
    // the maze, the search or the player changed.
    struct Figures {
        bool valid = false;
        GraphStatistics graph;
        SearchStatistics fromStart;
        SearchStatistics fromPlayer;
    };
    const Figures& figures(const AppSettings& s);
    void compare(const AppSettings& s);
    const std::vector<CompareRow>& comparison() const { return compareRows; }

private:
    // Which search the explored set and the search replay describe.
    struct SearchKey {
        std::shared_ptr<Graph> graph;
        int32_t solver = -1;
        int32_t heuristic = -1;
        int windowWidth = 0;
        int windowHeight = 0;
        int gridSize = 0;
        ColorRGBA color;
        bool operator==(const SearchKey&) const = default;
    };
    SearchKey currentSearchKey(const AppSettings& s) const;
    // Records the search of `key` and lays out its explored mesh.
    void recordSearch(const AppSettings& s, const SearchKey& key);
    void followSearch(const AppSettings& s);
    void advanceReplays(AppSettings& s);
    void ensureGenerationReplay(const AppSettings& s);
    void drawGeneration(const AppSettings& s);
    bool searchOverlayShown(const AppSettings& s) const;
    // The maze layer with the explored set (so far) over it, the frontier and
    // at the end the path.
    void drawSearchOverlay(const AppSettings& s);

    std::optional<uint32_t> shownSeed;

    // Generation: what the last generate() made, to make it again with a recorder.
    MazeRecipe recipe;
    uint32_t recipeSeed = 0;
    std::shared_ptr<const Graph> generatedMaze;
    GenerationReplay generation;
    bool generationBuilt = false;
    bool generationActive = false;
    bool generationPlaying = false;
    StepClock generationClock;
    MazeGeometry generationGeometry;
    MazeRenderer generationRenderer;
    int generationDrawnStep = -1;

    // Search.
    SearchKey searchKey;
    bool searchRecorded = false;
    SearchReplay search;
    bool searchActive = false;
    bool searchPlaying = false;
    StepClock searchClock;
    std::vector<uint32_t> exploredEnds;
    MeshBuffers exploredMesh;
    MeshBuffers marksMesh;
    int marksStep = -1;
    ColorRGBA marksColor;
    MeshBuffers generationMarks;
    ExploredLayer exploredLayer;
    ColorRGBA layerBackground;
    ColorRGBA layerPaths;

    // Statistics.
    Figures figureCache;
    std::shared_ptr<const Graph> figuresGraph;
    int figuresSolver = -1, figuresHeuristic = -1, figuresPlayerX = 0, figuresPlayerY = 0;
    std::vector<CompareRow> compareRows;
};
