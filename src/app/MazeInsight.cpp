/*
 * Replays how the current maze was generated and searched, and measures it. generate() keeps the
 * recipe and seed, from which the first replay builds the maze again with a recorder. A search is
 * likewise recorded only when a replay or the explored set needs it, and again when its SearchKey
 * changes. Each frame drawMazeArea moves the playing replays on by the steps their clocks owe,
 * then draws either the generation so far or the maze with its search overlay. GL data is uploaded
 * when a drawn step or key differs, and release() resets those marks so that a later use builds
 * again.
 */
#include "app/MazeInsight.h"

#include <algorithm>
#include <cmath>

#include "app/Commands.h"
#include "app/MazeLayer.h"
#include "render/MeshUpload.h"
#include "render/StepOverlay.h"
#include "render/WideLines.h"
#include "solving/Search.h"

namespace {

// A stall (a dragged window, a breakpoint) should not owe a million steps.
constexpr double kMostStepsAtOnce = 1.0e6;

}  // namespace

// Turns elapsed time into whole steps and keeps the fraction. With frames 30 ms apart at 40 steps
// per second each call adds 1.2: the first returns 1 and carries 0.2, the second returns 1 and
// carries 0.4, and the fifth reaches 2.
int StepClock::due(int64_t nowNs, float stepsPerSecond) {
    const double seconds = nowNs > lastNs ? static_cast<double>(nowNs - lastNs) * 1e-9 : 0.0;
    // A time earlier than the last one adds nothing and does not move lastNs back, so no stretch
    // of time is counted twice.
    lastNs = std::max(lastNs, nowNs);
    // The cap applies to the carry too, which keeps the floored value well inside an int.
    carry = std::min(carry + seconds * static_cast<double>(clampReplaySpeed(stepsPerSecond)), kMostStepsAtOnce);
    const double whole = std::floor(carry);
    carry -= whole;
    return static_cast<int>(whole);
}

// The seed is parsed before anything changes, so an invalid field leaves the maze, its replays and
// the comparison as they were.
bool MazeInsight::generate(AppSettings& s) {
    const SeedInput input = parseSeed(s.seedText);
    if (!input.valid) return false;
    const uint32_t used = generateMaze(s, input.seed);
    shownSeed = used;
    // A copy of the recipe: settings changed later must not alter what the replay builds.
    recipe = mazeRecipeOf(s);
    recipeSeed = used;
    // Null for a dynamic maze, which turns the generation replay off in canReplayGeneration.
    generatedMaze = s.mazeType == Static ? s.mazeGraph : nullptr;
    generationBuilt = generationActive = generationPlaying = false;
    // searchRecorded stays as it is; the new graph makes the key differ, and followSearch records
    // again when needed.
    searchActive = searchPlaying = false;
    compareRows.clear();
    return true;
}

// ---------------------------------------------------------------- generation

bool MazeInsight::canReplayGeneration(const AppSettings& s) const {
    // Compares the pointers, not the contents: a maze put in place by other means than generate()
    // has no matching recipe. Holding generatedMaze also keeps its address from being reused by
    // another graph.
    return s.mazeGenerated && s.mazeType == Static && generatedMaze && s.mazeGraph == generatedMaze;
}

const GenerationReplay* MazeInsight::generationShown(const AppSettings& s) const {
    return generationActive && generationBuilt && canReplayGeneration(s) ? &generation : nullptr;
}

void MazeInsight::ensureGenerationReplay(const AppSettings& s) {
    // Built at most once per generate(), unless release() dropped the GL side.
    if (generationBuilt) return;
    // The same recipe and seed make the same maze again, this time with its
    // steps written down; the window's Generate never pays for recording.
    GenerationRecorder recorder;
    buildMaze(recipe, recipeSeed, &recorder);
    generation = GenerationReplay(generatedMaze, recorder.events());
    generationGeometry.build(*generatedMaze, wideLinePixels(s.lineWidth), s.viewport());
    generationRenderer.setGeometry(generationGeometry);
    // Matches no step, so the next drawGeneration uploads visibility and marks.
    generationDrawnStep = -1;
    generationBuilt = true;
}

