/*
 * Turns an open/wall grid into a graph in two passes and picks the start and end cells of a
 * picture. The first pass numbers the open cells and fills the lookup table; the second adds nodes
 * and edges by reading that table. The end cells come from the grid alone, as cell numbers rather
 * than node numbers.
 */
#include "graph/CellMaze.h"

#include <utility>

CellMaze buildCellMaze(const CellGrid& grid, int gridSize, CellMoves moves) {
    CellMaze maze;
    const std::size_t w = static_cast<std::size_t>(grid.width);
    const std::size_t h = static_cast<std::size_t>(grid.height);
    maze.nodeOfCell.assign(w * h, -1);
    auto cells = std::make_shared<std::vector<int32_t>>();
    for (std::size_t c = 0; c < w * h; ++c)
        if (grid.open[c]) {
            maze.nodeOfCell[c] = static_cast<int32_t>(cells->size());
            // Converts the row-by-row cell number to the graph's column-by-column one: with w = 3
            // and h = 2, cell 3 is x = 0, y = 1 and gives 1.
            cells->push_back(static_cast<int32_t>((c % w) * h + c / w));
        }
    // The graph takes its node count from the size of this table, so the table must be complete
    // here.
    auto graph = std::make_shared<Graph>(grid.width, grid.height, std::move(cells));
    auto nodeAt = [&](int x, int y) {
        return grid.isOpen(x, y) ? maze.nodeOfCell[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] : -1;
    };
    // Each edge is added when its later node (in reading order) is made: to
    // the left, then up-left, up and up-right.
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const int k = nodeAt(x, y);
            if (k < 0) continue;
            graph->addNode(k, (x + 1) * gridSize, (y + 1) * gridSize);
            const int left = nodeAt(x - 1, y);
            const int up = nodeAt(x, y - 1);
            if (left >= 0) graph->addNewEdge(k, left);
            if (moves == CellMoves::Eight) {
                // No corner cutting: both cells beside a diagonal are open.
                const int upLeft = nodeAt(x - 1, y - 1);
                if (upLeft >= 0 && left >= 0 && up >= 0) graph->addNewEdge(k, upLeft);
            }
            if (up >= 0) graph->addNewEdge(k, up);
            if (moves == CellMoves::Eight) {
                const int upRight = nodeAt(x + 1, y - 1);
                // The right-hand cell has no node added yet, but its number already stands in the
                // table.
                if (upRight >= 0 && up >= 0 && nodeAt(x + 1, y) >= 0) graph->addNewEdge(k, upRight);
            }
        }
    maze.graph = std::move(graph);
    return maze;
}

CellEnds pictureEnds(const CellGrid& grid) {
    CellEnds ends;
    const long long w = grid.width;
    const long long count = w * grid.height;
    long long first = -1, last = -1;
    for (long long c = 0; c < count; ++c)
        if (grid.open[static_cast<std::size_t>(c)]) {
            if (first < 0) first = c;
            last = c;
        }
    // Also covers a grid of height 0, so row -1 is never read below.
    if (first < 0) return ends;
    auto leftmostOpen = [&](long long row) {
        for (long long x = 0; x < w; ++x)
            if (grid.open[static_cast<std::size_t>(row * w + x)]) return row * w + x;
        return -1LL;
    };
    const long long top = leftmostOpen(0);
    const long long bottom = leftmostOpen(grid.height - 1);
    ends.start = top >= 0 ? top : first;
    ends.end = bottom >= 0 ? bottom : last;
    // Also reached when all open cells lie in the bottom row of a taller picture; a single open
    // cell stays both ends.
    if (ends.start == ends.end) ends.end = last;
    return ends;
}
