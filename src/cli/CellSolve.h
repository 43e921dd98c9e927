// maze-cli solve on mazes of cells: a benchmark grid map (--map, with its
// scenarios from --scen) or a picture (-i FILE.png), made into a graph by the
// core (graph/CellMaze.h) and solved like any other maze; -o draws the path
// on the map or picture.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "graph/CellMaze.h"
#include "maze/MazeText.h"

namespace mazecli {

struct CellInput {
    std::string source;     // the file's name, for messages
    MazeContents contents;  // the graph; no node weights
    CellMaze maze;
    std::vector<uint8_t> rgb;  // the cells' colours, three bytes each
    CellGrid grid;
    Point start;
    Point end;
};

// Reads --map or a picture given as -i into `cells`; false when the input
// is a maze text. Throws CliError for a bad file, and for the options that
// only apply to maps and pictures given with a maze text.
bool readCellInput(const SolveOptions& o, CellInput& cells);

// The cells scaled by o.scale with the path's cells in `colour`, written to
// o.output.
void writeCellPicture(const SolveOptions& o, const CellInput& cells, const std::vector<Point>& path, const Rgb& colour);

// The scenario table of --map with --scen; 0 when every scenario found a
// path, 1 otherwise.
int solveScenarios(const SolveOptions& o, std::ostream& out);

}  // namespace mazecli
