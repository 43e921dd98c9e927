/*
 * Carries out the user's commands on the settings record: building, opening, editing, walking,
 * evolving and solving a maze. A new maze goes from mazeRecipeOf through buildMaze into the
 * record; resetMaze then puts a new player on the start and updateSolutions searches from the
 * start and from the player. Edits go through applyEdits, which starts again from the kept,
 * unedited maze. The functions share no state but the record, so the order in which its fields are
 * set matters: metrics before meshes, edits before the graph, the player before the searches.
 */
#include "app/Commands.h"

#include <algorithm>

#include "automaton/Rulestring.h"
#include "maze/RecipeText.h"
#include "render/MeshUpload.h"
#include "render/WideLines.h"
#include "solving/Search.h"

namespace {

// The options are read at the call, so a changed solver, cost or weight shows only once one of the
// update functions has run again.
std::vector<Point> solvePath(const AppSettings& s, const std::shared_ptr<Graph>& g, const Point& from,
                             const Point& to) {
    return solveWith(searchOptionsOf(s), g, from, to, s.windowWidth);
}

}  // namespace

void rebuildBackgroundMesh(AppSettings& s) {
    updateMesh(s.backgroundMesh, backgroundMeshData(s.viewport(), s.backgroundColor));
}

namespace {

constexpr float kPlayerPathWidth = 3.0f;

// About a third of the corridor's width, so the line stays inside the corridor: a lineWidth of 10
// gives 3.3.
float solutionWidth(const AppSettings& s) { return s.lineWidth * 0.33f; }

}  // namespace

// Without a player or a trail nothing is uploaded and the mesh keeps its last contents;
// generateMaze therefore uploads an empty one itself when a maze has no nodes.
void rebuildPlayerPathMesh(AppSettings& s) {
    if (!s.player) return;
    const auto& path = s.player->pathRef();
    if (path.empty()) return;
    updateMesh(s.playerPathMesh, pathQuadsMeshData(path, kPlayerPathWidth, s.playerPathColor, s.viewport()));
}

// An empty path leaves the last mesh in its buffers, so whether there is a solution must be read
// from s.solvable, not from the mesh.
void rebuildSolutionMesh(AppSettings& s) {
    if (s.solutionPath.empty()) return;
    updateMesh(s.solutionMesh, pathQuadsMeshData(s.solutionPath, solutionWidth(s), s.solutionColor, s.viewport()));
}

void rebuildSolutionFromPlayerMesh(AppSettings& s) {
    if (s.solutionFromPlayerPath.empty()) return;
    updateMesh(s.solutionFromPlayerMesh,
               pathQuadsMeshData(s.solutionFromPlayerPath, solutionWidth(s), s.solutionFromPlayerColor, s.viewport()));
}

MazeRecipe mazeRecipeOf(const AppSettings& s) {
    MazeRecipe r;
    r.layout = s.baseGraphType;
    // Height and grid size together fix the nodes a side: 2160 at grid size 10 makes 215.
    r.height = s.windowHeight;
    r.jitter = s.nonGrid;
    r.gridSize = s.gridSize;
    r.dynamic = s.mazeType == Dynamic;
    // A generator the catalogue does not know, or one that does not take the
    // layout (the panel never leaves one selected), builds Kruskal's.
    const CatalogueEntry* generator = generatorChoices().find(s.generatorType);
    r.shape = s.shapeType;
    r.generator = generator && appliesTo(*generator, s.baseGraphType, s.shapeType) ? s.generatorType : KruskalModified;
    r.verticalBias = s.verticalBias;
    r.cycleBias = s.cycleBias;
    r.newestShare = s.newestShare;
    r.braid = s.braid;
    r.rulestring = s.rulestring;
    r.neighborhood = s.neighborhoodType;
    r.initialSquareSize = s.initialSquareSize;
    r.seed = parseSeed(s.seedText).seed;
    r.search.solver = s.solverType;
    r.search.heuristic = s.heuristicType;
    r.search.cost = s.costType;
    r.search.heuristicWeight = s.heuristicWeight;
    r.edits = s.edits;
    // The panel's grid size may have been edited since the file was opened, so the recipe names
    // the size the file's maze was fitted at.
    if (s.openedMaze) {
        r.map = s.openedMaze->name;
        r.gridSize = s.openedMaze->gridSize;
    }
    return r;
}

