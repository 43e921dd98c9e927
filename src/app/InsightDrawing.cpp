/*
 * Draws the replay of a maze's generation or, when none is shown, the search overlay with the
 * markers and paths over the maze. Meshes persist between frames beside the values they were built
 * from, and are rebuilt when one of those values differs. A replay step of -1 marks a mesh as
 * stale, so a new layout also forces the step's marks to be made again. The search path's flag is
 * cleared and set within one frame, which fixes the order of the calls in the search branch.
 */
#include "app/InsightDrawing.h"

#include <algorithm>

#include "app/MazeGraphics.h"
#include "app/MazeInsight.h"
#include "render/MeshUpload.h"
#include "render/StepOverlay.h"
#include "render/WideLines.h"

// A generation replay takes the whole maze area: the search overlay, markers and paths are skipped
// while it is shown.
void InsightDrawing::draw(const AppSettings& s, const MazeInsight& insight, MazeGraphics& maze) {
    if (const GenerationReplay* replay = insight.generationShown(s)) {
        drawGeneration(s, insight, *replay, maze);
        return;
    }
    // Cleared each frame because drawSearchPath only ever sets it. The overlay has to run before
    // the markers and paths, which are told through this flag whether the outlined path is already
    // there.
    searchPathDrawn = false;
    if (!drawSearchOverlay(s, insight, maze)) maze.drawMazeLayer(s);
    maze.drawMarkersAndPaths(s, !searchPathDrawn);
}

// A sixth of the overlay width on each side, at least one pixel: an overlay of 12 gives 2, one of
// 5 would divide to 0 and gives 1.
int searchPathBorderPixels(float lineWidth) { return std::max(1, overlayWidthPixels(lineWidth) / 6); }

int searchPathWidthPixels(float lineWidth) {
    // The solution line's width, as its quads round it.
    const int solution = wideLinePixels(lineWidth * 0.33f);
    // What the two borders leave of the overlay width: 12 with borders of 2 leaves 8, unless the
    // solution line is wider than that.
    return std::max(solution, overlayWidthPixels(lineWidth) - 2 * searchPathBorderPixels(lineWidth));
}

void InsightDrawing::drawSearchPath(const AppSettings& s) {
    const Viewport vp = s.viewport();
    // The mesh depends on the path, the outline colour, the line width and the viewport. The
    // points are compared by value, so a solution computed again with the same result costs no
    // upload.
    if (!(searchPathPoints == s.solutionPath) || !(searchPathOutline == s.backgroundColor) ||
        searchPathLineWidth != s.lineWidth || !(searchPathViewport == vp)) {
        updateMesh(searchPathMesh,
                   outlinedPathMeshData(s.solutionPath, searchPathWidthPixels(s.lineWidth),
                                        searchPathBorderPixels(s.lineWidth), kSearchPathColor, s.backgroundColor, vp));
        searchPathPoints = s.solutionPath;
        searchPathOutline = s.backgroundColor;
        searchPathLineWidth = s.lineWidth;
        searchPathViewport = vp;
    }
    glDisable(GL_BLEND);
    drawMesh(searchPathMesh, GL_TRIANGLES);
    searchPathDrawn = true;
}

void InsightDrawing::drawGeneration(const AppSettings& s, const MazeInsight& insight, const GenerationReplay& replay,
                                    MazeGraphics& maze) {
    const std::shared_ptr<const Graph>& made = insight.generatedMaze();
    const Viewport vp = s.viewport();
    const int lineWidth = wideLinePixels(s.lineWidth);
    // Compared by pointer, not by content. Holding the shared pointer keeps the old graph alive,
    // so a new maze cannot turn up at the same address and pass for the one laid out.
    if (made != generationLaidOut || lineWidth != generationWidth || !(vp == generationViewport)) {
        // Laid out once with every corridor a step shows, walls that close later included.
        generationGeometry.build(*replay.layoutGraph(), lineWidth, vp);
        generationRenderer.setGeometry(generationGeometry);
        generationLaidOut = made;
        generationWidth = lineWidth;
        generationViewport = vp;
        generationDrawnStep = -1;
    }
    const int width = overlayWidthPixels(s.lineWidth);
    // Frames that show the same step reuse the visibility and the marks already uploaded.
    if (generationDrawnStep != replay.step()) {
        // The cells visited so far live; the corridors carved so far join them.
        const std::shared_ptr<Graph> soFar = replay.graphSoFar();
        const std::vector<uint8_t>& visited = replay.visited();
        // The smaller of the two sizes keeps both the node access and the visited lookup in range.
        const int n = std::min(soFar->getNodeCount(), static_cast<int>(visited.size()));
        for (int i = 0; i < n; ++i)
            soFar->node(i).setAlive(visited[static_cast<std::size_t>(i)] != 0);
        generationGeometry.updateVisibility(*soFar);
        generationRenderer.updateVisibility(generationGeometry);
        MeshData marks;
        // Positions come from the finished maze, so they agree with the layout. The stack's
        // squares go in first and the current cell after them, so that its square follows any
        // stack square on the same node; a negative cell adds none.
        appendNodeSquares(marks, *made, replay.stack(), width, s.frontierColor, vp);
        if (replay.currentCell() >= 0)
            appendNodeSquares(marks, *made, {replay.currentCell()}, width, s.exploredColor, vp);
        updateMesh(generationMarks, marks);
        generationDrawnStep = replay.step();
    }
    // The ground is there before the first corridor is carved.
    maze.drawTerrain(s);
    glDisable(GL_BLEND);
    generationRenderer.drawMaze(s.mazePathsColor, s.jointSize, true, vp);
    drawMesh(generationMarks, GL_TRIANGLES);
}