void MazeInsight::playGeneration(AppSettings& s) {
    if (!canReplayGeneration(s)) return;
    ensureGenerationReplay(s);
    // A paused replay goes on from its step; one that is not shown or has ended begins again.
    if (!generationActive || generation.atEnd()) generation.restart();
    // A replay without steps is at its end right after restart, so the finished maze stays on
    // screen.
    generationActive = !generation.atEnd();
    generationPlaying = generationActive;
    // Time spent paused must not be owed as steps.
    generationClock.start(s.monotonicNow());
}

void MazeInsight::stepGeneration(AppSettings& s) {
    if (!canReplayGeneration(s)) return;
    ensureGenerationReplay(s);
    if (!generationActive || generation.atEnd()) generation.restart();
    generationPlaying = false;
    generation.stepForward();
    // The last step hands the screen back to the finished maze.
    generationActive = !generation.atEnd();
}

bool MazeInsight::canStepEvolution(const AppSettings& s) const {
    return s.mazeType == Dynamic && s.mazeGenerated && s.automaton;
}

void MazeInsight::stepEvolution(AppSettings& s) {
    if (canStepEvolution(s)) advanceEvolution(s);
}

void MazeInsight::endGeneration() {
    generationPlaying = false;
    generationActive = false;
    if (generationBuilt) generation.toEnd();
}

// ---------------------------------------------------------------- search

MazeInsight::SearchKey MazeInsight::currentSearchKey(const AppSettings& s) const {
    SearchKey key;
    key.graph = s.currentMazeGraph();
    // A null graph is the sign for nothing to search; canReplaySearch and followSearch test only
    // that.
    if (!key.graph || key.graph->getNodeCount() == 0 || !validSolver(s.solverType)) key.graph = nullptr;
    key.solver = s.solverType;
    // Only A* reads the heuristic, so changing it under another solver does not record the search
    // again.
    key.heuristic = s.solverType == AStar ? s.heuristicType : -1;
    key.windowWidth = s.windowWidth;
    key.windowHeight = s.windowHeight;
    key.gridSize = s.gridSize;
    // The colour is part of the key because it is baked into the explored mesh.
    key.color = s.exploredColor;
    return key;
}

bool MazeInsight::canReplaySearch(const AppSettings& s) const {
    return s.mazeGenerated && currentSearchKey(s).graph != nullptr;
}

void MazeInsight::recordSearch(const AppSettings& s, const SearchKey& key) {
    const std::shared_ptr<Graph>& g = key.graph;
    const Point start = startPointOf(*g);
    const Point end = endPointOf(*g);
    SearchRecorder recorder;
    std::vector<Point> path;
    switch (s.solverType) {
        case BreadthFirstSearch:
            path = solveBreadthFirstSearch(g, start, end, s.windowWidth, recorder);
            break;
        case Dijkstra:
            path = solveDijkstra(g, start, end, s.windowWidth, recorder);
            break;
        default:
            path = solveAStar(g, start, end, s.heuristicType, s.windowWidth, recorder);
            break;
    }
    // Both values describe the old replay and must be read before it is replaced. With nothing
    // recorded yet it counts as ended.
    const int previousStep = search.step();
    const bool wasAtEnd = !searchRecorded || search.atEnd();
    search = SearchReplay(g->getNodeCount(), recorder.events(), std::move(path));
    // A replay under way keeps its place on the new search (a dynamic maze
    // re-solves every generation); the explored set shows all of it.
    if (!searchActive || wasAtEnd)
        search.toEnd();
    else
        search.advance(previousStep);
    ExploredMesh mesh =
        exploredMeshData(*g, search.expansionOrder(), s.exploredColor, overlayWidthPixels(s.lineWidth), s.viewport());
    exploredEnds = std::move(mesh.indexEnds);
    updateMesh(exploredMesh, mesh.mesh);
    searchKey = key;
    searchRecorded = true;
    // The new search may stand at the same step number with a different frontier, so the marks
    // have to be forced.
    marksStep = -1;
    exploredLayer.invalidate();
}

