// The text form of a maze: one line per node, "index x y alive" followed by
// the node's neighbours in the order of its list. Lines starting with '#' and
// blank lines are skipped on reading, so a file can carry notes.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "graph/Graph.h"

namespace mazecli {

void writeMazeText(std::ostream& out, const Graph& graph);
std::string mazeText(const Graph& graph);

// Bounds on what the reader takes in, checked before anything grows with the
// input. A node line as written here is under 100 characters; the largest
// maze maze-cli makes has a million nodes.
constexpr std::size_t kMaxMazeTextLine = 256;
constexpr std::size_t kMaxMazeTextNodes = 4000000;
constexpr std::size_t kMaxMazeTextBytes = kMaxMazeTextNodes * kMaxMazeTextLine;

// Reads and checks a maze: indices 0, 1, ... in order, alive 0 or 1, at most
// eight neighbours per node, every neighbour an existing other node, no
// repeats, every corridor listed at both ends, and no two nodes at one
// position. Lines are at most kMaxMazeTextLine characters, the whole input at
// most kMaxMazeTextBytes. Throws CliError naming `source` and the line of the
// first problem.
std::shared_ptr<Graph> readMazeText(std::istream& in, const std::string& source);
// The same from a file; a regular file larger than kMaxMazeTextBytes is
// refused before it is read.
std::shared_ptr<Graph> readMazeFile(const std::string& path);

}  // namespace mazecli
