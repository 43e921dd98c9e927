// The text form of a maze: one line per node, "index x y alive" followed by
// the node's neighbours in the order of its list. Lines starting with '#' and
// blank lines are skipped on reading, so a file can carry notes.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "graph/Graph.h"

void writeMazeText(std::ostream& out, const Graph& graph);
std::string mazeText(const Graph& graph);

// Reads and checks a maze: indices 0, 1, ... in order, alive 0 or 1, at most
// eight neighbours per node, every neighbour an existing other node, no
// repeats, and every corridor listed at both ends. Throws CliError naming
// `source` and the line of the first problem.
std::shared_ptr<Graph> readMazeText(std::istream& in, const std::string& source);
