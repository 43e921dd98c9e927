// How the window draws what MazeInsight says: a static maze's generation so
// far with the depth-first stack and current cell, and the search from the
// start (the explored set in expansion order, the frontier, at the end the
// path, outlined so that it stands out on every colour of the explored set).
// Its meshes are caches: the explored mesh is laid out again when the
// search was recorded anew or its colour, width or the window changed, so a
// colour change redraws without searching again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/AppSettings.h"
#include "generators/GenerationReplay.h"
#include "render/ExploredLayer.h"
#include "render/GlObjects.h"
#include "render/MazeGeometry.h"
#include "render/MazeRenderer.h"

class MazeGraphics;
class MazeInsight;

class InsightDrawing {
public:
    // The maze area after the background, as `insight` shows it; `maze`
    // draws the maze layer, the markers and the paths.
    void draw(const AppSettings& s, const MazeInsight& insight, MazeGraphics& maze);
    void release();

private:
    void drawGeneration(const AppSettings& s, const MazeInsight& insight, const GenerationReplay& replay,
                        MazeGraphics& maze);
    // The maze layer with the explored set (so far) over it, the frontier and
    // at the end the path. False, drawing nothing, when there is none to show.
    bool drawSearchOverlay(const AppSettings& s, const MazeInsight& insight, MazeGraphics& maze);
    // The solution from the start over the explored set, light on a band of
    // the background colour.
    void drawSearchPath(const AppSettings& s);

    // Generation: the finished maze laid out once, shown through visibility bits.
    std::shared_ptr<const Graph> generationLaidOut;
    int generationWidth = 0;
    Viewport generationViewport;
    MazeGeometry generationGeometry;
    MazeRenderer generationRenderer;
    int generationDrawnStep = -1;
    MeshBuffers generationMarks;

    // Search: what the explored mesh was laid out from.
    int exploredRecording = -1;
    ColorRGBA exploredColor;
    int exploredWidth = 0;
    Viewport exploredViewport;
    std::vector<uint32_t> exploredEnds;
    MeshBuffers exploredMesh;
    MeshBuffers marksMesh;
    int marksStep = -1;
    ColorRGBA marksColor;
    ExploredLayer exploredLayer;
    ColorRGBA layerBackground;
    ColorRGBA layerPaths;
    bool layerTerrain = false;
    // The outlined path and what it was laid out from.
    bool searchPathDrawn = false;
    MeshBuffers searchPathMesh;
    std::vector<Point> searchPathPoints;
    ColorRGBA searchPathOutline;
    float searchPathLineWidth = 0.0f;
    Viewport searchPathViewport;
};

// The colour of the search's path over the explored set; its outline is the
// background colour. With the default colours each colour the path crosses
// (the explored tints, the frontier, the corridors) is at least 3:1 in
// contrast from the line or from its outline.
constexpr ColorRGBA kSearchPathColor{64.0f / 255.0f, 224.0f / 255.0f, 1.0f, 1.0f};
// Widths in whole pixels of that line and of its outline on each side for a
// maze drawn at `lineWidth`: together as wide as the explored squares, the
// line never narrower than the solution line.
int searchPathWidthPixels(float lineWidth);
int searchPathBorderPixels(float lineWidth);
