// A maze opened from a file, for the window and the page: a grid map of the
// path-finding benchmarks (.map), a picture (PNG: by its name or its first
// bytes) or maze-cli's text form (anything else), each through its own
// bounded reader. A scenario file (.scen) opened after its map moves the
// start and the end to its first scenario.
//
// Maps and pictures are cells; the grid size that puts them in the maze area
// is the largest, up to kMaxGridSize, that fits every cell's node inside it,
// so a small map is shown large and a large one at down to one pixel a cell
// (below the Grid Size slider's smallest, which is for generated mazes). A
// map with more cells a side than the area has pixels is refused. A maze
// text keeps the positions it was written with; its grid size is that of its
// leftmost, topmost node (the grid builders put the first node one grid size
// in), and a text with nodes outside the area is refused.
//
// Every reader's problem comes back as a message, not as an exception: the
// window shows it and keeps the maze it had.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graph/CellMaze.h"
#include "graph/Graph.h"

enum class MazeFileKind { GridMap, Picture, MazeText, Scenario };

// What kind of file `path` is, by its name and, for pictures, its first bytes.
MazeFileKind mazeFileKindOf(const std::string& path);

struct OpenedMaze {
    MazeFileKind kind = MazeFileKind::MazeText;
    std::string name;  // the file's name without its folder, as the recipe names it
    std::shared_ptr<const Graph> graph;
    std::vector<uint8_t> terrain;  // the text's node weights, or empty
    int start = 0;                 // node indices
    int end = 0;
    int gridSize = 0;
    int width = 0;  // a map's or picture's cells a row and a column
    int height = 0;
    // A map's cells and the node of each (-1 for a wall), for its scenarios.
    CellGrid cells;
    std::vector<int32_t> nodeOfCell;
};

struct MazeFileReading {
    std::optional<OpenedMaze> maze;
    std::string error;  // one line, when there is no maze
};

// Reads a map, picture or maze text for a maze area `areaSide` pixels square.
// A scenario file is refused here (it needs its map: openScenarioFile).
MazeFileReading readMazeFileFor(const std::string& path, int areaSide);

// The start and end of `map`'s first scenario in `path`; false with the
// message in `error`, leaving `map` as it was.
bool openScenarioFile(const std::string& path, OpenedMaze& map, std::string& error);

// The file name of a path, without its folder.
std::string fileNameOf(const std::string& path);
