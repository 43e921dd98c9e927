// The text form of a maze: one line per node, "index x y alive" followed by
// the node's neighbours in the order of its list. Lines starting with '#' and
// blank lines are skipped on reading, so a file can carry notes.
//
// The node weights of cost Terrain, when a file carries them, follow the
// node lines as lines "#weights DIGITS": one digit 1..9 per node, node 0
// first, at most kWeightsPerLine to a line. They look like notes, so a reader
// that knows no weights reads such a file as before, and a file without them
// reads as it always did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "graph/Graph.h"

// A maze whose start and end are not its first and last node says so in a
// first line "# start N end M" (node indices), which a reader that does not
// know it takes for a note.
//
// `terrain`, when given and not empty, is written as the weights lines; it
// holds one weight 1..9 per node. `start` and `end` are node indices; -1
// stands for the first and the last node.
void writeMazeText(std::ostream& out, const Graph& graph, const std::vector<uint8_t>* terrain = nullptr, int start = -1,
                   int end = -1);
std::string mazeText(const Graph& graph, const std::vector<uint8_t>* terrain = nullptr, int start = -1, int end = -1);

constexpr std::size_t kWeightsPerLine = 64;

// A maze as read, with its node weights when the text has them.
struct MazeContents {
    std::shared_ptr<Graph> graph;
    std::vector<uint8_t> terrain;  // one weight per node, or empty when the text has none
    // The start and end nodes of a "# start N end M" line, else the first and the last.
    int start = 0;
    int end = 0;
};

// Bounds on what the reader takes in, checked before anything grows with the
// input. A node line as written here is under 100 characters; the largest
// maze maze-cli makes has a million nodes.
constexpr std::size_t kMaxMazeTextLine = 256;
constexpr std::size_t kMaxMazeTextNodes = 4000000;
constexpr std::size_t kMaxMazeTextBytes = kMaxMazeTextNodes * kMaxMazeTextLine;

// Reads and checks a maze: indices 0, 1, ... in order, alive 0 or 1, at most
// eight neighbours per node, every neighbour an existing other node, no
// repeats, every corridor listed at both ends, and no two nodes at one
// position; weights, when given, digits 1..9, exactly one per node. Lines are
// at most kMaxMazeTextLine characters, the whole input at most
// kMaxMazeTextBytes. Throws InputError naming `source` and the line of the
// first problem.
MazeContents readMazeContents(std::istream& in, const std::string& source);
std::shared_ptr<Graph> readMazeText(std::istream& in, const std::string& source);
// The same from a file; a regular file larger than kMaxMazeTextBytes is
// refused before it is read.
MazeContents readMazeFileContents(const std::string& path);
std::shared_ptr<Graph> readMazeFile(const std::string& path);