void MazeInsight::followSearch(const AppSettings& s) {
    // Nothing is solved or laid out while neither the replay nor the explored set is shown.
    if (!searchActive && !s.showExplored) return;
    const SearchKey key = currentSearchKey(s);
    if (!key.graph) {
        searchActive = searchPlaying = false;
        return;
    }
    if (!searchRecorded || !(key == searchKey)) recordSearch(s, key);
}

void MazeInsight::playSearch(AppSettings& s) {
    if (!canReplaySearch(s)) return;
    const bool wasActive = searchActive;
    // Must be set before followSearch, which otherwise returns early when the explored set is off.
    // The earlier value is kept to tell a resume from a fresh start.
    searchActive = true;
    followSearch(s);
    if (!wasActive || search.atEnd()) search.restart();
    searchPlaying = true;
    searchClock.start(s.monotonicNow());
}

void MazeInsight::stepSearch(AppSettings& s) {
    if (!canReplaySearch(s)) return;
    const bool wasActive = searchActive;
    searchActive = true;
    followSearch(s);
    if (!wasActive || search.atEnd()) search.restart();
    searchPlaying = false;
    search.stepForward();
}

void MazeInsight::endSearch(AppSettings& s) {
    if (!canReplaySearch(s)) return;
    // Stays active at the end, unlike endGeneration, so the closing path remains on screen.
    searchActive = true;
    followSearch(s);
    searchPlaying = false;
    search.toEnd();
}

// ---------------------------------------------------------------- frame

void MazeInsight::advanceReplays(AppSettings& s) {
    if (generationPlaying) {
        // The maze can be replaced while its generation plays; the replay then stops instead of
        // drawing over the new one.
        if (!canReplayGeneration(s)) {
            generationPlaying = generationActive = false;
        } else {
            generation.advance(generationClock.due(s.monotonicNow(), s.replaySpeed));
            if (generation.atEnd()) generationPlaying = generationActive = false;
        }
    }
    // Comes before the advance so that the owed steps go to the search of the current graph.
    followSearch(s);
    if (searchPlaying && searchActive) {
        search.advance(searchClock.due(s.monotonicNow(), s.replaySpeed));
        // Only the playing stops; the finished search remains shown.
        if (search.atEnd()) searchPlaying = false;
    }
}

void MazeInsight::drawGeneration(const AppSettings& s) {
    const Viewport vp = s.viewport();
    const int width = overlayWidthPixels(s.lineWidth);
    if (generationDrawnStep != generation.step()) {
        // The cells visited so far live; the corridors carved so far join them.
        const std::shared_ptr<Graph> soFar = generation.graphSoFar();
        const std::vector<uint8_t>& visited = generation.visited();
        const int n = std::min(soFar->getNodeCount(), static_cast<int>(visited.size()));
        for (int i = 0; i < n; ++i)
            soFar->node(i).setAlive(visited[static_cast<std::size_t>(i)] != 0);
        generationGeometry.updateVisibility(*soFar);
        generationRenderer.updateVisibility(generationGeometry);
        MeshData marks;
        appendNodeSquares(marks, *generatedMaze, generation.stack(), width, s.frontierColor, vp);
        // A negative cell means there is no current one to mark.
        if (generation.currentCell() >= 0)
            appendNodeSquares(marks, *generatedMaze, {generation.currentCell()}, width, s.exploredColor, vp);
        updateMesh(generationMarks, marks);
        generationDrawnStep = generation.step();
    }
    glDisable(GL_BLEND);
    // With true only live cells are drawn, which hides those not yet visited.
    generationRenderer.drawMaze(s.mazePathsColor, s.jointSize, true, vp);
    drawMesh(generationMarks, GL_TRIANGLES);
}

bool MazeInsight::searchOverlayShown(const AppSettings& s) const {
    return (searchActive || s.showExplored) && searchRecorded && searchKey.graph && !exploredEnds.empty();
}

