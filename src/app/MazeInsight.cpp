/*
 * Ties the maze on screen to its seed, its replays and its statistics. Generating or opening a
 * maze replaces the recipe and seed and drops the generation recording and the comparison rows.
 * Recordings are made lazily: the generation is rebuilt from recipe and seed when a button needs
 * its steps, while the search is run again whenever its key differs from the one last recorded.
 * The per-frame advance brings the search up to date before moving it on. Figures and solver
 * comparisons go through a cache that is handed a query describing the current maze.
 */
#include "app/MazeInsight.h"

#include <algorithm>

#include "app/Commands.h"
#include "solving/Search.h"

bool MazeInsight::generate(AppSettings& s) {
    const SeedInput input = parseSeed(s.seedText);
    // Returning before anything is changed leaves the shown maze, its seed and its replays as they
    // were.
    if (!input.valid) return false;
    addressProblem.clear();
    const uint32_t used = generateMaze(s, input.seed);
    shownSeed = used;
    recipe = mazeRecipeOf(s);
    recipeSeed = used;
    // The maze as generated: the replay shows it, and the edits after it.
    madeMaze = s.mazeType == Static ? s.generatedGraph : nullptr;
    // This recording must be dropped here, because ensureGenerationReplay asks only whether one
    // exists, not which maze it belongs to. The search is checked against its key instead, so
    // stopping it is enough.
    generationControl.forget();
    searchControl.stop();
    figureCache.clearComparison();
    generatorRows.clear();
    return true;
}

void MazeInsight::opened(const AppSettings& s) {
    addressProblem.clear();
    shownSeed.reset();
    recipe = mazeRecipeOf(s);
    recipeSeed = 0;
    // With no made maze, canReplay refuses the generation row, so the seed of 0 above is never
    // used to rebuild anything.
    madeMaze = nullptr;
    generationControl.forget();
    searchControl.stop();
    figureCache.clearComparison();
    generatorRows.clear();
}

// ---------------------------------------------------------------- replays

bool MazeInsight::canReplay(const AppSettings& s, ReplayKind which) const {
    if (which == ReplayKind::Search) return s.mazeGenerated && currentSearchKey(s).graph != nullptr;
    // Compares the graph's identity, not its shape: a static maze put in place by any route other
    // than generate() is a different object and cannot be replayed. The null test keeps two
    // missing graphs from counting as a match.
    return s.mazeGenerated && s.mazeType == Static && madeMaze && s.generatedGraph == madeMaze;
}

void MazeInsight::ensureGenerationReplay() {
    if (generationControl.hasRecording()) return;
    // The same recipe and seed make the same maze again, this time with its
    // steps written down; the window's Generate never pays for recording.
    GenerationRecorder recorder;
    // The rebuilt maze itself is discarded. Its events are played over madeMaze, so recipe,
    // recipeSeed and madeMaze must always be set together.
    buildMaze(recipe, recipeSeed, &recorder);
    generationControl.replace(GenerationReplay(madeMaze, recorder.events()));
}

void MazeInsight::press(AppSettings& s, ReplayKind which, ReplayButton button) {
    if (!canReplay(s, which)) return;
    if (which == ReplayKind::Generation) {
        if (button != ReplayButton::Pause && button != ReplayButton::End) ensureGenerationReplay();
        generationControl.press(button, s.monotonicNow());
        return;
    }
    // End needs the recording here, unlike in the generation row, since this replay stays shown at
    // its end with the whole search and its path.
    if (button != ReplayButton::Pause) followSearch(s, true);
    searchControl.press(button, s.monotonicNow());
}

bool MazeInsight::playing(ReplayKind which) const {
    return which == ReplayKind::Search ? searchControl.playing() : generationControl.playing();
}

std::optional<MazeInsight::Progress> MazeInsight::progress(const AppSettings& s, ReplayKind which) const {
    if (which == ReplayKind::Generation) {
        const GenerationReplay* r = generationShown(s);
        if (!r) return std::nullopt;
        return Progress{r->step(), r->stepCount()};
    }
    const SearchReplay* r = searchShown();
    if (!r) return std::nullopt;
    return Progress{r->step(), r->stepCount()};
}

const GenerationReplay* MazeInsight::generationShown(const AppSettings& s) const {
    return generationControl.active() && generationControl.hasRecording() && canReplay(s, ReplayKind::Generation)
               ? &generationControl.replay()
               : nullptr;
}

bool MazeInsight::canStepEvolution(const AppSettings& s) const {
    return s.mazeType == Dynamic && s.mazeGenerated && s.automaton;
}

void MazeInsight::stepEvolution(AppSettings& s) {
    if (canStepEvolution(s)) advanceEvolution(s);
}

// ---------------------------------------------------------------- search