// Returns the reason the recipe cannot be shown here, or an empty string when it can. It changes
// nothing, so a caller that asks before applyRecipe keeps its settings on a refusal.
std::string recipeMismatch(const AppSettings& s, const MazeRecipe& r) {
    if (!r.map.empty()) {
        if (s.openedMaze && s.openedMaze->name == r.map) return "";
        return "the recipe's maze is the file " + r.map +
               ": open that file first (drop it on the window, or File > Open...), then the recipe";
    }
    // Clamped as onGridSizeEdited will clamp it, so the side compared is the one applyRecipe would
    // bring about.
    const int side = sideOf(s.windowHeight, clampGridSize(r.gridSize));
    if (side != r.side())
        return "the recipe's maze has " + std::to_string(r.side()) + " nodes a side; at grid size " +
               std::to_string(r.gridSize) + " this window makes " + std::to_string(side);
    // onRulestringEdited ignores a rule of this length, so without this test the maze would evolve
    // under the rule already in the panel.
    if (r.dynamic && r.rulestring.size() > kRulestringFieldCapacity)
        return "the recipe's rule is longer than the Rulestring field's " + std::to_string(kRulestringFieldCapacity) +
               " characters";
    return "";
}

namespace {

// The search a recipe names (the defaults when it names none).
void applySearchOf(AppSettings& s, const MazeRecipe& r) {
    // A number the catalogue does not list leaves the panel's present choice standing. The weight
    // is forced into its range instead: 7.5 becomes 5.
    if (solverChoices().find(r.search.solver)) s.solverType = r.search.solver;
    if (heuristicChoices().find(r.search.heuristic)) s.heuristicType = r.search.heuristic;
    if (costChoices().find(r.search.cost)) s.costType = r.search.cost;
    s.heuristicWeight = std::clamp(r.search.heuristicWeight, 1.0f, 5.0f);
}

// The opened file's maze, shown afresh with s.edits over it.
void showOpenedMaze(AppSettings& s) {
    const OpenedMaze& m = *s.openedMaze;
    // The type must be Static before applyEdits and resetMaze, which branch on it.
    // onMazeTypeChanged also hides the maze, which the lines below show again.
    if (s.mazeType != Static) {
        s.mazeType = Static;
        onMazeTypeChanged(s);
    }
    // Taken as the file was fitted, without a clamp; generateMaze clamps it when a generated maze
    // takes over. The metrics follow at once because the solution meshes built below use
    // lineWidth.
    s.gridSize = m.gridSize;
    s.updateDerivedMetrics();
    // The file's maze is its own grid: a corridor closed by an edit can be
    // opened again, and none other.
    s.gridGraph = m.graph;
    s.generatedGraph = m.graph;
    s.baseGraph = std::make_shared<Graph>(*m.graph);
    s.mazeGraph = s.baseGraph;
    s.nodesLeftOut = 0;
    // A file without weights is level ground, as maze-cli takes it.
    s.generatedTerrain =
        m.terrain.empty() ? std::vector<uint8_t>(static_cast<std::size_t>(m.graph->getNodeCount()), 1) : m.terrain;
    // Edits that do not fit are dropped as a whole, before applyEdits could use them, and the
    // reason stays for the panel.
    s.editsProblem = editsProblem(s.edits, m.graph.get(), m.graph->getNodeCount());
    if (!s.editsProblem.empty()) s.edits = MazeEdits{};
    s.mazeGenerated = true;
    // applyEdits makes the graph with its corridors toggled; resetMaze then takes the start from
    // it and begins a new trail.
    applyEdits(s);
    resetMaze(s);
}

}  // namespace

