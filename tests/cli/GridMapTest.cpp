// Grid maps as path-finding benchmarks use them: free and blocked cells,
// eight neighbours, a diagonal only where both cells beside it are free,
// written as maze text and read back as maze-cli reads a file. With cost
// Length the cheapest path is the octile one, and Dijkstra, A* with the
// Euclidean or Chebyshev distance and the bidirectional searches must walk
// exactly that far.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "maze/MazeText.h"
#include "reference/CostReference.h"
#include "solving/Search.h"
#include "maze/SearchStatistics.h"

namespace {

struct GridMap {
    const char* name;
    std::vector<std::string> cells;
    int fromRow, fromCol, toRow, toCol;
};

const std::vector<GridMap> kMaps = {
    {"open", {"........", "........", "........", "........", "........"}, 0, 0, 4, 7},
    {"wall with a gap",
     {"..........", "....@.....", "....@.....", "....@.....", "....@.....", ".........."},
     3,
     1,
     2,
     8},
    // The diagonal through the blocked corner is not allowed: the way bends.
    {"corner cut", {".....", ".@@@.", ".@...", ".@.@.", "....."}, 0, 0, 2, 2},
    {"rooms",
     {"...@......", "...@..@@@.", "......@...", "@@@.@@@.@.", "..........", ".@@@@@@@@.", ".........."},
     0,
     0,
     6,
     9},
    {"zigzag", {".@...@...", ".@.@.@.@.", ".@.@.@.@.", "...@...@."}, 0, 0, 0, 8},
};

TEST(GridMap, LengthGivesTheOctilePath) {
    constexpr int kSpacing = 10;
    for (const GridMap& map : kMaps) {
        std::istringstream text(gridMapText(map.cells, kSpacing));
        const auto graph = readMazeText(text, map.name);
        const Point from{kSpacing * (map.fromCol + 1), kSpacing * (map.fromRow + 1)};
        const Point to{kSpacing * (map.toCol + 1), kSpacing * (map.toRow + 1)};
        const double octile =
            referenceOctileLength(map.cells, kSpacing, map.fromRow, map.fromCol, map.toRow, map.toCol);
        ASSERT_GT(octile, 0) << map.name;
        for (const auto& [solver, heuristic] : {std::pair{1, -1}, {2, 1}, {2, 4}, {5, -1}, {6, 1}, {6, 4}}) {
            SCOPED_TRACE(std::string(map.name) + " solver " + std::to_string(solver) + " heuristic " +
                         std::to_string(heuristic));
            const SearchOptions choice{solver, heuristic, Length, 1.0, nullptr};
            const auto path = solveWith(choice, graph, from, to, 1280);
            ASSERT_FALSE(path.empty());
            EXPECT_NEAR(pathPixels(path), octile, 1e-9);
            EXPECT_NEAR(pathCost(*graph, path, from, Length, nullptr, 1280), octile, 1e-9);
        }
    }
}

}  // namespace
