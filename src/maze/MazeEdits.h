// What a user changed on a generated maze: where it starts and ends, the
// corridors opened or closed, and the terrain weights painted. The edits are
// kept against the maze as generated, so the maze they give depends only on
// that maze and the edits, never on the order they were made in: the window
// rebuilds the edited maze from the generated one after every edit, and
// maze-cli and the page build it the same way from the recipe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"

struct MazeEdits {
    // Node indices; -1 for the default, the first and the last node.
    int start = -1;
    int end = -1;
    // Corridors toggled against the generated maze: pairs a < b, ascending, no repeats.
    std::vector<std::pair<int32_t, int32_t>> toggles;
    // Painted terrain weights 1..9: by node, ascending, one per node.
    std::vector<std::pair<int32_t, uint8_t>> weights;

    // Cells of a dynamic maze made alive or dead: (generation, node) pairs,
    // ascending, no repeats. Each flips the node in that generation as the
    // automaton made it, and the automaton goes on from the edited generation.
    std::vector<std::pair<int32_t, int32_t>> cells;

    bool changesMaze() const { return !toggles.empty() || !weights.empty() || !cells.empty(); }
    friend bool operator==(const MazeEdits&, const MazeEdits&) = default;
};

// Opens a closed corridor or closes an open one: the pair enters the list,
// or leaves it when it was there.
void toggleCorridor(MazeEdits& edits, int a, int b);
// Flips `node` in `generation`, or takes the flip back when it was there.
void toggleCell(MazeEdits& edits, int generation, int node);
// Whether `generation` has cell edits.
bool hasCellEdits(const MazeEdits& edits, int generation);
// The cell edits of `generation` applied to it: a node flipped alive gets the
// corridors of `base` to its live neighbours, one flipped dead loses its own
// (a generation's corridors are the base edges between its live cells).
void applyCellEdits(Graph& generationGraph, const Graph& base, const MazeEdits& edits, int generation);
// Paints `weight` on `node`.
void paintWeight(MazeEdits& edits, int node, uint8_t weight);

// The first problem of the edits on a maze of `nodeCount` nodes cut from
// `grid` (the grid before carving), as one line; empty when there is none.
// `grid` may be null when there are no toggles to check.
std::string editsProblem(const MazeEdits& edits, const Graph* grid, int nodeCount);
// The toggles applied to `maze`, a copy of the generated maze, in the list's
// order: closing keeps the order of both lists, opening appends.
void applyCorridorToggles(Graph& maze, const MazeEdits& edits);
// The painted weights over the generated ones (one per node).
void applyPaintedWeights(std::vector<uint8_t>& terrain, const MazeEdits& edits);

// The start and end nodes of a maze of `nodeCount` nodes.
inline int startNodeOf(const MazeEdits& e, int nodeCount) { return e.start >= 0 && e.start < nodeCount ? e.start : 0; }
inline int endNodeOf(const MazeEdits& e, int nodeCount) {
    return e.end >= 0 && e.end < nodeCount ? e.end : nodeCount - 1;
}

// Their positions; the graph has at least one node.
Point startPointOf(const Graph& graph, const MazeEdits& edits);
Point endPointOf(const Graph& graph, const MazeEdits& edits);

// The pair of grid neighbours (a < b) whose midpoint is nearest (x, y), when
// it lies within `reach` pixels of it, else {-1, -1}; of corridors crossing
// at one midpoint, the first by node index.
std::pair<int, int> corridorNear(const Graph& grid, int x, int y, double reach);

// The text forms of the recipe's `toggle` and `weights` values. Toggles read
// as "a-b,c-d" (node indices) or in the compact form "~" followed by one item
// per pair: the step from the previous pair's first node (the first pair's
// from 0) in letters (a = 0, b = 1, ..., ba = 26), then b - a in decimal
// digits: "~m1a70" is 12-13,12-82. Weights read as items of the step from the
// previous painted node plus one (the first from node 0) in letters and the
// weight as one digit: "a5a5c9" paints nodes 0 and 1 with 5 and node 4 with 9.
// The writer gives the node pairs up to kPlainTogglesLength characters, and
// the compact form when that is shorter. Readers give false for a bad text,
// with the one line naming `name` in `error`.
constexpr std::size_t kPlainTogglesLength = 1000;
std::string writeToggles(const MazeEdits& edits);
bool readToggles(MazeEdits& edits, const std::string& name, std::string_view text, std::string& error);
std::string writeWeights(const MazeEdits& edits);
// Cells read and written as generation:node.node,... ("0:12.40,5:7").
std::string writeCells(const MazeEdits& edits);
bool readCells(MazeEdits& edits, const std::string& name, std::string_view text, std::string& error);
bool readWeights(MazeEdits& edits, const std::string& name, std::string_view text, std::string& error);
