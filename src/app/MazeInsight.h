// What the window shows about how the current maze was made and solved: the
// seed that made it, the replay of its generation, the replay of the search
// from the start and its explored set, and the figures of the Statistics
// section. AppSettings holds only the user's settings for these; this record
// holds the state and follows the maze it describes by checking once per
// frame which graph and which search are current. It draws nothing: the
// window's graphics (MazeGraphics) draw what it says.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/FiguresCache.h"
#include "app/ReplayControl.h"
#include "generators/GenerationReplay.h"
#include "maze/GeneratorComparison.h"
#include "maze/MazeRecipe.h"
#include "maze/SearchComparison.h"
#include "solving/SearchReplay.h"

// The two rows of the Replay section.
enum class ReplayKind { Generation, Search };

class MazeInsight {
public:
    // Generate with the typed seed, or a new one when the field is empty.
    // Returns false, generating nothing, when the field holds no valid seed.
    bool generate(AppSettings& s);
    // A maze opened from a file is shown (openMazeFile): its recipe names
    // the file, and it has no seed and no generation to replay.
    void opened(const AppSettings& s);
    // Why the page's address named no maze, shown under the Seed field until
    // the next generate(); empty otherwise.
    std::string addressProblem;
    // The seed of the maze the window shows, when it came from generate().
    std::optional<uint32_t> seed() const { return shownSeed; }
    // The recipe of that maze, with its seed and the edits made since.
    MazeRecipe shownRecipe(const AppSettings& s) const {
        MazeRecipe r = recipe;
        r.seed = recipeSeed;
        r.edits = s.edits;
        // Cells edited in a later generation: the recipe draws the one shown.
        if (r.dynamic && !s.edits.cells.empty()) r.generations = s.generation;
        return r;
    }

    // Whether a row's buttons act on the maze shown: the generation of the
    // static maze made by the last generate(), the search from the start of
    // any maze shown.
    bool canReplay(const AppSettings& s, ReplayKind which) const;
    void press(AppSettings& s, ReplayKind which, ReplayButton button);
    bool playing(ReplayKind which) const;
    // "step k of n" of a replay while it is shown.
    struct Progress {
        int step = 0;
        int steps = 0;
    };
    std::optional<Progress> progress(const AppSettings& s, ReplayKind which) const;

    // The generation replay while it replaces the finished maze on screen,
    // else null; the finished maze it replays.
    const GenerationReplay* generationShown(const AppSettings& s) const;
    const std::shared_ptr<const Graph>& generatedMaze() const { return madeMaze; }
    // The search replay while it is shown, else null.
    const SearchReplay* searchShown() const { return searchControl.active() ? &searchControl.replay() : nullptr; }

    // A dynamic maze replays itself; Step moves it on by one generation, the
    // same whether the evolution is paused or running. It restarts the
    // evolution clock, so a running maze takes its next timed step a whole
    // interval later rather than in the same frame.
    bool canStepEvolution(const AppSettings& s) const;
    void stepEvolution(AppSettings& s);

    // Once a frame before the maze area is drawn: follows the maze shown,
    // records the search from the start when the explored set or its replay
    // is wanted, and moves the playing replays on.
    void advance(AppSettings& s);

    // The recorded search from the start, for drawing: whether it is to be
    // drawn (the replay shown or Show explored on), the graph it ran on, the
    // replay (at its end unless shown) and a number that changes with every
    // recording. searchesRecorded counts the recordings.
    bool searchOverlayWanted(const AppSettings& s) const;
    const std::shared_ptr<Graph>& searchedGraph() const { return searched.graph; }
    const SearchReplay& searchReplay() const { return searchControl.replay(); }
    int searchesRecorded() const { return recordings; }

    // Statistics of the current maze and its two solutions, refreshed when
    // the maze, the search or the player changed.
    const ShownFigures& figures(const AppSettings& s);
    void compare(const AppSettings& s);
    const std::vector<CompareRow>& comparison() const { return figureCache.comparison(); }
    // "Compare generators": every generator that takes the current layout, on
    // kDefaultCompareSeeds seeds from the shown maze's, with the current
    // settings. A static maze only; the rows stay until the next maze.
    void compareGenerators(const AppSettings& s);
    const std::vector<GeneratorRow>& generatorComparison() const { return generatorRows; }
    // Orders the rows by a column of the table (0 the generator's place in the
    // catalogue, 1..6 dead ends, junctions, solution, its share, straight, time).
    void sortGeneratorComparison(int column, bool ascending);

private:
    // What a search from the start ran on; how it is drawn is not part of it,
    // so a colour change draws the same recording again.
    struct SearchKey {
        std::shared_ptr<Graph> graph;
        int32_t solver = -1;
        int32_t heuristic = -1;
        int32_t cost = Steps;
        float weight = 1.0f;
        int windowWidth = 0;
        int editsApplied = 0;  // the edits change the ends and the terrain in place
        bool operator==(const SearchKey&) const = default;
    };
    SearchKey currentSearchKey(const AppSettings& s) const;
    void followSearch(const AppSettings& s, bool wanted);
    void ensureGenerationReplay();
    FiguresQuery figuresQuery(const AppSettings& s) const;

    std::optional<uint32_t> shownSeed;

    // Generation: what the last generate() made, to make it again with a recorder.
    MazeRecipe recipe;
    uint32_t recipeSeed = 0;
    std::shared_ptr<const Graph> madeMaze;
    ReplayControl<GenerationReplay> generationControl{ReplayControl<GenerationReplay>::AtEnd::Hide};

    // Search from the start.
    SearchKey searched;
    ReplayControl<SearchReplay> searchControl{ReplayControl<SearchReplay>::AtEnd::KeepShown};
    int recordings = 0;

    FiguresCache figureCache;
    std::vector<GeneratorRow> generatorRows;
    // The table's order, kept for the next comparison.
    int generatorSortColumn = 0;
    bool generatorSortAscending = true;
};
