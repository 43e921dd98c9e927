/*
 * Holds the fixed tables of what a user can choose (maze types, layouts, shapes, generators,
 * neighbourhoods, solvers, heuristics, costs) and answers lookups over them. Each table is wrapped
 * in a ChoiceList, which finds an entry by number or by word and joins the words into text. The
 * solver and heuristic tables are also combined at compile time into the rows of the solver
 * comparison. A second group of functions reads an entry's layout set to decide whether it fits a
 * grid and to word that limit. All of the tables are constants, so no call changes state and the
 * order of calls does not matter.
 */
#include "maze/Catalogue.h"
#include <vector>

#include "graph/GridShapes.h"

namespace {

constexpr CatalogueEntry kMazeTypes[] = {
    {Static, "Static Maze", "static"},
    {Dynamic, "Dynamic Maze", "dynamic"},
};

constexpr CatalogueEntry kLayouts[] = {
    {Orthogonal, "Orthogonal Grid Graph", "orthogonal"},
    {Hexagonal, "Hexagonal Grid Graph", "hexagonal"},
    {OrthogonalDiagonal, "Orthogonal Grid Graph with Diagonals", "diagonal"},
    {Triangular, "Triangular Grid Graph", "triangular"},
    {Circular, "Circular Grid Graph", "circular"},
};

// Square, the first, keeps the grid whole.
constexpr CatalogueEntry kShapes[] = {
    {ShapeSquare, "Square", "square"},       {ShapeCircle, "Circle", "circle"}, {ShapeHexagon, "Hexagon", "hexagon"},
    {ShapeTriangle, "Triangle", "triangle"}, {ShapeRing, "Ring", "ring"},       {ShapeHeart, "Heart", "heart"},
};

// The generators that walk the grid row by row or divide it into rectangles
// need the orthogonal grid; the others take any layout.
constexpr CatalogueEntry kGenerators[] = {
    {DepthFirstSearch, "Depth First Search", "dfs"},
    {KruskalModified, "Kruskal's Modified Algorithm", "kruskal", kEveryLayout, false, nullptr,
     "Kruskal's Modified Algorithm is meant for Orthogonal Grid Graphs\nIt is not guaranteed to look good with other "
     "graph types"},
    {Prim, "Prim's Algorithm", "prim", kEveryLayout, false, nullptr,
     "Prim's Algorithm grows one tree from a random cell, joining a random cell of its frontier at each step (the "
     "frontier form, without weights): many short dead ends"},
    {Wilson, "Wilson's Algorithm", "wilson", kEveryLayout, false, nullptr,
     "Wilson's Algorithm adds loop-erased random walks to the tree until every cell is in: every maze is equally "
     "likely"},
    {AldousBroder, "Aldous-Broder Algorithm", "aldous-broder", kEveryLayout, false, nullptr,
     "The Aldous-Broder Algorithm walks at random and joins each cell the first time it gets there: every maze is "
     "equally likely, and it takes longer"},
    {HuntAndKill, "Hunt-and-Kill", "hunt-and-kill", kEveryLayout, false, nullptr,
     "Hunt-and-Kill walks at random and, when stuck, hunts row by row for a cell next to the carved part"},
    {GrowingTree, "Growing Tree", "growing-tree", kEveryLayout, false, nullptr,
     "Growing Tree carves from its newest active cell or from a random one (Newest / Random): at 1 it looks like "
     "Depth First Search, at 0 like Prim's Algorithm"},
    {Eller, "Eller's Algorithm", "eller", layoutBit(Orthogonal), false, nullptr,
     "Eller's Algorithm carves row by row, keeping the cells already joined in sets (Orthogonal Grid Graph only)"},
    {RecursiveDivision, "Recursive Division", "division", layoutBit(Orthogonal), false, nullptr,
     "Recursive Division starts with every corridor open and divides the area by walls with one gap each "
     "(Orthogonal Grid Graph only)"},
    {BinaryTree, "Binary Tree", "binary-tree", layoutBit(Orthogonal), false, nullptr,
     "Binary Tree joins each cell to the cell before it in its row or in its column: two straight borders and a "
     "diagonal bias (Orthogonal Grid Graph only)"},
    {Sidewinder, "Sidewinder", "sidewinder", layoutBit(Orthogonal), false, nullptr,
     "Sidewinder cuts each row into runs, each joined once to the row before (Orthogonal Grid Graph only)"},
};

// The automaton counts neighbours along the maze's own grid, or along one of
// the layouts.
constexpr CatalogueEntry kNeighborhoods[] = {
    {NeighborhoodSameAsGraph, "Same as Graph Type", "same"},
    {NeighborhoodOrthogonal, "Orthogonal Grid Graph", "orthogonal"},
    {NeighborhoodHexagonal, "Hexagonal Grid Graph", "hexagonal"},
    {NeighborhoodOrthogonalDiagonal, "Orthogonal Grid Graph with Diagonals", "diagonal"},
};

// The text after the heuristic flag is the solver's label in the comparison. A* has none because
// its rows take their labels from kHeuristics. Greedy and bidirectional A* end with Euclidean,
// which pins each of them to a single compared row.
constexpr CatalogueEntry kSolvers[] = {
    {BreadthFirstSearch, "Breadth First Search", "bfs", kEveryLayout, false, "Breadth First Search"},
    {Dijkstra, "Dijkstra's Algorithm", "dijkstra", kEveryLayout, false, "Dijkstra's Algorithm"},
    {AStar, "A* Search", "astar", kEveryLayout, true, nullptr},
    {GreedyBestFirst, "Greedy Best First Search", "greedy", kEveryLayout, true, "Greedy Euclidean", nullptr, Euclidean},
    {BidirectionalBreadthFirst, "Bidirectional BFS", "bibfs", kEveryLayout, false, "Bidirectional BFS"},
    {BidirectionalDijkstra, "Bidirectional Dijkstra", "bidijkstra", kEveryLayout, false, "Bidirectional Dijkstra"},
    {BidirectionalAStar, "Bidirectional A*", "biastar", kEveryLayout, true, "Bidirectional A* Euclidean", nullptr, Euclidean},
    {DepthFirst, "Depth First Search", "dfs", kEveryLayout, false, "Depth First Search"},
    {WallFollower, "Wall Follower", "wall", kEveryLayout, false, "Wall Follower"},
};

// The last text labels the row of a solver that is compared once per heuristic. It is worded for
// A*, so a second solver expanded that way would show A* labels too.
constexpr CatalogueEntry kHeuristics[] = {
    {Manhattan, "Manhattan Distance", "manhattan", kEveryLayout, false, "A* Manhattan"},
    {Euclidean, "Euclidean Distance", "euclidean", kEveryLayout, false, "A* Euclidean"},
    {CosineSimilarity, "Cosine Similarity", "cosine", kEveryLayout, false, "A* Cosine"},
    {Octile, "Octile Distance", "octile", kEveryLayout, false, "A* Octile"},
    {Chebyshev, "Chebyshev Distance", "chebyshev", kEveryLayout, false, "A* Chebyshev"},
};

constexpr CatalogueEntry kCosts[] = {
    {Steps, "Steps", "steps"},
    {Length, "Length", "length"},
    {Terrain, "Terrain", "terrain"},
};

// Every list holds its entries in value order, from 0 without a gap: the
// combo boxes edit the values as indices.
constexpr bool inValueOrder(std::span<const CatalogueEntry> entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value != static_cast<int32_t>(i)) return false;
    return true;
}
// A reordered, duplicated or skipped value stops the build here, so a new entry goes at the end of
// its table with the next number. Starting at 0 also leaves negative numbers free to mean "no
// heuristic" below.
static_assert(inValueOrder(kMazeTypes) && inValueOrder(kLayouts) && inValueOrder(kGenerators) &&
              inValueOrder(kNeighborhoods) && inValueOrder(kSolvers) && inValueOrder(kHeuristics) &&
              inValueOrder(kCosts) && inValueOrder(kShapes) && std::size(kShapes) == kShapeCount);

