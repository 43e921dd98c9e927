// The GL objects of the window's maze area that AppSettings does not hold:
// the maze laid out on the GPU, the terrain under it, its layer cached
// between changes, and the meshes of the replays and the explored set. They
// are caches of what AppSettings and MazeInsight say: each draw first checks
// which maze, window size, line width, colours, cost and terrain are current
// and lays out or redraws only what changed. They are made on first use and
// released together by release(). Every draw expects the shader program in
// use and sets the GL state it relies on.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/AppSettings.h"
#include "app/InsightDrawing.h"
#include "render/MazeGeometry.h"
#include "render/MazeRenderer.h"

class MazeInsight;

// The background quad of the maze area.
void drawBackground(const AppSettings& s);

class MazeGraphics {
public:
    // The maze area of one frame after the background: while a maze is shown,
    // the evolution timer, then with `insight` its replays moved on and the
    // maze as they show it (or its generation so far, or the explored set),
    // without it the maze alone; then the markers and paths.
    void drawMazeArea(AppSettings& s, MazeInsight* insight);

    // Background, corridors and joint discs (also used by the raw-maze
    // export): drawn into the cached layer when it changed, then copied over
    // the viewport.
    void drawMazeLayer(const AppSettings& s);
    // With cost Terrain, each node's ground under the corridors (the layer
    // above draws it too); nothing with the other costs.
    void drawTerrain(const AppSettings& s);
    // Start and end markers, solution lines, walked path and player; the
    // solution from the start left out where a replay drew its own path.
    void drawMarkersAndPaths(const AppSettings& s, bool withSolution = true);

    // Lays out the current maze graph when it, the window or the line width
    // changed (a dynamic maze keeps the layout of its base graph and sends
    // only which cells and corridors live). Returns the bytes sent to the GPU.
    std::size_t followMaze(const AppSettings& s);

    // Releases every GL object of the maze area, AppSettings' meshes with
    // them, in the order background, maze, solution, player path, solution
    // from the player, then the replays' (shutdown, before the context goes).
    void release(AppSettings& s);
    // Releases this object's own GL objects only.
    void release();

private:
    // Left edge of what the layer draws, in NDC.
    float layerLeft(const AppSettings& s) const;
    // Whether the maze area shows the terrain; uploads its squares again when
    // the layout or the weights changed since (after followMaze).
    bool followTerrain(const AppSettings& s);
    // After a change of the visibility bits alone (`before` the old ones):
    // marks the cached layer changed where they changed, when they are few;
    // false when the whole layer is to be drawn again.
    bool patchLayer(const std::vector<uint32_t>& before, const AppSettings& s);

    MazeGeometry geometry;
    MazeRenderer renderer;
    LayerCache layer;
    // What the geometry and its visibility bits were made from: the graph
    // laid out (normally the one asked for), and the state shown on it.
    std::shared_ptr<const Graph> layout;
    std::shared_ptr<const Graph> requested;
    std::shared_ptr<const Graph> shownState;
    int layoutWidth = 0;
    Viewport layoutViewport;
    // Counts the layouts, so that the terrain knows when to follow.
    int layouts = 0;
    // What the terrain squares were made from.
    int terrainLayout = -1;
    int terrainGridSize = 0;
    std::vector<uint8_t> terrainWeights;
    // What the cached layer was drawn with besides the maze.
    ColorRGBA layerBackground;
    ColorRGBA layerPaths;
    Viewport layerViewport;
    bool layerLiveOnly = false;
    bool layerTerrain = false;

    InsightDrawing insightDrawing;
};
