#include "app/Commands.h"

#include <cassert>

#include "automaton/Rulestring.h"
#include "render/MeshUpload.h"
#include "render/WideLines.h"
#include "solving/Search.h"

namespace {

// Debug builds check that the bits read off the alive flags are those the
// neighbour lists give.
[[maybe_unused]] bool visibilityAgrees(const MazeGeometry& geometry, const Graph& state) {
    MazeGeometry fromLists = geometry;
    return fromLists.updateVisibility(state) && fromLists.visibilityWords() == geometry.visibilityWords();
}

std::vector<Point> solvePath(const AppSettings& s, const std::shared_ptr<Graph>& g, const Point& from,
                             const Point& to) {
    return solveWith(s.solverType, s.heuristicType, g, from, to, s.windowWidth);
}

}  // namespace

void rebuildBackgroundMesh(AppSettings& s) {
    updateMesh(s.backgroundMesh, backgroundMeshData(s.viewport(), s.backgroundColor));
    s.mazeLayer.invalidate();
}

void rebuildMazeMesh(AppSettings& s) {
    const std::shared_ptr<Graph> state = s.currentMazeGraph();
    if (!state) return;
    // Every generation's corridors are edges of the automaton's base graph, so
    // that graph's layout serves them all. (AppSettings' baseGraph may belong
    // to a static maze generated since.)
    std::shared_ptr<const Graph> layout = state;
    std::shared_ptr<const Graph> base;
    if (s.mazeType == Dynamic && s.automaton) base = s.automaton->getBaseGraph();
    if (base && base->getNodeCount() == state->getNodeCount()) layout = base;
    const int width = wideLinePixels(s.lineWidth);
    const Viewport vp = s.viewport();
    bool laidOut = false;
    const auto lay = [&](const std::shared_ptr<const Graph>& g) {
        s.mazeGeometry.build(*g, width, vp);
        s.mazeLayout = g;
        s.mazeLayoutWidth = width;
        s.mazeLayoutViewport = vp;
        laidOut = true;
    };
    if (layout != s.mazeLayout || width != s.mazeLayoutWidth || !(vp == s.mazeLayoutViewport)) lay(layout);
    // A generation's corridors are exactly the base edges between its live
    // cells, so its alive flags say everything.
    const bool generation = layout == base && layout != state;
    const bool shown = generation ? s.mazeGeometry.updateVisibilityFromCells(*state)
                                  : s.mazeGeometry.updateVisibility(*state);
    assert(!generation || visibilityAgrees(s.mazeGeometry, *state));
    // A graph with a corridor the layout lacks is laid out on its own.
    if (!shown) {
        lay(state);
        s.mazeGeometry.updateVisibility(*state);
    }
    if (laidOut) {
        s.mazeRenderer.setGeometry(s.mazeGeometry);
        s.mazeBytesUploaded = s.mazeGeometry.corridorCorners().size() * sizeof(NdcPoint) +
                              s.mazeGeometry.nodeCentres().size() * 4 * sizeof(NdcPoint) +
                              s.mazeGeometry.visibilityWords().size() * sizeof(uint32_t);
    } else {
        s.mazeBytesUploaded = s.mazeRenderer.updateVisibility(s.mazeGeometry);
    }
    s.mazeLayer.invalidate();
}

namespace {

constexpr float kPlayerPathWidth = 3.0f;

float solutionWidth(const AppSettings& s) { return s.lineWidth * 0.33f; }

}  // namespace

void releaseMeshes(AppSettings& s) {
    s.backgroundMesh.destroy();
    s.mazeRenderer.destroy();
    s.mazeLayer.destroy();
    s.solutionMesh.destroy();
    s.playerPathMesh.destroy();
    s.solutionFromPlayerMesh.destroy();
}

void rebuildPlayerPathMesh(AppSettings& s) {
    if (!s.player) return;
    const auto& path = s.player->pathRef();
    if (path.empty()) return;
    updateMesh(s.playerPathMesh, pathQuadsMeshData(path, kPlayerPathWidth, s.playerPathColor, s.viewport()));
}