void MazeInsight::drawSearchOverlay(const AppSettings& s) {
    // Without a replay the whole explored set is shown.
    const int step = searchActive ? search.step() : search.stepCount();
    // Entry k - 1 holds how many indices k steps cover. With ends 6, 12, 18, step 2 draws 12, step
    // 5 is held to the last entry and draws 18, and step 0 draws none. searchOverlayShown has
    // ruled out an empty list.
    const uint32_t indices =
        step > 0
            ? exploredEnds[static_cast<std::size_t>(std::min<int>(step, static_cast<int>(exploredEnds.size())) - 1)]
            : 0;
    // The layer under the explored set also changes with these two colours.
    if (!(layerBackground == s.backgroundColor) || !(layerPaths == s.mazePathsColor)) {
        exploredLayer.invalidate();
        layerBackground = s.backgroundColor;
        layerPaths = s.mazePathsColor;
    }
    exploredLayer.draw([&s] { drawMazeLayer(s); }, exploredMesh, indices);
    if (!searchActive) return;
    glDisable(GL_BLEND);
    if (marksStep != step || !(marksColor == s.frontierColor)) {
        updateMesh(marksMesh, nodeSquaresMeshData(*searchKey.graph, search.frontier(), overlayWidthPixels(s.lineWidth),
                                                  s.frontierColor, s.viewport()));
        marksStep = step;
        marksColor = s.frontierColor;
    }
    drawMesh(marksMesh, GL_TRIANGLES);
    // The path closes the replay even when the solution is not shown.
    if (search.atEnd() && !s.showSolution && s.solvable) {
        // With showSolution on, drawMarkersAndPaths blends the same quads just afterwards; drawing
        // them here as well would make the path denser.
        glEnable(GL_BLEND);
        drawMesh(s.solutionMesh, GL_TRIANGLES);
        glDisable(GL_BLEND);
    }
}

void MazeInsight::drawMazeArea(AppSettings& s) {
    advanceReplays(s);
    if (generationShown(s) != nullptr) {
        drawGeneration(s);
        // Markers and paths belong to the finished maze and are left out here.
        return;
    }
    if (searchOverlayShown(s))
        drawSearchOverlay(s);
    else
        drawMazeLayer(s);
    drawMarkersAndPaths(s);
}

void MazeInsight::release() {
    generationRenderer.destroy();
    exploredMesh.destroy();
    marksMesh.destroy();
    generationMarks.destroy();
    exploredLayer.destroy();
    // Clearing the flags makes the next use record and upload again rather than draw destroyed
    // buffers.
    generationBuilt = false;
    searchRecorded = false;
    generationDrawnStep = marksStep = -1;
}

// ---------------------------------------------------------------- statistics

const MazeInsight::Figures& MazeInsight::figures(const AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0) {
        figureCache = Figures{};
        figuresGraph = nullptr;
        return figureCache;
    }
    const int px = s.player ? s.player->getX() : 0;
    const int py = s.player ? s.player->getY() : 0;
    // Holding figuresGraph keeps the old graph alive, so an equal pointer really means the same
    // graph.
    if (figureCache.valid && figuresGraph == g && figuresSolver == s.solverType &&
        figuresHeuristic == s.heuristicType && figuresPlayerX == px && figuresPlayerY == py)
        return figureCache;
    figureCache.valid = true;
    figureCache.graph = computeGraphStatistics(*g);
    const Point end = endPointOf(*g);
    figureCache.fromStart = measureSearch(g, s.solverType, s.heuristicType, startPointOf(*g), end, s.windowWidth);
    figureCache.fromPlayer =
        s.player ? measureSearch(g, s.solverType, s.heuristicType, {px, py}, end, s.windowWidth) : SearchStatistics{};
    figuresGraph = g;
    figuresSolver = s.solverType;
    figuresHeuristic = s.heuristicType;
    figuresPlayerX = px;
    figuresPlayerY = py;
    return figureCache;
}

// Runs on request only; the rows stay until the next call or generate().
void MazeInsight::compare(const AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0) {
        compareRows.clear();
        return;
    }
    compareRows = compareSearches(g, startPointOf(*g), endPointOf(*g), s.windowWidth);
}
