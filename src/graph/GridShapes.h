// Shapes cut out of a built grid: only nodes inside the shape (or outside the
// dark pixels of a picture) stay, and of those only the connected part with
// the most nodes, so every maze is solvable. The kept nodes are numbered
// again in the layout's order, so the first and last of them are the start
// and the end; each keeps its cell, so rows and columns still mean the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/Graph.h"

// The "Shape" choices in the panel's order. Square keeps the whole grid.
enum ShapeType : int { ShapeSquare = 0, ShapeCircle, ShapeHexagon, ShapeTriangle, ShapeRing, ShapeHeart };
constexpr int kShapeCount = 6;

// The square a shape is drawn in: the cells of a rows x cols orthogonal grid
// at gridSize, from gridSize / 2 to gridSize * (n + 1/2) on each axis.
struct ShapeFrame {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;  // half the side of the square
};
ShapeFrame shapeFrame(int rows, int cols, int gridSize);

// Whether maze-area position (x, y) lies inside the shape (its border
// counts as inside). Square, and any number that names no shape, take all.
bool insideShape(int shape, const ShapeFrame& frame, double x, double y);

// A picture scaled to the maze area; dark pixels take nodes out.
struct MaskPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> dark;  // width * height, row by row from the top
};

// 1 for each node to keep: inside the shape, and not under a dark pixel of
// mask when one is given (the picture stretched over areaSize x areaSize
// pixels of maze area; nodes off the picture count as under its nearest edge).
std::vector<uint8_t> selectNodes(const Graph& graph, int shape, const ShapeFrame& frame,
                                 const MaskPicture* mask = nullptr, int areaSize = 0);

struct ShapedGraph {
    std::shared_ptr<Graph> graph;
    int leftOut = 0;                 // nodes of the grid not in `graph`
    std::vector<int32_t> keptNodes;  // the grid's index of each node of `graph`
};

// The nodes with keep[k] != 0 that form the largest connected part (ties: the
// part holding the earliest node), in ascending order.
std::vector<int32_t> largestPart(const Graph& graph, const std::vector<uint8_t>& keep);

// Cuts `graph` in place to the nodes keptNodes names (ascending), numbered
// again in that order, with their neighbour lists in the same order, their
// cells and the alive flags as they were. Also cuts a second grid with the
// same numbering (the automaton's neighbourhood graph) exactly as the first.
void cutToNodes(Graph& graph, const std::vector<int32_t>& keptNodes);

// largestPart and cutToNodes on a copy of `graph`.
ShapedGraph keepLargestPart(const Graph& graph, const std::vector<uint8_t>& keep);