void rebuildSolutionMesh(AppSettings& s) {
    if (s.solutionPath.empty()) return;
    updateMesh(s.solutionMesh, pathQuadsMeshData(s.solutionPath, solutionWidth(s), s.solutionColor, s.viewport()));
}

void rebuildSolutionFromPlayerMesh(AppSettings& s) {
    if (s.solutionFromPlayerPath.empty()) return;
    updateMesh(s.solutionFromPlayerMesh, pathQuadsMeshData(s.solutionFromPlayerPath, solutionWidth(s),
                                                           s.solutionFromPlayerColor, s.viewport()));
}

MazeRecipe mazeRecipeOf(const AppSettings& s) {
    MazeRecipe r;
    r.layout = s.baseGraphType;
    r.height = s.windowHeight;
    r.jitter = s.nonGrid;
    r.gridSize = s.gridSize;
    r.dynamic = s.mazeType == Dynamic;
    r.generator = s.generatorType == DepthFirstSearch ? 0 : 1;
    r.verticalBias = s.verticalBias;
    r.cycleBias = s.cycleBias;
    r.rulestring = s.rulestring;
    r.neighborhood = s.neighborhoodType;
    r.initialSquareSize = s.initialSquareSize;
    return r;
}

uint32_t generateMaze(AppSettings& s, std::optional<uint32_t> seed, GenerationRecorder* recorder) {
    s.mazeGenerated = true;
    if (s.mazeType != Static && s.mazeType != Dynamic) {
        resetMaze(s);
        return seed.value_or(0);
    }
    BuiltMaze built = buildMaze(mazeRecipeOf(s), seed, s.mazeType == Static ? recorder : nullptr);
    s.baseGraph = built.baseGraph;
    if (s.mazeType == Static) {
        s.mazeGraph = built.mazeGraph;
    } else {
        s.neighborhoodGraph = built.neighborhoodGraph;
        s.automaton = built.automaton;
    }
    rebuildMazeMesh(s);
    resetMaze(s);
    return built.seed;
}

void resetMaze(AppSettings& s) {
    if (s.mazeType == Static) {
        if (!s.mazeGraph || s.mazeGraph->getNodeCount() == 0) return;
        const Point start = startPointOf(*s.mazeGraph);
        s.player = std::make_unique<Player>(start.x, start.y);
    } else if (s.mazeType == Dynamic) {
        if (!s.automaton || s.automaton->getGraph()->getNodeCount() == 0) return;
        const Point start = startPointOf(*s.automaton->getGraph());
        s.player = std::make_unique<Player>(start.x, start.y);
        s.automaton->reset();
        rebuildMazeMesh(s);
    } else {
        return;
    }
    s.solved = false;
    updateSolutions(s);
    rebuildPlayerPathMesh(s);
}

void clearMaze(AppSettings& s) { s.mazeGenerated = false; }

void updateSolutions(AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (g && g->getNodeCount() > 0 && s.player && validSolver(s.solverType)) {
        const Point start = startPointOf(*g);
        const Point end = endPointOf(*g);
        const Point at{s.player->getX(), s.player->getY()};
        s.solvable = isSolvable(g, start, end, s.windowWidth);
        s.solutionPath = solvePath(s, g, start, end);
        s.solvableFromPlayer = isSolvable(g, at, end, s.windowWidth);
        s.solutionFromPlayerPath = solvePath(s, g, at, end);
    }
    if (s.solvable) rebuildSolutionMesh(s);
    if (s.solvableFromPlayer) rebuildSolutionFromPlayerMesh(s);
}

void updateSolutionFromPlayer(AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0 || !s.player || !validSolver(s.solverType)) return;
    const Point end = endPointOf(*g);
    const Point at{s.player->getX(), s.player->getY()};
    s.solvableFromPlayer = isSolvable(g, at, end, s.windowWidth);
    s.solutionFromPlayerPath = solvePath(s, g, at, end);
}

