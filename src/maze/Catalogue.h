// Every choice the user makes about a maze, once: the layouts, generators,
// neighbourhoods, solvers and heuristics, each with its number, its label in
// the panel, its word on maze-cli's command line and in the recipe text, and
// the layouts it applies to. The panel's combo boxes, the Compare table,
// maze-cli's parser and --help, the recipe text and the README's table of
// choices are all made from these lists.
//
// Adding an algorithm: one entry in its list here (its value is the next
// number; numbers never change; the searches' numbers are SolverType in
// solving/SearchCost.h), its function in the dispatch (buildMaze for a
// generator, solveWith for a search), and tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graph/GridBuilders.h"
#include "solving/SearchCost.h"

// Stored as 32-bit ints: the combo boxes edit them as indices into their lists.
enum MazeType : int32_t { Static = 0, Dynamic = 1 };
enum NeighborhoodType : int32_t {
    NeighborhoodSameAsGraph = 0,
    NeighborhoodOrthogonal = 1,
    NeighborhoodHexagonal = 2,
    NeighborhoodOrthogonalDiagonal = 3
};
enum GeneratorType : int32_t {
    DepthFirstSearch = 0,
    KruskalModified = 1,
    Prim = 2,
    Wilson = 3,
    AldousBroder = 4,
    HuntAndKill = 5,
    GrowingTree = 6,
    Eller = 7,
    RecursiveDivision = 8,
    BinaryTree = 9,
    Sidewinder = 10
};

// A set of layouts, one bit per GraphType value.
using LayoutSet = uint32_t;
constexpr LayoutSet layoutBit(int32_t layout) { return layout >= 0 && layout < 32 ? 1u << layout : 0u; }
constexpr LayoutSet kEveryLayout = 0xffffffffu;

struct CatalogueEntry {
    int32_t value = 0;                 // the enumeration's value, also the index in its list
    const char* label = "";            // the panel's text
    const char* word = "";             // maze-cli's and the recipe text's word
    LayoutSet layouts = kEveryLayout;  // the layouts it applies to
    // Searches only: whether it takes a heuristic, and the Compare table's
    // name of its row (for a heuristic: A* with it).
    bool takesHeuristic = false;
    const char* rowLabel = nullptr;
    // Generators: the help marker's text beside the panel's combo while the
    // entry is selected (none for depth-first search, as before).
    const char* help = nullptr;
    // A search other than A* that takes a heuristic: the one heuristic of its
    // single Compare row (A* has a row per heuristic).
    int32_t comparedHeuristic = -1;
};

// One kind of choice: its entries in value order, and the setting's name
// (maze-cli's option without "--", the recipe text's key).
struct ChoiceList {
    const char* name;
    std::span<const CatalogueEntry> entries;

    int count() const { return static_cast<int>(entries.size()); }
    // The entry of `value`, or null for a value outside the list.
    const CatalogueEntry* find(int32_t value) const;
    // The entry called `word`, or null.
    const CatalogueEntry* findWord(std::string_view word) const;
    // "orthogonal, hexagonal or diagonal": the words for a message.
    std::string wordsInProse() const;
    // "orthogonal|hexagonal|diagonal": the words for a usage line.
    std::string wordsAsAlternatives() const;
};

const ChoiceList& mazeTypeChoices();
const ChoiceList& layoutChoices();
const ChoiceList& generatorChoices();
const ChoiceList& neighborhoodChoices();
const ChoiceList& solverChoices();
const ChoiceList& heuristicChoices();
const ChoiceList& costChoices();
// The outlines a grid is cut to (ShapeType of graph/GridShapes.h), on every layout.
const ChoiceList& shapeChoices();

// Whether an entry can be used on `layout`.
bool appliesTo(const CatalogueEntry& entry, int32_t layout);
// The same on `layout` cut to `shape`: the entries made for one layout walk
// its whole rows and columns, so they also need the Square.
bool appliesTo(const CatalogueEntry& entry, int32_t layout, int32_t shape);
bool appliesToShape(const CatalogueEntry& entry, int32_t shape);
// Whether an entry carves a grid that a shape or a picture has cut.
bool appliesToCutGrid(const CatalogueEntry& entry);
// The layouts of a set by their maze-cli words, "orthogonal or hexagonal",
// for maze-cli's one line of refusal.
std::string layoutWords(LayoutSet layouts);
// Why an entry is greyed out on other layouts, for the panel's tooltip:
// "Orthogonal Grid Graph only". Empty when it applies to every layout.
std::string appliesToText(const CatalogueEntry& entry);

// One search of the Compare table: a solver, with a heuristic for A*.
struct SearchChoice {
    int32_t solver = AStar;
    int32_t heuristic = -1;  // -1 for a search without a heuristic
    const char* rowLabel = "";
};
// Every solver, and A* with every heuristic, in list order: the rows the
// window's Compare and `maze-cli solve --stats` show. The first five are the
// searches there have always been.
std::span<const SearchChoice> comparedSearches();
// The Compare table's name of a search ("A* Manhattan"); empty for none of them.
const char* searchRowLabel(int32_t solver, int32_t heuristic);
// Whether `solver` is one of the solver list's values.
bool validSolver(int32_t solver);
// Whether `solver` is a search that takes a heuristic (A*, greedy best-first,
// bidirectional A*).
bool takesHeuristic(int32_t solver);
// Their words, "astar, greedy or biastar", for a message.
std::string heuristicSolverWords();
