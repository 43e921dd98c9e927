/*
 * Writes a maze as lines of text and reads such text back into a graph, refusing what breaks the
 * format with an InputError. Reading goes in passes: readNodeLines checks each line on its own and
 * collects plain records, readMazeContents settles the start and end, buildMazeGraph links the
 * nodes once their number is known, and checkMazeGraph compares the nodes with one another. The
 * records keep their line numbers, so the later passes can still name the line at fault. The other
 * readers here all end in readMazeContents.
 */
#include "maze/MazeText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "maze/RecipeText.h"

void writeMazeText(std::ostream& out, const Graph& graph, const std::vector<uint8_t>* terrain, int start, int end) {
    std::string line;
    char buf[16];
    // Sixteen characters hold any 32-bit int (-2147483648 takes 11), so the result's error code is
    // not looked at.
    auto put = [&](int v) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        line.append(buf, r.ptr);
    };
    const int last = graph.getNodeCount() - 1;
    // An index outside the graph falls back as -1 does. With 10 nodes, start 3 and end -1 give "#
    // start 3 end 9". An empty graph has last -1, so start becomes 0, end -1, and nothing is
    // written for the ends.
    if (start < 0 || start > last) start = 0;
    if (end < 0 || end > last) end = last;
    if (start != 0 || end != last) {
        line = "# start ";
        put(start);
        line += " end ";
        put(end);
        line += '\n';
        out << line;
    }
    // Dead nodes are written too: the reader expects the indices without a gap, and neighbour
    // numbers refer to them.
    for (int i = 0; i < graph.getNodeCount(); ++i) {
        const Node& n = graph.node(i);
        line.clear();
        put(i);
        line += ' ';
        put(n.getX());
        line += ' ';
        put(n.getY());
        line += n.isAlive() ? " 1" : " 0";
        for (const int k : graph.neighbors(i)) {
            line += ' ';
            put(k);
        }
        line += '\n';
        out << line;
    }
    if (!terrain || terrain->empty()) return;
    // 130 weights give lines of 64, 64 and 2 digits. The size is not compared with the node count
    // here; the caller must pass one weight per node, or readMazeContents will refuse the text.
    for (std::size_t first = 0; first < terrain->size(); first += kWeightsPerLine) {
        line = "#weights ";
        // Clamping keeps each weight to one digit that the reader accepts: 0 is written as 1, 12
        // as 9.
        for (std::size_t k = first; k < std::min(first + kWeightsPerLine, terrain->size()); ++k)
            line += static_cast<char>('0' + std::clamp<int>((*terrain)[k], 1, 9));
        line += '\n';
        out << line;
    }
}

std::string mazeText(const Graph& graph, const std::vector<uint8_t>* terrain, int start, int end) {
    std::ostringstream s;
    writeMazeText(s, graph, terrain, start, end);
    return s.str();
}