void updateSolvedFlag(AppSettings& s) {
    if (s.solved) return;
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0 || !s.player) return;
    const Point end = endPointOf(*g);
    s.solved = s.player->getX() == end.x && s.player->getY() == end.y;
}

bool handlePointerMove(AppSettings& s, double xpos, double ypos) {
    if (!s.mazeGenerated || !s.player) return false;
    std::shared_ptr<Graph> g;
    if (s.mazeType == Static) {
        g = s.mazeGraph;
    } else if (s.mazeType == Dynamic) {
        if (!s.evolutionPaused || !s.automaton) return false;
        g = s.automaton->getGraph();
    }
    if (!g) return false;
    StepContext ctx{s.panelWidth, s.windowWidth, s.windowHeight, s.gridSize, s.mazeType == Dynamic};
    const int target = pointerStepTarget(*g, *s.player, xpos, ypos, ctx);
    if (target < 0) return false;
    s.player->moveTo(g->node(target).getX(), g->node(target).getY());
    updateSolvedFlag(s);
    updateSolutionFromPlayer(s);
    rebuildPlayerPathMesh(s);
    if (s.solvableFromPlayer) rebuildSolutionFromPlayerMesh(s);
    return true;
}

void relocatePlayerToAliveNode(AppSettings& s) {
    if (!s.automaton || !s.player) return;
    const Graph& g = *s.automaton->getGraph();
    const int target = relocationTarget(g, *s.player, s.windowWidth);
    if (target < 0) return;
    s.player->moveTo(g.node(target).getX(), g.node(target).getY());
    rebuildPlayerPathMesh(s);
}

void advanceEvolution(AppSettings& s) {
    if (!s.automaton) return;
    s.automaton->evolve();
    rebuildMazeMesh(s);
    s.evolutionReferenceNs = s.monotonicNow();
    relocatePlayerToAliveNode(s);
    updateSolutions(s);
    updateSolvedFlag(s);
}

bool checkEvolutionTimer(AppSettings& s) {
    if (!s.mazeGenerated || s.evolutionPaused || s.mazeType != Dynamic) return false;
    if (!evolutionStepDue(s.monotonicNow() - s.evolutionReferenceNs, s.speed)) return false;
    advanceEvolution(s);
    return true;
}

void onMazeTypeChanged(AppSettings& s) {
    s.mazeGenerated = false;
    s.solvable = false;
    s.solvableFromPlayer = false;
    s.solved = false;
}

void onGridSizeEdited(AppSettings& s) {
    s.gridSize = clampGridSize(s.gridSize);
    s.updateDerivedMetrics();
    s.mazeGenerated = false;
}

void onHorizontalBiasEdited(AppSettings& s) { s.verticalBias = 1.0f - s.horizontalBias; }
void onVerticalBiasEdited(AppSettings& s) { s.horizontalBias = 1.0f - s.verticalBias; }

void onRulestringEdited(AppSettings& s, const std::string& text) {
    if (text.size() <= kRulestringFieldCapacity && isValidRulestring(text)) s.rulestring = text;
}

void onInitialSquareSizeEdited(AppSettings& s) {
    s.initialSquareSize = clampInitialSquareSize(s.initialSquareSize, s.gridDimension());
}

void onFontSizeEdited(AppSettings& s) { s.fontSize = clampFontSize(s.fontSize); }

void applyWindowSize(AppSettings& s, int width, int height) {
    s.windowWidth = width;
    s.windowHeight = height;
    s.updateDerivedMetrics();
    rebuildBackgroundMesh(s);
    // The maze was built for the old size; it stays hidden until Generate.
    s.mazeGenerated = false;
}

ColorRGBA styleBackgroundColor(int style) {
    switch (style) {
    case 1: return rgb255(240, 240, 240);
    case 2: return rgb255(38, 38, 38);
    default: return rgb255(29, 29, 29);
    }
}

void onStyleChanged(AppSettings& s) {
    s.backgroundColor = styleBackgroundColor(s.guiStyle);
    rebuildBackgroundMesh(s);
}