// Sets the panel only, unless the recipe names a file: a generated maze still has to be built by
// generateMaze afterwards. Callers check recipeMismatch first, since nothing is refused here.
void applyRecipe(AppSettings& s, const MazeRecipe& r) {
    if (!r.map.empty()) {
        // The open file's maze with the recipe's search and edits.
        applySearchOf(s, r);
        // Must be set before showOpenedMaze, which applies these edits and solves with the search
        // chosen above.
        s.edits = r.edits;
        s.seedText.clear();
        if (s.openedMaze) showOpenedMaze(s);
        return;
    }
    s.baseGraphType = r.layout;
    s.nonGrid = r.jitter;
    s.shapeType = r.shape;
    if (s.gridSize != r.gridSize) {
        s.gridSize = r.gridSize;
        // Comes before the initial square size, which is clamped against gridDimension() further
        // down.
        onGridSizeEdited(s);
    }
    const int32_t type = r.dynamic ? Dynamic : Static;
    if (s.mazeType != type) {
        s.mazeType = type;
        onMazeTypeChanged(s);
    }
    if (r.dynamic) {
        onRulestringEdited(s, r.rulestring);
        s.neighborhoodType = r.neighborhood;
        s.initialSquareSize = r.initialSquareSize;
        onInitialSquareSizeEdited(s);
    } else {
        s.generatorType = r.generator;
        s.newestShare = r.newestShare;
        s.braid = r.braid;
        // Any other generator's recipe leaves both biases and the cycle bias in the panel as they
        // were.
        if (r.generator == KruskalModified) {
            s.verticalBias = r.verticalBias;
            onVerticalBiasEdited(s);
            s.cycleBias = r.cycleBias;
        }
    }
    s.seedText = r.seed ? std::to_string(*r.seed) : std::string();
    applySearchOf(s, r);
    s.edits = r.edits;
}

// Returns true when the text was taken into the settings. An empty fragment returns false without
// setting a problem, as there is nothing to complain of.
bool openAddress(AppSettings& s, const std::string& fragment, bool& generateNow, std::string* problem) {
    generateNow = false;
    if (fragment.empty()) return false;
    // The window's own answer to the text pasted into the Seed field.
    RecipeReading read = readRecipe(fragment);
    if (read.recipe) {
        const MazeRecipe& recipe = *read.recipe;
        read.error = recipeMismatch(s, recipe);
        if (!read.error.empty()) {
            if (problem) *problem = read.error;
            return false;
        }
        // "seed=N" alone keeps its old meaning: the seed stands in the Seed
        // field for every Generate.
        if (fragment.rfind("seed=", 0) == 0 && fragment.find('&') == std::string::npos) {
            // "seed=42" puts 42 in the field and leaves generateNow false; with an "&" in the text
            // the whole recipe is applied instead.
            s.seedText = std::to_string(recipe.seed.value_or(0));
            return true;
        }
        applyRecipe(s, recipe);
        // A recipe that names a file has already been shown by applyRecipe, and generating would
        // put another maze in its place.
        generateNow = recipe.map.empty();
        return true;
    }
    // An older address may carry "seed=N" among parts of its own.
    std::size_t start = 0;
    // Walks the parts between "&" signs. In "a=1&seed=42" the first part ends at 3, so start
    // becomes 4 and the second part gives 42. On the last part amp is the text's size, so start
    // passes it and the loop ends.
    while (fragment.size() <= kMaxRecipeTextLength && start <= fragment.size()) {
        const std::size_t amp = std::min(fragment.find('&', start), fragment.size());
        const std::string part = fragment.substr(start, amp - start);
        if (part.rfind("seed=", 0) == 0) {
            const SeedInput seed = parseSeed(std::string_view(part).substr(5));
            // "seed=" and ten digits make 15 characters, enough for the largest 32-bit seed,
            // 4294967295. A seed part that fails ends the scan; later parts are not tried.
            if (!seed.seed || part.size() > 15) break;
            s.seedText = std::to_string(*seed.seed);
            return true;
        }
        start = amp + 1;
    }
    if (problem) *problem = read.error;
    return false;
}

