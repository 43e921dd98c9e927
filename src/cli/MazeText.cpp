/*
 * Turns a graph into numbered text lines and back. Writing goes node by node in index order.
 * Reading first collects every line into plain records, checking what one line can show by itself,
 * then builds the graph from them, and last checks that corridors are listed at both ends. The
 * first broken rule throws a CliError, so a caller gets a graph only when all these checks have
 * passed.
 */
#include "cli/MazeText.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "cli/CliOptions.h"

void writeMazeText(std::ostream& out, const Graph& graph) {
    std::string line;
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits and its
    // error code needs no test.
    char buf[16];
    auto put = [&](int v) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        line.append(buf, r.ptr);
    };
    for (int i = 0; i < graph.getNodeCount(); ++i) {
        const Node& n = graph.node(i);
        line.clear();
        put(i);
        line += ' ';
        put(n.getX());
        line += ' ';
        put(n.getY());
        // A live node 0 at (10, 20) with neighbours 1 and 5 becomes "0 10 20 1 1 5".
        line += n.isAlive() ? " 1" : " 0";
        for (const int k : graph.neighbors(i)) {
            line += ' ';
            put(k);
        }
        line += '\n';
        out << line;
    }
}

std::string mazeText(const Graph& graph) {
    std::ostringstream s;
    writeMazeText(s, graph);
    return s.str();
}

namespace {

// One node line held until the node count is known. The line number stays with it so that errors
// found after reading can still name their line.
struct ParsedNode {
    int x = 0, y = 0;
    bool alive = true;
    std::vector<int> neighbors;
    long lineNumber = 0;
};

// Whole numbers separated by blanks; false on anything else.
bool splitNumbers(const std::string& line, std::vector<long long>& out) {
    out.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        if (*p == ' ' || *p == '\t' || *p == '\r') {
            ++p;
            continue;
        }
        long long v = 0;
        const auto r = std::from_chars(p, end, v);
        // A number too large for long long fails here too, as does a leading plus sign.
        if (r.ec != std::errc()) return false;
        // Parsing stops at the first character that is no digit, so "3,4" or "1.5" would otherwise
        // pass as far as its first number.
        if (r.ptr < end && *r.ptr != ' ' && *r.ptr != '\t' && *r.ptr != '\r') return false;
        out.push_back(v);
        p = r.ptr;
    }
    return true;
}

}  // namespace

std::shared_ptr<Graph> readMazeText(std::istream& in, const std::string& source) {
    std::vector<ParsedNode> nodes;
    std::string line;
    std::vector<long long> numbers;
    long lineNumber = 0;
    auto fail = [&](long at, const std::string& what) -> CliError {
        return CliError(source + ":" + std::to_string(at) + ": " + what);
    };
    // Both limits fit an int, so the narrowing casts below lose nothing, and two coordinates
    // differ by at most 2000000000, which fits as well.
    constexpr long long kCoordLimit = 1000000000;
    // Far above the 1000 x 1000 grids maze-cli makes; keeps a bad file from
    // asking for gigabytes.
    constexpr std::size_t kMaxNodes = 4000000;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (!splitNumbers(line, numbers)) throw fail(lineNumber, "expected whole numbers: index x y alive neighbours...");
        if (numbers.size() < 4) throw fail(lineNumber, "expected at least index, x, y and alive");
        const long long expected = static_cast<long long>(nodes.size());
        // Skipped lines do not count: after two nodes the next one must start with 2, whatever its
        // line in the file.
        if (numbers[0] != expected)
            throw fail(lineNumber, "node index " + std::to_string(numbers[0]) + " where " + std::to_string(expected) +
                                       " was expected (nodes are numbered 0, 1, ... in order)");
        if (numbers[1] < -kCoordLimit || numbers[1] > kCoordLimit || numbers[2] < -kCoordLimit ||
            numbers[2] > kCoordLimit)
            throw fail(lineNumber, "position out of range (at most 1000000000 from 0 on each axis)");
        if (numbers[3] != 0 && numbers[3] != 1) throw fail(lineNumber, "alive must be 0 or 1");
        // The subtraction is unsigned and relies on the check for four numbers above.
        if (numbers.size() - 4 > static_cast<std::size_t>(NeighborList::kCapacity))
            throw fail(lineNumber, "more than " + std::to_string(NeighborList::kCapacity) + " neighbours");
        ParsedNode n;
        n.x = static_cast<int>(numbers[1]);
        n.y = static_cast<int>(numbers[2]);
        n.alive = numbers[3] == 1;
        n.lineNumber = lineNumber;
        for (std::size_t k = 4; k < numbers.size(); ++k) {
            // A neighbour may come later in the file, so only the fixed limit can be tested yet;
            // the real count is tested below.
            if (numbers[k] < 0 || numbers[k] >= static_cast<long long>(kMaxNodes)) throw fail(lineNumber, "neighbour " + std::to_string(numbers[k]) + " is not a node");
            n.neighbors.push_back(static_cast<int>(numbers[k]));
        }
        nodes.push_back(std::move(n));
        if (nodes.size() > kMaxNodes) throw fail(lineNumber, "more than " + std::to_string(kMaxNodes) + " nodes");
    }
    // A read error ends the loop just as the end of input does; without this test a partly read
    // maze could pass for a whole one.
    if (in.bad()) throw CliError("cannot read " + source);
    if (nodes.empty()) throw CliError(source + ": no nodes in the maze");

    const int count = static_cast<int>(nodes.size());
    auto graph = std::make_shared<Graph>(1, count);
    for (int i = 0; i < count; ++i) {
        const ParsedNode& n = nodes[static_cast<std::size_t>(i)];
        graph->addNode(i, n.x, n.y);
        graph->node(i).setAlive(n.alive);
        NeighborList& list = graph->neighbors(i);
        for (const int k : n.neighbors) {
            if (k >= count) throw fail(n.lineNumber, "neighbour " + std::to_string(k) + " is not a node");
            if (k == i) throw fail(n.lineNumber, "node " + std::to_string(i) + " lists itself as a neighbour");
            if (list.contains(k)) throw fail(n.lineNumber, "neighbour " + std::to_string(k) + " is listed twice");
            // Appending keeps the order of the file, and the count checked per line keeps the list
            // within its capacity.
            list.pushBack(k);
        }
    }
    // This needs a pass of its own: node 0 may list node 1, whose list is still empty while node 0
    // is being filled.
    for (int i = 0; i < count; ++i)
        for (const int k : graph->neighbors(i))
            if (!graph->hasEdge(k, i))
                throw fail(nodes[static_cast<std::size_t>(i)].lineNumber,
                           "node " + std::to_string(i) + " lists " + std::to_string(k) + " but node " +
                               std::to_string(k) + " does not list " + std::to_string(i));
    return graph;
}