// Number of comparison rows, needed as a constant to size the array. A solver that takes a
// heuristic but pins none (comparedHeuristic below 0) adds one row per heuristic, five at present;
// any other solver adds one.
constexpr int kSearchCount = [] {
    int n = 0;
    for (const CatalogueEntry& s : kSolvers)
        n += s.takesHeuristic && s.comparedHeuristic < 0 ? static_cast<int>(std::size(kHeuristics)) : 1;
    return n;
}();

// Wraps the array so that the lambda below can return it; a C++ function cannot return a bare
// array.
struct SearchTable {
    SearchChoice rows[kSearchCount];
};

// Fills the rows in solver order. The test for a single row must stay the exact opposite of the
// one in kSearchCount: too many rows would index past the array and fail to compile, too few would
// leave blank rows at the end.
constexpr SearchTable kSearches = [] {
    SearchTable t{};
    int k = 0;
    for (const CatalogueEntry& s : kSolvers) {
        // The comparison is >= 0 because 0 is a real heuristic, Manhattan.
        if (!s.takesHeuristic || s.comparedHeuristic >= 0) {
            // Solvers without a heuristic are stored with -1, and searchRowLabel has to be asked
            // with the same -1 to find them.
            t.rows[k++] = SearchChoice{s.value, s.takesHeuristic ? s.comparedHeuristic : -1, s.rowLabel};
            continue;
        }
        for (const CatalogueEntry& h : kHeuristics)
            t.rows[k++] = SearchChoice{s.value, h.value, h.rowLabel};
    }
    return t;
}();

constexpr ChoiceList kMazeTypeList{"type", kMazeTypes};
constexpr ChoiceList kLayoutList{"layout", kLayouts};
constexpr ChoiceList kShapeList{"shape", kShapes};
constexpr ChoiceList kGeneratorList{"generator", kGenerators};
constexpr ChoiceList kNeighborhoodList{"neighborhood", kNeighborhoods};
constexpr ChoiceList kSolverList{"solver", kSolvers};
constexpr ChoiceList kHeuristicList{"heuristic", kHeuristics};
constexpr ChoiceList kCostList{"cost", kCosts};

}  // namespace