SearchOptions searchOptionsOf(const AppSettings& s) {
    SearchOptions o;
    o.solver = s.solverType;
    o.heuristic = s.heuristicType;
    o.cost = s.costType;
    o.weight = s.heuristicWeight;
    // A pointer into the record, not a copy: the options must not outlive s, and they see weights
    // painted later.
    o.terrain = &s.terrainWeights;
    return o;
}

uint32_t generateMaze(AppSettings& s, std::optional<uint32_t> seed, GenerationRecorder* recorder) {
    // A generated maze takes the place of an opened file's, at the panel's grid size.
    if (s.openedMaze) {
        // Must go before mazeRecipeOf is called, which would otherwise name the file and its grid
        // size in the recipe.
        s.openedMaze.reset();
        s.gridSize = clampGridSize(s.gridSize);
        s.updateDerivedMetrics();
    }
    s.openMessage.clear();
    s.mazeGenerated = true;
    if (s.mazeType != Static && s.mazeType != Dynamic) {
        resetMaze(s);
        return seed.value_or(0);
    }
    // Only a static maze's carving is recorded; for a dynamic one the recorder stays untouched.
    BuiltMaze built = buildMaze(mazeRecipeOf(s), seed, s.mazeType == Static ? recorder : nullptr, true);
    // Edits that do not fit the maze (a recipe's) are left out, and the panel says why.
    s.editsProblem = built.editsProblem;
    // Cleared before the painted weights and resetMaze read them, so that no part of a refused set
    // takes effect.
    if (!built.editsProblem.empty()) s.edits = MazeEdits{};
    s.baseGraph = built.baseGraph;
    s.nodesLeftOut = built.nodesLeftOut;
    // Kept without painted weights, because applyEdits starts from this copy each time.
    s.generatedTerrain = terrainWeights(*built.baseGraph, s.gridSize, built.seed);
    s.terrainWeights = s.generatedTerrain;
    applyPaintedWeights(s.terrainWeights, s.edits);
    s.gridGraph = built.grid;
    s.generatedGraph = built.generated;
    // The objects of the other maze type keep their last values; currentMazeGraph picks by type,
    // so they are not shown.
    if (s.mazeType == Static) {
        s.mazeGraph = built.mazeGraph;
    } else {
        s.neighborhoodGraph = built.neighborhoodGraph;
        s.automaton = built.automaton;
    }
    // A shape can leave no node of a small grid. Reset then has nothing to
    // put the player on, and nothing of the last maze (player, solutions,
    // flags, trail) stays on show over the empty one.
    if (built.baseGraph->getNodeCount() == 0) {
        s.player.reset();
        updateMesh(s.playerPathMesh, MeshData{});
        s.solutionPath.clear();
        s.solutionFromPlayerPath.clear();
        s.solvable = false;
        s.solvableFromPlayer = false;
        s.solved = false;
    }
    resetMaze(s);
    return built.seed;
}

namespace {

// The generation the automaton just made, kept as made, then with its cell edits.
void followGeneration(AppSettings& s) {
    // Stored before the cell edits, since applyEdits remakes the shown generation from it.
    // s.generation must already hold this generation's number, by which the edits are chosen.
    s.evolvedGeneration = s.automaton->getGraph();
    applyCellEditsAt(*s.automaton, s.edits, s.generation);
}

}  // namespace

// Starts the walk again on the maze that is there, with a new player and so a new trail; a dynamic
// maze also returns to generation 0. Without a graph or nodes it returns early and leaves player
// and flags as they are.
void resetMaze(AppSettings& s) {
    if (s.mazeType == Static) {
        if (!s.mazeGraph || s.mazeGraph->getNodeCount() == 0) return;
        const Point start = startPointOf(*s.mazeGraph, s.edits);
        s.player = std::make_unique<Player>(start.x, start.y);
    } else if (s.mazeType == Dynamic) {
        if (!s.automaton || s.automaton->getGraph()->getNodeCount() == 0) return;
        const Point start = startPointOf(*s.automaton->getGraph(), s.edits);
        s.player = std::make_unique<Player>(start.x, start.y);
        s.automaton->reset();
        s.generation = 0;
        followGeneration(s);
    } else {
        return;
    }
    // Needed here because updateSolvedFlag can set the flag but does not clear it.
    s.solved = false;
    updateSolutions(s);
    rebuildPlayerPathMesh(s);
}