// During a replay the path waits for the last step, whether or not the solution is switched on;
// otherwise it follows showSolution. Returning false leaves the maze layer to the caller, while
// true means it was handed to the explored layer here.
bool InsightDrawing::drawSearchOverlay(const AppSettings& s, const MazeInsight& insight, MazeGraphics& maze) {
    if (!insight.searchOverlayWanted(s)) return false;
    const SearchReplay& search = insight.searchReplay();
    const Graph& graph = *insight.searchedGraph();
    const Viewport vp = s.viewport();
    const int width = overlayWidthPixels(s.lineWidth);
    // The count of recorded searches stands for the graph and the expansion order, which are not
    // compared themselves; a new recording must change it for the mesh to follow.
    if (exploredRecording != insight.searchesRecorded() || !(exploredColor == s.exploredColor) ||
        width != exploredWidth || !(vp == exploredViewport)) {
        ExploredMesh mesh = exploredMeshData(graph, search.expansionOrder(), s.exploredColor, width, vp);
        exploredEnds = std::move(mesh.indexEnds);
        updateMesh(exploredMesh, mesh.mesh);
        exploredRecording = insight.searchesRecorded();
        exploredColor = s.exploredColor;
        exploredWidth = width;
        exploredViewport = vp;
        // The frontier squares share this graph, width and viewport, but their own check looks
        // only at step and colour, so they are marked stale here.
        marksStep = -1;
        exploredLayer.invalidate();
    }
    if (exploredEnds.empty()) return false;
    const SearchReplay* shown = insight.searchShown();
    // Without a replay the whole explored set is shown, as if at the last step.
    const int step = shown ? search.step() : search.stepCount();
    // Each entry of exploredEnds is the index count up to and including that expansion, so a step
    // draws a prefix of one fixed mesh: step 3 reads entry 2, step 0 draws nothing, and a step
    // beyond the list uses its last entry.
    const uint32_t indices =
        step > 0
            ? exploredEnds[static_cast<std::size_t>(std::min<int>(step, static_cast<int>(exploredEnds.size())) - 1)]
            : 0;
    // The layer under the explored set also changes with these two colours
    // and with the terrain shown or not.
    const bool terrain = s.costType == Terrain;
    if (!(layerBackground == s.backgroundColor) || !(layerPaths == s.mazePathsColor) || layerTerrain != terrain) {
        exploredLayer.invalidate();
        layerBackground = s.backgroundColor;
        layerPaths = s.mazePathsColor;
        layerTerrain = terrain;
    }
    exploredLayer.draw([&s, &maze] { maze.drawMazeLayer(s); }, exploredMesh, indices);
    if (shown) {
        glDisable(GL_BLEND);
        // The frontier differs from step to step and is no prefix of a fixed mesh, so its squares
        // are built again for each new step.
        if (marksStep != step || !(marksColor == s.frontierColor)) {
            updateMesh(marksMesh, nodeSquaresMeshData(graph, search.frontier(), width, s.frontierColor, vp));
            marksStep = step;
            marksColor = s.frontierColor;
        }
        drawMesh(marksMesh, GL_TRIANGLES);
    }
    // The path closes the replay even when the solution is not shown; over
    // the explored set it is the solution shown.
    if (s.solvable && !s.solutionPath.empty() && (shown ? search.atEnd() : s.showSolution)) drawSearchPath(s);
    return true;
}

// Frees the meshes and also resets what they were built from; otherwise the next draw would take
// the destroyed buffers for current ones. An empty point list differs from any path that
// drawSearchPath is called with, so that mesh is rebuilt too.
void InsightDrawing::release() {
    generationRenderer.destroy();
    exploredMesh.destroy();
    marksMesh.destroy();
    generationMarks.destroy();
    exploredLayer.destroy();
    searchPathMesh.destroy();
    searchPathPoints.clear();
    generationLaidOut = nullptr;
    generationDrawnStep = marksStep = exploredRecording = -1;
}