// The pointer refers to a constant table entry, so it stays valid for the whole run; null means
// the number is not in this list.
const CatalogueEntry* ChoiceList::find(int32_t value) const {
    for (const CatalogueEntry& e : entries)
        if (e.value == value) return &e;
    return nullptr;
}

// Compares whole words, case included. Words are unique only within one list: "dfs" names both a
// generator and a solver.
const CatalogueEntry* ChoiceList::findWord(std::string_view word) const {
    for (const CatalogueEntry& e : entries)
        if (word == e.word) return &e;
    return nullptr;
}

std::string ChoiceList::wordsInProse() const {
    std::string list;
    // The first entry is tested before the last, so a list of one gets no separator. The costs
    // give "steps, length or terrain", the maze types "static or dynamic".
    for (std::size_t i = 0; i < entries.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == entries.size() ? " or " : ", ") + entries[i].word;
    return list;
}

// The maze types give "static|dynamic".
std::string ChoiceList::wordsAsAlternatives() const {
    std::string list;
    for (std::size_t i = 0; i < entries.size(); ++i)
        list += std::string(i == 0 ? "" : "|") + entries[i].word;
    return list;
}

const ChoiceList& mazeTypeChoices() { return kMazeTypeList; }
const ChoiceList& layoutChoices() { return kLayoutList; }
const ChoiceList& shapeChoices() { return kShapeList; }
const ChoiceList& generatorChoices() { return kGeneratorList; }
const ChoiceList& neighborhoodChoices() { return kNeighborhoodList; }
const ChoiceList& solverChoices() { return kSolverList; }
const ChoiceList& heuristicChoices() { return kHeuristicList; }
const ChoiceList& costChoices() { return kCostList; }

bool appliesTo(const CatalogueEntry& entry, int32_t layout) { return (entry.layouts & layoutBit(layout)) != 0; }

// Demands the full set, not just the bit of the layout in use: Prim passes, while Eller, limited
// to the orthogonal grid, fails even on a cut orthogonal grid.
bool appliesToCutGrid(const CatalogueEntry& entry) { return entry.layouts == kEveryLayout; }

bool appliesToShape(const CatalogueEntry& entry, int32_t shape) {
    return shape == ShapeSquare || appliesToCutGrid(entry);
}

// Both conditions must hold. Eller on the orthogonal layout passes with Square but not with Heart.
bool appliesTo(const CatalogueEntry& entry, int32_t layout, int32_t shape) {
    return appliesTo(entry, layout) && appliesToShape(entry, shape);
}

namespace {

// The layouts of a set, by label or by word, joined as prose.
std::string layoutsJoined(LayoutSet layouts, bool byLabel) {
    std::string list;
    // Counts the matching layouts first, so the second loop knows when it reaches the last one.
    // With three, left runs 3, 2, 1 and the text reads "orthogonal, hexagonal or circular". An
    // empty set gives an empty string.
    int left = 0;
    for (const CatalogueEntry& e : kLayouts)
        left += (layouts & layoutBit(e.value)) != 0;
    for (const CatalogueEntry& e : kLayouts) {
        if ((layouts & layoutBit(e.value)) == 0) continue;
        if (!list.empty()) list += left == 1 ? " or " : ", ";
        list += byLabel ? e.label : e.word;
        --left;
    }
    return list;
}

}  // namespace

std::string layoutWords(LayoutSet layouts) { return layoutsJoined(layouts, false); }

// Empty when the entry fits every layout, so there is no limit to state; Eller gives "Orthogonal
// Grid Graph only".
std::string appliesToText(const CatalogueEntry& entry) {
    bool all = true;
    for (const CatalogueEntry& e : kLayouts)
        all = all && appliesTo(entry, e.value);
    return all ? std::string() : layoutsJoined(entry.layouts, true) + " only";
}

std::span<const SearchChoice> comparedSearches() { return kSearches.rows; }

// Only pairs in the comparison have a label. Greedy with Manhattan gives the empty string, since
// greedy is compared with Euclidean alone.
const char* searchRowLabel(int32_t solver, int32_t heuristic) {
    for (const SearchChoice& s : kSearches.rows)
        if (s.solver == solver && s.heuristic == heuristic) return s.rowLabel;
    return "";
}

bool validSolver(int32_t solver) { return solverChoices().find(solver) != nullptr; }

// An unknown solver number counts as taking no heuristic.
bool takesHeuristic(int32_t solver) {
    const CatalogueEntry* e = solverChoices().find(solver);
    return e && e->takesHeuristic;
}

std::string heuristicSolverWords() {
    // Collected before joining, because " or " can be placed only once the last match is known.
    // The present table gives "astar, greedy or biastar".
    std::vector<const char*> words;
    for (const CatalogueEntry& e : solverChoices().entries)
        if (e.takesHeuristic) words.push_back(e.word);
    std::string prose;
    for (std::size_t k = 0; k < words.size(); ++k)
        prose += std::string(k == 0 ? "" : k + 1 == words.size() ? " or " : ", ") + words[k];
    return prose;
}