// In a file of 100 nodes an end at node 99 is left out as the default, while an end at node 57
// becomes an edit.
MazeEdits editsAsOpened(const AppSettings& s) {
    MazeEdits e;
    if (!s.openedMaze) return e;
    const OpenedMaze& m = *s.openedMaze;
    // The first and last node are the defaults, which the recipe leaves out.
    if (m.start != 0) e.start = m.start;
    if (m.end != m.graph->getNodeCount() - 1) e.end = m.end;
    return e;
}

bool openMazeFile(AppSettings& s, const std::string& path) {
    auto refuse = [&](std::string why) {
        s.openMessage = std::move(why);
        s.openFailed = true;
        return false;
    };
    if (mazeFileKindOf(path) == MazeFileKind::Scenario) {
        if (!s.openedMaze || s.openedMaze->kind != MazeFileKind::GridMap || !s.mazeGenerated)
            return refuse(fileNameOf(path) + " is a scenario file: open its map first, then the scenarios");
        // The scenario is read into a copy, so a file that fails halfway leaves the opened maze as
        // it was.
        auto map = std::make_shared<OpenedMaze>(*s.openedMaze);
        std::string error;
        if (!openScenarioFile(path, *map, error)) return refuse(error);
        s.openedMaze = map;
        const MazeEdits ends = editsAsOpened(s);
        // Only the two ends are replaced; corridors toggled and weights painted on this map stay.
        s.edits.start = ends.start;
        s.edits.end = ends.end;
        applyEdits(s);
        resetMaze(s);
        s.openMessage = "Start and end from the first scenario of " + fileNameOf(path);
        s.openFailed = false;
        return true;
    }
    // Read in full before the record is touched, so a refused file changes only the message.
    MazeFileReading read = readMazeFileFor(path, s.windowHeight);
    if (!read.maze) return refuse(read.error);
    auto opened = std::make_shared<OpenedMaze>(std::move(*read.maze));
    const OpenedMaze& m = *opened;
    s.openedMaze = opened;
    // Goes between the two steps: it reads the s.openedMaze just set, and showOpenedMaze applies
    // the result. The last maze's edits end here.
    s.edits = editsAsOpened(s);
    showOpenedMaze(s);
    s.openMessage = "Opened " + m.name;
    if (m.kind != MazeFileKind::MazeText)
        s.openMessage += ", " + std::to_string(m.width) + " x " + std::to_string(m.height) + " cells, at grid size " +
                         std::to_string(m.gridSize) + " (the largest that fits)";
    else
        s.openMessage += " at grid size " + std::to_string(m.gridSize);
    s.openFailed = false;
    return true;
}

// Remakes the shown maze after s.edits changed. Unlike resetMaze it keeps the player and the
// trail, unless the node under the player is gone.
void applyEdits(AppSettings& s) {
    ++s.editsApplied;
    if (s.mazeType == Static && s.generatedGraph) {
        // From the generated maze every time: the maze depends on the edits,
        // not on the order they were made in, as a recipe rebuilds it.
        auto maze = std::make_shared<Graph>(*s.generatedGraph);
        applyCorridorToggles(*maze, s.edits);
        s.mazeGraph = maze;
        s.baseGraph = maze;
    }
    if (s.mazeType == Dynamic && s.automaton && s.evolvedGeneration) {
        // Cell edits go into a copy, so evolvedGeneration stays as the automaton made it for the
        // next edit. Assigning through getGraph() puts the edited generation into the automaton,
        // where walkableGraph finds it.
        auto generation = s.evolvedGeneration->copyWithOwnNodes();
        applyCellEdits(*generation, *s.automaton->getBaseGraph(), s.edits, s.generation);
        s.automaton->getGraph() = generation;
    }
    // Back to the unpainted weights first: a node of weight 3 painted 5 is 3 again once that edit
    // is undone.
    s.terrainWeights = s.generatedTerrain;
    applyPaintedWeights(s.terrainWeights, s.edits);
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0 || !s.player) return;
    const int at = g->findNearestNode(s.player->getX(), s.player->getY(), s.windowWidth);
    // A cell edit can kill the node the player stands on, and a search from there would start
    // outside the maze.
    if (at < 0 || !g->node(at).isAlive()) {
        const Point start = startPointOf(*g, s.edits);
        s.player->moveTo(start.x, start.y);
    }
    updateSolutions(s);
    // The edit may have moved the end onto the player, which solves the maze without a step.
    updateSolvedFlag(s);
    rebuildPlayerPathMesh(s);
}

