// Mazes of open and walled cells (grid maps, pictures) as graphs: one node
// per open cell at its position, numbered in reading order, joined to its
// open neighbours among four or eight with no corner cutting; Dijkstra under
// Length then walks the octile length the benchmarks call optimal.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "graph/CellMaze.h"
#include "reference/CostReference.h"
#include "solving/Search.h"
#include "maze/SearchStatistics.h"

namespace {

// A '.' is open and any other character is a wall. Cells are appended row by row, so cell (x, y)
// lands at index y * width + x. The width comes from the first row alone, so the rows must be
// equally long; an empty list gives a 0 x 0 grid.
CellGrid gridOf(const std::vector<std::string>& rows) {
    CellGrid g;
    g.height = static_cast<int>(rows.size());
    g.width = g.height > 0 ? static_cast<int>(rows[0].size()) : 0;
    for (const std::string& row : rows)
        for (const char c : row)
            g.open.push_back(c == '.' ? 1 : 0);
    return g;
}

// Each cell draws a number from 0 to 999 and becomes a wall when it is below wallShare * 1000, so
// 0.35 walls the draws 0 to 349. A seed always gives the same map, because the standard fixes the
// output of mt19937.
std::vector<std::string> randomRows(int width, int height, double wallShare, uint32_t seed) {
    std::mt19937 engine(seed);
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (std::string& row : rows)
        for (char& c : row)
            if (static_cast<double>(engine() % 1000) < wallShare * 1000) c = '@';
    return rows;
}

// Whether two cells are one move apart, written from the rule itself.
bool oneMove(const CellGrid& g, int x1, int y1, int x2, int y2, CellMoves moves) {
    const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    if (!g.isOpen(x1, y1) || !g.isOpen(x2, y2)) return false;
    // A cell paired with itself has dx + dy == 0 and falls through to false, so the caller also
    // expects no self-edges.
    if (dx + dy == 1) return true;
    // A diagonal needs both cells beside it open: (0,0) to (1,1) is a move only if (0,1) and (1,0)
    // are open.
    return moves == CellMoves::Eight && dx == 1 && dy == 1 && g.isOpen(x1, y2) && g.isOpen(x2, y1);
}

TEST(CellMaze, NodesStandOnOpenCellsInReadingOrderJoinedByTheMovesOfTheGrid) {
    for (const CellMoves moves : {CellMoves::Four, CellMoves::Eight})
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Widths run from 3 to 9 and heights from 2 to 6, mostly unequal, so a mix-up of x and
            // y shows.
            const int w = 3 + static_cast<int>(seed % 7), h = 2 + static_cast<int>(seed % 5);
            const CellGrid grid = gridOf(randomRows(w, h, 0.35, seed));
            const int gridSize = 10 + static_cast<int>(seed);
            const CellMaze maze = buildCellMaze(grid, gridSize, moves);
            const Graph& g = *maze.graph;
            SCOPED_TRACE("seed " + std::to_string(seed));
            // The number the next open cell must carry; walls don't advance it.
            int k = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int node = maze.nodeOfCell[static_cast<std::size_t>(y * w + x)];
                    if (!grid.isOpen(x, y)) {
                        EXPECT_EQ(node, -1);
                        continue;
                    }
                    ASSERT_EQ(node, k++);
                    EXPECT_EQ(g.node(node).getX(), (x + 1) * gridSize);
                    EXPECT_EQ(g.node(node).getY(), (y + 1) * gridSize);
                    // The graph's row index runs along x and its column index along y, the reverse
                    // of the text rows.
                    EXPECT_EQ(g.cellRow(node), x);
                    EXPECT_EQ(g.cellCol(node), y);
                }
            ASSERT_EQ(g.getNodeCount(), k);
            int edges = 0;
            // Walks ordered pairs, so both directions of an edge are checked. The cell is
            // recovered from the position: at grid size 11, x = 33 gives 33 / 11 - 1 = 2.
            for (int a = 0; a < k; ++a)
                for (int b = 0; b < k; ++b) {
                    const int xa = g.node(a).getX() / gridSize - 1, ya = g.node(a).getY() / gridSize - 1;
                    const int xb = g.node(b).getX() / gridSize - 1, yb = g.node(b).getY() / gridSize - 1;
                    const bool joined = oneMove(grid, xa, ya, xb, yb, moves);
                    EXPECT_EQ(g.hasEdge(a, b), joined) << xa << "," << ya << " - " << xb << "," << yb;
                    // Counts each joined pair once, though the loops meet it twice.
                    edges += joined && a < b;
                }
            EXPECT_EQ(g.edgeCount(), edges);
        }
}

TEST(CellMaze, DijkstraUnderLengthWalksTheOctileLength) {
    constexpr int kGridSize = 20;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const std::vector<std::string> rows = randomRows(9, 7, 0.3, seed);
        const CellGrid grid = gridOf(rows);
        const CellMaze maze = buildCellMaze(grid, kGridSize, CellMoves::Eight);
        // The search needs two distinct ends, and an empty graph would make `last` -1.
        if (maze.graph->getNodeCount() < 2) continue;
        const int last = maze.graph->getNodeCount() - 1;
        const Graph& g = *maze.graph;
        const Point from{g.node(0).getX(), g.node(0).getY()}, to{g.node(last).getX(), g.node(last).getY()};
        // The reference takes row before column, hence y before x.
        const double octile = referenceOctileLength(rows, kGridSize, from.y / kGridSize - 1, from.x / kGridSize - 1,
                                                    to.y / kGridSize - 1, to.x / kGridSize - 1);
        const SearchOptions dijkstra{1, -1, Length, 1.0, nullptr};
        const auto path = solveWith(dijkstra, maze.graph, from, to, 1280);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A negative length means the reference found no way through.
        if (octile < 0) {
            EXPECT_TRUE(path.empty());
        } else {
            ASSERT_FALSE(path.empty());
            // The lengths are floating-point sums with square roots of 2 in them, so they are
            // compared with a tolerance.
            EXPECT_NEAR(pathPixels(path), octile, 1e-9);
        }
    }
}

TEST(CellMaze, PictureEndsAreTheLeftmostOpenCellsOfTheTopAndBottomRows) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        // Cell indices, y * width + x, or -1 when no cell is open.
        long long start, end;
    };
    // When an end row has no opening, the start falls back to the first open cell in reading order
    // and the end to the last: with "#..#" above a walled bottom row, the end is 6, not 5. In the
    // single row the leftmost opening, 1, is already the start, so the end is the last open cell,
    // 4.
    const Case cases[] = {
        {"both rows open", {"#..#", "....", "##.."}, 1, 10},
        {"no opening in the top row", {"####", "#..#", "..##"}, 5, 8},
        {"no opening in the bottom row", {"#.##", "#..#", "####"}, 1, 6},
        {"neither row", {"####", ".#..", "####"}, 4, 7},
        {"one row", {"#.#.."}, 1, 4},
        {"one open cell", {"##", "#."}, 3, 3},
        {"all walls", {"##", "##"}, -1, -1},
    };
    for (const Case& c : cases) {
        const CellEnds ends = pictureEnds(gridOf(c.rows));
        EXPECT_EQ(ends.start, c.start) << c.what;
        EXPECT_EQ(ends.end, c.end) << c.what;
    }
}

}  // namespace
