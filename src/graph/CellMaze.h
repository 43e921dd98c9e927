// Mazes drawn as cells that are open or walls: the grid maps of path-finding
// benchmarks and pictures of mazes. Every open cell becomes a node, cell
// (x, y) at ((x + 1) * gridSize, (y + 1) * gridSize), and the nodes are
// numbered in reading order (rows from the top, each from the left), so the
// first open cell is node 0 and the last open cell the last node. Walls get
// no node at all: a map that is mostly rock costs only what is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graph/Graph.h"

// The most cells a map or a picture may have: 4096 x 4096.
constexpr std::size_t kMaxGridCells = std::size_t{1} << 24;

struct CellGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> open;  // width * height, 1 for open, row by row from the top
    bool isOpen(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               open[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
    }
};

enum class CellMoves {
    Four,   // pictures: up, down, left, right
    Eight,  // grid maps: also the diagonals, each only where both cells beside it are open
};

struct CellMaze {
    std::shared_ptr<Graph> graph;
    // The node of each cell (y * width + x), -1 for a wall.
    std::vector<int32_t> nodeOfCell;
};

// The graph has rows = width and cols = height, node k standing in layout
// cell x * height + y, as the grid builders put row r at x = gridSize * (r + 1).
CellMaze buildCellMaze(const CellGrid& grid, int gridSize, CellMoves moves);

// Where a picture's maze starts and ends, as cell numbers y * width + x: the
// leftmost open cell of the top row and of the bottom row; a row without one
// gives the first (for the start) or last (for the end) open cell in reading
// order. A one-row picture whose two ends would fall on the same cell ends
// at its last open cell instead. -1 for both when no cell is open.
struct CellEnds {
    long long start = -1;
    long long end = -1;
};
CellEnds pictureEnds(const CellGrid& grid);