// Only hides the maze: graphs, player and solutions stay in the record, but walkableGraph then
// returns none and the evolution timer stands still.
void clearMaze(AppSettings& s) { s.mazeGenerated = false; }

// Searches twice, from the start and from the player. If the maze, player or solver is missing,
// the old flags and paths stand and their meshes are rebuilt as they were.
void updateSolutions(AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (g && g->getNodeCount() > 0 && s.player && validSolver(s.solverType)) {
        const Point start = startPointOf(*g, s.edits);
        const Point end = endPointOf(*g, s.edits);
        const Point at{s.player->getX(), s.player->getY()};
        // Asks only whether the end can be reached. The path comes from the chosen solver in a
        // search of its own, and an empty one uploads no mesh.
        s.solvable = isSolvable(g, start, end, s.windowWidth);
        s.solutionPath = solvePath(s, g, start, end);
        s.solvableFromPlayer = isSolvable(g, at, end, s.windowWidth);
        s.solutionFromPlayerPath = solvePath(s, g, at, end);
    }
    if (s.solvable) rebuildSolutionMesh(s);
    if (s.solvableFromPlayer) rebuildSolutionFromPlayerMesh(s);
}

// The part of updateSolutions that a step can change; the solution from the start does not depend
// on the player. The mesh is left to the caller.
void updateSolutionFromPlayer(AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0 || !s.player || !validSolver(s.solverType)) return;
    const Point end = endPointOf(*g, s.edits);
    const Point at{s.player->getX(), s.player->getY()};
    s.solvableFromPlayer = isSolvable(g, at, end, s.windowWidth);
    s.solutionFromPlayerPath = solvePath(s, g, at, end);
}

void updateSolvedFlag(AppSettings& s) {
    // Once reached, the end counts as reached even when the player walks on, until a reset or a
    // change of maze type clears the flag.
    if (s.solved) return;
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    if (!g || g->getNodeCount() == 0 || !s.player) return;
    const Point end = endPointOf(*g, s.edits);
    // Exact comparison works because moveTo is given a node's own coordinates, not the pointer's.
    s.solved = s.player->getX() == end.x && s.player->getY() == end.y;
}

namespace {

// The graph the player walks on, or none while it may not walk (no maze, or a
// dynamic maze evolving).
std::shared_ptr<Graph> walkableGraph(const AppSettings& s) {
    if (!s.mazeGenerated || !s.player) return nullptr;
    if (s.mazeType == Static) return s.mazeGraph;
    if (s.mazeType == Dynamic && s.evolutionPaused && s.automaton) return s.automaton->getGraph();
    return nullptr;
}

StepContext stepContextOf(const AppSettings& s) {
    return StepContext{s.panelWidth, s.windowWidth, s.windowHeight, s.gridSize, s.mazeType == Dynamic};
}

// One accepted step, whichever input chose it: the trail, solved, and the
// solution from the player's new node.
void stepPlayerTo(AppSettings& s, const Graph& g, int target) {
    // Moves first, since the flag, the search and the trail below all read the player's position.
    s.player->moveTo(g.node(target).getX(), g.node(target).getY());
    updateSolvedFlag(s);
    updateSolutionFromPlayer(s);
    rebuildPlayerPathMesh(s);
    if (s.solvableFromPlayer) rebuildSolutionFromPlayerMesh(s);
}

}  // namespace

