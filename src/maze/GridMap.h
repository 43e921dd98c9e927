// The grid maps and scenario files of the Moving AI path-finding benchmarks
// (Sturtevant 2012), read as outside input. A map is a header ("type
// octile", "height H", "width W", "map") and then H rows of W cells: '.', 'G'
// and 'S' are passable, '@', 'O', 'T' and 'W' are not. A scenario file
// ("version 1") has one problem a line: bucket, map name, the map's width
// and height, start x and y, goal x and y, and the optimal octile length
// (diagonals cost the square root of 2, no corner cutting), fields separated
// by tabs. Both readers bound what they take before it grows: lines, the
// cell count (kMaxGridCells), the number of scenarios. A problem throws
// InputError naming the source, the line and the field.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "graph/CellMaze.h"

constexpr std::size_t kMaxScenarioLine = 4096;
constexpr std::size_t kMaxScenarios = 1000000;

CellGrid readGridMap(std::istream& in, const std::string& source);

struct Scenario {
    long long bucket = 0;
    int startX = 0;
    int startY = 0;
    int goalX = 0;
    int goalY = 0;
    double optimal = 0.0;
};

// Every scenario's start and goal must be passable cells of `map`, and the
// size it names must be the map's.
std::vector<Scenario> readScenarios(std::istream& in, const std::string& source, const CellGrid& map);

// The same from files; a file that cannot be opened throws InputError.
CellGrid readGridMapFile(const std::string& path);
std::vector<Scenario> readScenarioFile(const std::string& path, const CellGrid& map);