MazeInsight::SearchKey MazeInsight::currentSearchKey(const AppSettings& s) const {
    SearchKey key;
    key.graph = s.currentMazeGraph();
    // A null graph in the key means there is nothing to search; canReplay and followSearch both
    // rely on it.
    if (!key.graph || key.graph->getNodeCount() == 0 || !validSolver(s.solverType)) key.graph = nullptr;
    key.solver = s.solverType;
    const CatalogueEntry* solver = solverChoices().find(s.solverType);
    // Settings the solver ignores are held at fixed values, so changing them does not force a new
    // search. Moving the weight from 1.5 to 2.0 under a solver other than AStar leaves 1.0 in the
    // key both times.
    key.heuristic = solver && solver->takesHeuristic ? s.heuristicType : -1;
    key.cost = s.costType;
    key.weight = s.solverType == AStar ? s.heuristicWeight : 1.0f;
    key.windowWidth = s.windowWidth;
    key.editsApplied = s.editsApplied;
    return key;
}

void MazeInsight::followSearch(const AppSettings& s, bool wanted) {
    if (!wanted) return;
    const SearchKey key = currentSearchKey(s);
    if (!key.graph) {
        searchControl.stop();
        return;
    }
    // Graphs compare by address. The stored key shares ownership of its graph, so a new graph
    // cannot turn up at the old address and pass for it.
    if (searchControl.hasRecording() && key == searched) return;
    const std::shared_ptr<Graph>& g = key.graph;
    SearchRecorder recorder;
    std::vector<Point> path = solveWith(searchOptionsOf(s), g, startPointOf(*g, s.edits), endPointOf(*g, s.edits),
                                        key.windowWidth, &recorder);
    // A replay under way keeps its place on the new search (a dynamic maze
    // re-solves every generation); the explored set shows all of it.
    searchControl.replace(SearchReplay(g->getNodeCount(), recorder.events(), std::move(path)));
    searched = key;
    ++recordings;
}

bool MazeInsight::searchOverlayWanted(const AppSettings& s) const {
    return (searchControl.active() || s.showExplored) && searchControl.hasRecording() && searched.graph;
}

void MazeInsight::advance(AppSettings& s) {
    if (generationControl.playing()) {
        // The maze may have been replaced while its replay was running; the replay then stops
        // instead of playing over another maze.
        if (canReplay(s, ReplayKind::Generation))
            generationControl.advance(s.monotonicNow(), s.replaySpeed);
        else
            generationControl.stop();
    }
    followSearch(s, searchControl.active() || s.showExplored);
    searchControl.advance(s.monotonicNow(), s.replaySpeed);
}

// ---------------------------------------------------------------- statistics

FiguresQuery MazeInsight::figuresQuery(const AppSettings& s) const {
    FiguresQuery q;
    q.graph = s.currentMazeGraph();
    // Returns a fresh query rather than the half-filled one, so an empty graph and a missing one
    // give the same query.
    if (!q.graph || q.graph->getNodeCount() == 0) return FiguresQuery{};
    q.search = searchOptionsOf(s);
    q.start = startPointOf(*q.graph, s.edits);
    q.end = endPointOf(*q.graph, s.edits);
    if (s.player) q.player = Point{s.player->getX(), s.player->getY()};
    q.windowWidth = s.windowWidth;
    q.editsApplied = s.editsApplied;
    return q;
}

const ShownFigures& MazeInsight::figures(const AppSettings& s) { return figureCache.figures(figuresQuery(s)); }

void MazeInsight::compare(const AppSettings& s) { figureCache.compare(figuresQuery(s)); }

void MazeInsight::compareGenerators(const AppSettings& s) {
    if (!s.mazeGenerated || s.mazeType != Static) {
        generatorRows.clear();
        return;
    }
    // The generators compared on the grid as they carve it, without the edits.
    MazeRecipe unedited = mazeRecipeOf(s);
    unedited.edits = MazeEdits{};
    // The leading :: is needed because the member of the same name hides the free function. An
    // opened maze has no seed, so its comparison starts from 0.
    generatorRows = ::compareGenerators(unedited, shownSeed.value_or(0), kDefaultCompareSeeds);
    sortGeneratorComparison(generatorSortColumn, generatorSortAscending);
}

void MazeInsight::sortGeneratorComparison(int column, bool ascending) {
    generatorSortColumn = column;
    generatorSortAscending = ascending;
    // Every branch has to return double for the lambda's return type to be deduced, hence the cast
    // of the generator. Column 0 and any unknown column fall to that default.
    const auto key = [column](const GeneratorRow& r) {
        const GeneratorFigures& f = r.figures;
        switch (column) {
            case 1:
                return f.deadEndPercent;
            case 2:
                return f.junctionPercent;
            case 3:
                return f.solutionSteps;
            case 4:
                return f.solutionSharePercent;
            case 5:
                return f.straightPercent;
            case 6:
                return f.milliseconds;
            default:
                return static_cast<double>(r.generator);
        }
    };
    // Ties keep their previous order in both directions, because descending swaps the operands
    // instead of negating the test. Rows A, B, C with 10, 12, 10 become A, C, B ascending and,
    // from the same start, B, A, C descending.
    std::stable_sort(generatorRows.begin(), generatorRows.end(), [&](const GeneratorRow& a, const GeneratorRow& b) {
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
}