bool handlePointerMove(AppSettings& s, double xpos, double ypos) {
    // While editing, the pointer edits; the keys still walk.
    if (s.editMode) return false;
    const std::shared_ptr<Graph> g = walkableGraph(s);
    if (!g) return false;
    // The player can be dereferenced because walkableGraph returns none without one. A negative
    // target means the pointer asks for no step.
    const int target = pointerStepTarget(*g, *s.player, xpos, ypos, stepContextOf(s));
    if (target < 0) return false;
    stepPlayerTo(s, *g, target);
    return true;
}

bool handleKeyStep(AppSettings& s, StepDirection dir) {
    const std::shared_ptr<Graph> g = walkableGraph(s);
    if (!g) return false;
    const int target = keyStepTarget(*g, *s.player, dir, stepContextOf(s));
    if (target < 0) return false;
    stepPlayerTo(s, *g, target);
    return true;
}

// A new generation can kill the cell under the player. A negative target leaves the player in
// place; the solutions are the caller's to renew.
void relocatePlayerToAliveNode(AppSettings& s) {
    if (!s.automaton || !s.player) return;
    const Graph& g = *s.automaton->getGraph();
    const int target = relocationTarget(g, *s.player, s.windowWidth);
    if (target < 0) return;
    s.player->moveTo(g.node(target).getX(), g.node(target).getY());
    rebuildPlayerPathMesh(s);
}

// The order matters: the count rises before followGeneration picks the edits by it, the player is
// relocated after those edits may have killed its cell, and the searches start from where it ends
// up.
void advanceEvolution(AppSettings& s) {
    if (!s.automaton) return;
    s.automaton->evolve();
    ++s.generation;
    followGeneration(s);
    // Restarts the wait from now, not from when the step was due, so a slow generation is not
    // followed by a burst to catch up.
    s.evolutionReferenceNs = s.monotonicNow();
    relocatePlayerToAliveNode(s);
    updateSolutions(s);
    updateSolvedFlag(s);
}

bool checkEvolutionTimer(AppSettings& s) {
    if (!s.mazeGenerated || s.evolutionPaused || s.mazeType != Dynamic) return false;
    // At speed 0.5 the interval is 500 ms, and a step is due once 501 whole milliseconds have
    // passed. One call makes at most one generation, however long the wait was.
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

// Clamps first, because the metrics are derived from the grid size. The maze was laid out for the
// old size and stays hidden until the next one is made.
void onGridSizeEdited(AppSettings& s) {
    s.gridSize = clampGridSize(s.gridSize);
    s.updateDerivedMetrics();
    s.mazeGenerated = false;
}

// The two biases are kept summing to 1: a horizontal 0.75 sets the vertical to 0.25. Each handler
// writes only the other field, so they do not call one another.
void onHorizontalBiasEdited(AppSettings& s) { s.verticalBias = 1.0f - s.horizontalBias; }

void onBaseGraphChanged(AppSettings& s) {
    // A generator that does not take the new layout or shape falls back to a fresh record's
    // default. One the catalogue does not know is left alone, and mazeRecipeOf replaces it when
    // building.
    const CatalogueEntry* g = generatorChoices().find(s.generatorType);
    if (g && !appliesTo(*g, s.baseGraphType, s.shapeType)) s.generatorType = AppSettings{}.generatorType;
}
void onVerticalBiasEdited(AppSettings& s) { s.horizontalBias = 1.0f - s.verticalBias; }

void onRulestringEdited(AppSettings& s, const std::string& text) {
    // Text that is half typed, invalid or too long leaves the last valid rule in force.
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
        case 1:
            return rgb255(240, 240, 240);
        case 2:
            return rgb255(38, 38, 38);
        default:
            return rgb255(kDefaultPalette.background);
    }
}

// Replaces the background colour even if the user had picked one of their own.
void onStyleChanged(AppSettings& s) {
    s.backgroundColor = styleBackgroundColor(s.guiStyle);
    rebuildBackgroundMesh(s);
}