namespace {

// One node line that has passed its own checks. The neighbours stay plain numbers because a line
// may name a node further down; the first neighborCount entries are the ones that count.
struct ParsedNode {
    int x = 0, y = 0;
    bool alive = true;
    int neighborCount = 0;
    std::array<int, NeighborList::kCapacity> neighbors{};
    long lineNumber = 0;
};

// The carriage return counts as a blank, so lines ending in CR LF read like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads the next line, newline dropped, into `line`; false at the end of the
// input. A line that does not fit in kMaxMazeTextLine characters is not read
// any further: `tooLong` is set instead.
bool readBoundedLine(std::istream& in, std::array<char, kMaxMazeTextLine + 1>& buffer, std::string_view& line,
                     bool& tooLong, std::size_t& bytesRead) {
    tooLong = false;
    // getline keeps one place for the closing null, so a line of exactly kMaxMazeTextLine
    // characters still fits.
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    bytesRead += got;
    if (in.bad()) return false;
    if (in.fail()) {
        // Without the end of the input, a failed getline filled the buffer
        // before it saw a newline.
        tooLong = !in.eof();
        // A long line returns true, so that the caller counts it and can name its number. At the
        // end of the input this is false.
        return tooLong;
    }
    // The newline counts in gcount when it was read.
    line = std::string_view(buffer.data(), in.eof() ? got : got - 1);
    // The view points into the buffer, so it holds until the next call. For "0 1 2" and a newline
    // gcount is 6 and the view 5 characters; without the newline both are 5.
    return true;
}

// Builds the error and leaves the throw to the caller, in the form "maze.txt:12: alive must be 0
// or 1".
InputError lineError(const std::string& source, long line, const std::string& what) {
    return InputError(source + ":" + std::to_string(line) + ": " + what);
}

// "#weights" and a blank open a line of node weights; any other '#' line is a note.
constexpr std::string_view kWeightsMark = "#weights";

// The digits of a weights line after its mark, appended to `terrain`.
void readWeightsLine(std::string_view rest, std::vector<uint8_t>& terrain, const std::string& source, long lineNumber) {
    // Digits add up over several weights lines, and blanks between them are ignored. Whether there
    // is one per node can be told only after the last line, in readMazeContents.
    for (const char c : rest) {
        if (isBlank(c)) continue;
        if (c < '0' || c > '9') throw lineError(source, lineNumber, "expected weights as digits 1 to 9 after #weights");
        if (c == '0') throw lineError(source, lineNumber, "weight 0 is out of range (1 to 9)");
        // Checked before the push, so the vector never grows past the limit.
        if (terrain.size() == kMaxMazeTextNodes)
            throw lineError(source, lineNumber, "more than " + std::to_string(kMaxMazeTextNodes) + " weights");
        terrain.push_back(static_cast<uint8_t>(c - '0'));
    }
}

// The ends of a line "# start N end M"; false for any other line, a note.
struct EndsLine {
    // Wide enough that an index too large for an int is still read, then refused by number as no
    // node of the maze.
    long long start = 0;
    long long end = 0;
    // Lines are counted from 1, so 0 means that no ends line was seen.
    long lineNumber = 0;
};

bool readEndsLine(std::string_view line, EndsLine& ends) {
    constexpr std::string_view kStart = "# start ";
    constexpr std::string_view kEnd = " end ";
    // The wording must match to the blank, since from_chars skips none: "# start 3 end 9" is read,
    // while "# start  3 end 9" with two blanks stays a note.
    if (line.substr(0, kStart.size()) != kStart) return false;
    const char* p = line.data() + kStart.size();
    const char* const stop = line.data() + line.size();
    const auto first = std::from_chars(p, stop, ends.start);
    if (first.ec != std::errc() ||
        std::string_view(first.ptr, static_cast<std::size_t>(stop - first.ptr)).substr(0, kEnd.size()) != kEnd)
        return false;
    const auto second = std::from_chars(first.ptr + kEnd.size(), stop, ends.end);
    std::string_view rest(second.ptr, static_cast<std::size_t>(stop - second.ptr));
    // Blanks at the end are allowed, a carriage return among them; other text after the second
    // number makes the line a note.
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    return second.ec == std::errc() && rest.empty();
}

// The node lines as numbers, each line checked on its own; the weights lines
// into `terrain`, with the last one's number in `weightsLine`; the ends line
// into `ends` (its lineNumber stays 0 without one).
std::vector<ParsedNode> readNodeLines(std::istream& in, const std::string& source, std::vector<uint8_t>& terrain,
                                      long& weightsLine, EndsLine& ends) {
    std::vector<ParsedNode> nodes;
    std::array<char, kMaxMazeTextLine + 1> buffer{};
    std::string_view line;
    bool tooLong = false;
    std::size_t bytesRead = 0;
    // index, x, y, alive and the neighbours; one more would be one too many.
    std::array<long long, 4 + NeighborList::kCapacity> numbers{};
    long lineNumber = 0;
    auto fail = [&](long at, const std::string& what) { return lineError(source, at, what); };
    // Below the largest 32-bit int, so the casts of x and y further down lose nothing.
    constexpr long long kCoordLimit = 1000000000;
    while (readBoundedLine(in, buffer, line, tooLong, bytesRead)) {
        ++lineNumber;
        if (tooLong) throw fail(lineNumber, "line longer than " + std::to_string(kMaxMazeTextLine) + " characters");
        // Notes and blank lines count as well, so input that never brings a node still comes to an
        // end.
        if (bytesRead > kMaxMazeTextBytes)
            throw fail(lineNumber, "more than " + std::to_string(kMaxMazeTextBytes) + " bytes, more than a maze of " +
                                       std::to_string(kMaxMazeTextNodes) + " nodes needs");
        std::size_t first = 0;
        while (first < line.size() && isBlank(line[first]))
            ++first;
        // The mark must stand alone or before a blank; "#weightsX" is a note. A bare "#weights"
        // adds no digit but still sets weightsLine, so the maze is then refused unless other lines
        // bring the weights.
        if (first < line.size() && line.substr(first, kWeightsMark.size()) == kWeightsMark &&
            (first + kWeightsMark.size() == line.size() || isBlank(line[first + kWeightsMark.size()]))) {
            readWeightsLine(line.substr(first + kWeightsMark.size()), terrain, source, lineNumber);
            weightsLine = lineNumber;
            continue;
        }
        if (first == line.size()) continue;
        if (line[first] == '#') {
            // A separate object, because readEndsLine may have set the start before it finds that
            // the line is a note.
            EndsLine read;
            if (readEndsLine(line.substr(first), read)) {
                if (ends.lineNumber > 0)
                    throw fail(lineNumber, "a second \"# start N end M\" line (the first is line " +
                                               std::to_string(ends.lineNumber) + ")");
                ends = read;
                ends.lineNumber = lineNumber;
            }
            continue;
        }

        // Whole numbers separated by blanks; the neighbour count is checked
        // as they are read.
        std::size_t count = 0;
        const char* p = line.data();
        const char* const end = p + line.size();
        while (p < end) {
            if (isBlank(*p)) {
                ++p;
                continue;
            }
            long long v = 0;
            const auto r = std::from_chars(p, end, v);
            // A number must run up to a blank or the end of the line, so "3x" and "1.5" are
            // refused, as is a number too large for long long.
            if (r.ec != std::errc() || (r.ptr < end && !isBlank(*r.ptr)))
                throw fail(lineNumber, "expected whole numbers: index x y alive neighbours...");
            // Tested before the store, so a line with too many numbers cannot write past the
            // array.
            if (count == numbers.size())
                throw fail(lineNumber, "more than " + std::to_string(NeighborList::kCapacity) + " neighbours");
            numbers[count++] = v;
            p = r.ptr;
        }
        if (count < 4) throw fail(lineNumber, "expected at least index, x, y and alive");
        // The index must equal the node's place in the vector. This refuses gaps and repeats, and
        // lets later passes use nodes[i] as node i.
        const long long expected = static_cast<long long>(nodes.size());
        if (numbers[0] != expected)
            throw fail(lineNumber, "node index " + std::to_string(numbers[0]) + " where " + std::to_string(expected) +
                                       " was expected (nodes are numbered 0, 1, ... in order)");
        if (nodes.size() == kMaxMazeTextNodes)
            throw fail(lineNumber, "more than " + std::to_string(kMaxMazeTextNodes) + " nodes");
        if (numbers[1] < -kCoordLimit || numbers[1] > kCoordLimit || numbers[2] < -kCoordLimit ||
            numbers[2] > kCoordLimit)
            throw fail(lineNumber, "position out of range (at most 1000000000 from 0 on each axis)");
        if (numbers[3] != 0 && numbers[3] != 1) throw fail(lineNumber, "alive must be 0 or 1");
        ParsedNode n;
        n.x = static_cast<int>(numbers[1]);
        n.y = static_cast<int>(numbers[2]);
        n.alive = numbers[3] == 1;
        n.lineNumber = lineNumber;
        // The node count is not known yet, so a neighbour is held to the largest possible maze
        // here, which also makes it fit an int. buildMazeGraph compares it with the real count.
        for (std::size_t k = 4; k < count; ++k) {
            if (numbers[k] < 0) throw fail(lineNumber, "neighbour " + std::to_string(numbers[k]) + " is not a node");
            if (numbers[k] >= static_cast<long long>(kMaxMazeTextNodes))
                throw fail(lineNumber, "neighbour " + std::to_string(numbers[k]) +
                                           " is past the last node a maze can have (at most " +
                                           std::to_string(kMaxMazeTextNodes) + " nodes)");
            n.neighbors[static_cast<std::size_t>(n.neighborCount++)] = static_cast<int>(numbers[k]);
        }
        nodes.push_back(n);
    }
    // A read error ends the loop just as the end of the input does. Without this test the nodes
    // read so far would pass for the whole maze.
    if (in.bad()) throw InputError("cannot read " + source);
    // At least one node from here on, so the last index, count - 1, is never negative.
    if (nodes.empty()) throw InputError(source + ": no nodes in the maze");
    return nodes;
}

// The graph of the nodes read; a neighbour that is no other node, or is
// listed twice, is refused.
std::shared_ptr<Graph> buildMazeGraph(const std::vector<ParsedNode>& nodes, const std::string& source) {
    auto fail = [&](long at, const std::string& what) { return lineError(source, at, what); };
    const int count = static_cast<int>(nodes.size());
    auto graph = std::make_shared<Graph>(1, count);
    for (int i = 0; i < count; ++i) {
        const ParsedNode& n = nodes[static_cast<std::size_t>(i)];
        graph->addNode(i, n.x, n.y);
        graph->node(i).setAlive(n.alive);
        NeighborList& list = graph->neighbors(i);
        // Negative neighbours were refused while reading, so the upper bound is enough. Appending
        // in the order of the line keeps the list's order through writing and reading.
        for (int j = 0; j < n.neighborCount; ++j) {
            const int k = n.neighbors[static_cast<std::size_t>(j)];
            if (k >= count) throw fail(n.lineNumber, "neighbour " + std::to_string(k) + " is not a node");
            if (k == i) throw fail(n.lineNumber, "node " + std::to_string(i) + " lists itself as a neighbour");
            if (list.contains(k)) throw fail(n.lineNumber, "neighbour " + std::to_string(k) + " is listed twice");
            list.pushBack(k);
        }
    }
    return graph;
}

// Every corridor listed at both ends, and no two nodes at one position.
void checkMazeGraph(const Graph& graph, const std::vector<ParsedNode>& nodes, const std::string& source) {
    auto fail = [&](long at, const std::string& what) { return lineError(source, at, what); };
    const int count = static_cast<int>(nodes.size());
    // Needs all lists filled: while node 0 is being built, the list of a later node is still
    // empty.
    for (int i = 0; i < count; ++i)
        for (const int k : graph.neighbors(i))
            if (!graph.hasEdge(k, i))
                throw fail(nodes[static_cast<std::size_t>(i)].lineNumber,
                           "node " + std::to_string(i) + " lists " + std::to_string(k) + " but node " +
                               std::to_string(k) + " does not list " + std::to_string(i));

    // Positions name the nodes (start, end, --from, --to), so each must be
    // unique. Sorted by position, then index, each run of one position opens
    // with its earliest node; the error names the earliest line that repeats
    // a position, whichever position that is.
    std::vector<int> byPosition(nodes.size());
    for (int i = 0; i < count; ++i)
        byPosition[static_cast<std::size_t>(i)] = i;
    auto position = [&](int i) {
        const ParsedNode& n = nodes[static_cast<std::size_t>(i)];
        return std::pair(n.x, n.y);
    };
    std::sort(byPosition.begin(), byPosition.end(),
              [&](int a, int b) { return std::pair(position(a), a) < std::pair(position(b), b); });
    int repeated = -1, earlier = -1;
    // If nodes 2 and 7 share one position and 4 and 5 another, the runs' second entries are 7 and
    // 5. The smaller is kept, so the error names node 5 and its earlier twin 4, in whichever order
    // the runs come.
    for (std::size_t k = 0; k < byPosition.size();) {
        std::size_t next = k + 1;
        while (next < byPosition.size() && position(byPosition[next]) == position(byPosition[k]))
            ++next;
        if (next - k > 1 && (repeated < 0 || byPosition[k + 1] < repeated)) {
            repeated = byPosition[k + 1];
            earlier = byPosition[k];
        }
        k = next;
    }
    if (repeated >= 0)
        throw fail(nodes[static_cast<std::size_t>(repeated)].lineNumber,
                   "node " + std::to_string(repeated) + " is at the same position as node " + std::to_string(earlier));
}

}  // namespace

MazeContents readMazeContents(std::istream& in, const std::string& source) {
    MazeContents read;
    long weightsLine = 0;
    EndsLine ends;
    const std::vector<ParsedNode> nodes = readNodeLines(in, source, read.terrain, weightsLine, ends);
    const long long count = static_cast<long long>(nodes.size());
    // The ends line usually comes before the nodes, so its numbers can be checked only now that
    // they are counted.
    if (ends.lineNumber > 0) {
        for (const long long n : {ends.start, ends.end})
            if (n < 0 || n >= count)
                throw lineError(source, ends.lineNumber,
                                "the start or end " + std::to_string(n) + " is not a node (the maze has nodes 0 to " +
                                    std::to_string(count - 1) + ")");
        read.start = static_cast<int>(ends.start);
        read.end = static_cast<int>(ends.end);
    } else {
        read.end = static_cast<int>(count - 1);
    }
    read.graph = buildMazeGraph(nodes, source);
    checkMazeGraph(*read.graph, nodes, source);
    // Ten nodes with the single line "#weights 12345" fail here with "5 weights for 10 nodes",
    // reported at the last weights line.
    if (weightsLine > 0 && read.terrain.size() != nodes.size())
        throw lineError(source, weightsLine,
                        std::to_string(read.terrain.size()) + " weights for " + std::to_string(nodes.size()) +
                            " nodes (one digit per node)");
    return read;
}

// Drops the ends and weights, yet a fault in their lines still throws.
std::shared_ptr<Graph> readMazeText(std::istream& in, const std::string& source) {
    return readMazeContents(in, source).graph;
}

std::shared_ptr<Graph> readMazeFile(const std::string& path) { return readMazeFileContents(path).graph; }

MazeContents readMazeFileContents(const std::string& path) {
    // A regular file's size is known before reading: one far too large for
    // any maze is refused without reading it.
    std::error_code ec;
    // With the error code passed, a failed query does not throw; the attempt to open the file
    // below then reports the trouble.
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > kMaxMazeTextBytes)
            throw InputError(path + ": " + std::to_string(size) + " bytes, more than a maze of " +
                             std::to_string(kMaxMazeTextNodes) + " nodes needs (" + std::to_string(kMaxMazeTextBytes) +
                             " at most)");
    }
    // A pipe, whose size was not looked at, is still held to the byte limit while readNodeLines
    // reads it.
    std::ifstream file(path);
    if (!file) throw InputError("cannot read " + path + ": no such file or not readable");
    return readMazeContents(file, path);
}
