/*
 * Keeps a user's edits as sorted lists without repeats, applies them to graphs and terrain, and
 * turns them into recipe text and back. The toggle and paint functions find their place by binary
 * search, so they work only while each list stays ascending; the writers rely on the same order,
 * since they store steps from one entry to the next. The toggle and cell readers restore that
 * order by sorting, and the weight reader gets it from its format. editsProblem comes before the
 * apply functions: applyCorridorToggles does no range check of its own.
 */
#include "maze/MazeEdits.h"

#include <algorithm>

#include "maze/RecipeText.h"

namespace {

// Indices above this are refused while reading, before any check against a
// maze: no maze has that many nodes, and sums of steps cannot overflow.
constexpr long long kMaxEditNode = 100000000;

// Built by appending: GCC 12 takes `"\"" + std::string(s)` for an
// overlapping copy (-Wrestrict).
std::string quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out.append(s);
    out += '"';
    return out;
}

// The message, its control characters escaped, into `error`; false.
bool fail(std::string& error, const std::string& message) {
    error = escapeControlCharacters(message);
    return false;
}

// Appends v in base 26 with a as 0, the highest digit first. The digits come out lowest first, so
// they are collected and appended in reverse: 27 gives b, then b, and is written "bb". The do loop
// runs once even for 0, which must still leave an "a" for the reader to find. v must not be
// negative.
void writeLetters(std::string& out, long long v) {
    std::string letters;
    do {
        letters += static_cast<char>('a' + v % 26);
        v /= 26;
    } while (v > 0);
    out.append(letters.rbegin(), letters.rend());
}

// Reads a run of characters within [lo, hi] in base `base` from text[at];
// false when there is none or it grows past kMaxEditNode.
bool readRun(std::string_view text, std::size_t& at, char lo, char hi, int base, long long& v) {
    // On success `at` stands on the first character after the run, which the caller checks next.
    // The limit is tested after each digit, so v stays far below overflow however long the run is;
    // leading zeros are accepted.
    const std::size_t from = at;
    v = 0;
    while (at < text.size() && text[at] >= lo && text[at] <= hi) {
        v = v * base + (text[at] - lo);
        if (v > kMaxEditNode) return false;
        ++at;
    }
    return at > from;
}

}  // namespace

// A start outside the graph falls back to node 0, so edits kept from a larger maze still give a
// point.
Point startPointOf(const Graph& graph, const MazeEdits& edits) {
    const Node& n = graph.node(startNodeOf(edits, graph.getNodeCount()));
    return {n.getX(), n.getY()};
}

Point endPointOf(const Graph& graph, const MazeEdits& edits) {
    const Node& n = graph.node(endNodeOf(edits, graph.getNodeCount()));
    return {n.getX(), n.getY()};
}

std::pair<int, int> corridorNear(const Graph& grid, int x, int y, double reach) {
    // Every corridor looked at: on a jittered or irregular grid the nearest
    // node need not end the nearest corridor. A few hundred thousand
    // distances at the largest window grid, once per pointer move.
    std::pair<int, int> best{-1, -1};
    // Squared distances are compared, which needs no square root. The limit starts at the reach
    // itself: with reach 10, a midpoint exactly 10 pixels away (100 against 100) is taken only
    // while nothing has been found, and after that a corridor must be strictly nearer, so the
    // first of equals stays.
    double bestDistance = reach * reach;
    for (int a = 0; a < grid.getNodeCount(); ++a) {
        const Node& na = grid.node(a);
        for (const int b : grid.neighbors(a)) {
            // Both ends list the corridor; it is looked at from its lower node only, which also
            // gives the pair as a < b.
            if (b < a) continue;
            const Node& nb = grid.node(b);
            // Dividing by 2.0 keeps the half pixel of a midpoint between an odd and an even
            // coordinate.
            const double dx = (na.getX() + nb.getX()) / 2.0 - x;
            const double dy = (na.getY() + nb.getY()) / 2.0 - y;
            const double d = dx * dx + dy * dy;
            if (d < bestDistance || (best.first < 0 && d <= bestDistance)) {
                bestDistance = d;
                best = {a, b};
            }
        }
    }
    return best;
}

void toggleCorridor(MazeEdits& edits, int a, int b) {
    // Ordering the ends makes 7-3 and 3-7 the same entry, so toggling a corridor from either side
    // takes back the earlier toggle.
    const std::pair<int32_t, int32_t> pair{std::min(a, b), std::max(a, b)};
    auto& list = edits.toggles;
    // The same search finds the pair to erase or the place where inserting keeps the list
    // ascending.
    const auto at = std::lower_bound(list.begin(), list.end(), pair);
    if (at != list.end() && *at == pair)
        list.erase(at);
    else
        list.insert(at, pair);
}

void toggleCell(MazeEdits& edits, int generation, int node) {
    const std::pair<int32_t, int32_t> cell{generation, node};
    auto& list = edits.cells;
    const auto at = std::lower_bound(list.begin(), list.end(), cell);
    if (at != list.end() && *at == cell)
        list.erase(at);
    else
        list.insert(at, cell);
}

bool hasCellEdits(const MazeEdits& edits, int generation) {
    // Node -1 sorts before every real node, so the search lands on the generation's first cell, or
    // on a later generation or the end when it has none.
    const auto at =
        std::lower_bound(edits.cells.begin(), edits.cells.end(), std::pair<int32_t, int32_t>{generation, -1});
    return at != edits.cells.end() && at->first == generation;
}

void applyCellEdits(Graph& g, const Graph& base, const MazeEdits& edits, int generation) {
    auto at = std::lower_bound(edits.cells.begin(), edits.cells.end(), std::pair<int32_t, int32_t>{generation, -1});
    for (; at != edits.cells.end() && at->first == generation; ++at) {
        const int n = at->second;
        // A node must exist in both graphs: its flag is in g, and its possible corridors are in
        // base.
        if (n < 0 || n >= g.getNodeCount() || n >= base.getNodeCount()) continue;
        Node& node = g.node(n);
        if (node.isAlive()) {
            node.setAlive(false);
            // The neighbours are copied first because removeEdge changes the list being walked.
            const std::vector<int32_t> joined(g.neighbors(n).begin(), g.neighbors(n).end());
            for (const int m : joined)
                g.removeEdge(n, m);
        } else {
            node.setAlive(true);
            // Only live neighbours are joined. When two dead neighbours are both flipped, the
            // first finds the second still dead and the second then adds the corridor between
            // them, so the order of the flips does not matter.
            for (const int m : base.neighbors(n))
                if (m < g.getNodeCount() && g.node(m).isAlive() && !g.hasEdge(n, m)) g.addNewEdge(n, m);
        }
    }
}

void paintWeight(MazeEdits& edits, int node, uint8_t weight) {
    auto& list = edits.weights;
    // The search compares nodes only, not weights, so painting a node again overwrites its entry
    // instead of adding a second one.
    const auto at = std::lower_bound(list.begin(), list.end(), node,
                                     [](const std::pair<int32_t, uint8_t>& e, int n) { return e.first < n; });
    if (at != list.end() && at->first == node)
        at->second = weight;
    else
        list.insert(at, {node, weight});
}

std::string editsProblem(const MazeEdits& e, const Graph* grid, int nodeCount) {
    // Takes long long so that every index type in the edits fits. A negative start or end never
    // reaches it, as that stands for the default.
    const auto outside = [&](long long n) { return n < 0 || n >= nodeCount; };
    const std::string range = " (the maze has nodes 0 to " + std::to_string(nodeCount - 1) + ")";
    if (e.start >= 0 && outside(e.start)) return "start=" + std::to_string(e.start) + " is not a node" + range;
    if (e.end >= 0 && outside(e.end)) return "end=" + std::to_string(e.end) + " is not a node" + range;
    for (const auto& [a, b] : e.toggles) {
        const std::string pair = std::to_string(a) + "-" + std::to_string(b);
        // The range is checked before hasEdge, which is thus asked about existing nodes only.
        // Toggles without a grid are reported as a problem, not skipped.
        if (outside(a) || outside(b)) return "toggle " + pair + " names a node the maze does not have" + range;
        if (!grid || !grid->hasEdge(a, b))
            return "toggle " + pair + " is not a corridor of the grid: its nodes are not neighbours";
    }
    for (const auto& [n, w] : e.weights)
        if (outside(n)) return "weights paint node " + std::to_string(n) + ", which the maze does not have" + range;
    for (const auto& [generation, n] : e.cells)
        if (outside(n))
            return "cells name node " + std::to_string(n) + " in generation " + std::to_string(generation) +
                   ", which the maze does not have" + range;
    return "";
}

void applyCorridorToggles(Graph& maze, const MazeEdits& edits) {
    for (const auto& [a, b] : edits.toggles) {
        // The maze's present state decides between opening and closing, so this must run once on a
        // fresh copy of the generated maze; a second run would undo the first.
        if (maze.hasEdge(a, b))
            maze.removeEdge(a, b);
        else
            maze.addNewEdge(a, b);
    }
}

void applyPaintedWeights(std::vector<uint8_t>& terrain, const MazeEdits& edits) {
    for (const auto& [n, w] : edits.weights)
        if (static_cast<std::size_t>(n) < terrain.size()) terrain[static_cast<std::size_t>(n)] = w;
}

std::string writeToggles(const MazeEdits& edits) {
    std::string plain, compact = "~";
    int32_t previous = 0;
    // Both forms are built in one pass. Pairs 3-4 and 30-55 give "~d1bb25": step 3 is d, offset 1,
    // then step 27 is bb, offset 25. Ascending pairs keep every step at 0 or more.
    for (const auto& [a, b] : edits.toggles) {
        if (!plain.empty()) plain += ',';
        plain += std::to_string(a) + "-" + std::to_string(b);
        writeLetters(compact, a - previous);
        compact += std::to_string(b - a);
        previous = a;
    }
    return plain.size() > kPlainTogglesLength && compact.size() < plain.size() ? compact : plain;
}

bool readToggles(MazeEdits& edits, const std::string& name, std::string_view text, std::string& error) {
    // Pairs are gathered aside and moved into the edits at the end, so a bad text leaves the
    // earlier toggles in place.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    const auto bad = [&](std::string_view what) {
        return fail(error, name + " takes corridors as node pairs a-b,c-d (or its compact form ~...), not " +
                          quoted(what));
    };
    if (!text.empty() && text[0] == '~') {
        std::size_t at = 1;
        long long a = 0;
        while (at < text.size()) {
            long long step = 0, offset = 0;
            // An offset of 0 would join a node to itself. Step and offset are each limited by
            // readRun, but their sums need their own checks before the narrowing to 32 bits. A
            // lone "~" reads as no toggles.
            if (!readRun(text, at, 'a', 'z', 26, step) || !readRun(text, at, '0', '9', 10, offset) || offset == 0 ||
                a + step > kMaxEditNode)
                return bad(text.substr(0, 40));
            a += step;
            if (a + offset > kMaxEditNode) return bad(text.substr(0, 40));
            pairs.emplace_back(static_cast<int32_t>(a), static_cast<int32_t>(a + offset));
        }
    } else {
        std::size_t at = 0;
        // The comparison is <= so that an empty text or a trailing comma yields one more, empty
        // item, which is refused. After the last item `at` is one past the size and the loop ends.
        while (at <= text.size()) {
            const std::size_t comma = std::min(text.find(',', at), text.size());
            const std::string_view item = text.substr(at, comma - at);
            std::size_t k = 0;
            long long a = 0, b = 0;
            // The dash is checked before ++k steps over it, and k must end at the item's end, so
            // "3-5x" is refused.
            if (!readRun(item, k, '0', '9', 10, a) || k >= item.size() || item[k] != '-' ||
                !readRun(item, ++k, '0', '9', 10, b) || k != item.size())
                return bad(item);
            if (a == b) return fail(error, name + " pair " + std::string(item) + " joins a node to itself");
            pairs.emplace_back(static_cast<int32_t>(std::min(a, b)), static_cast<int32_t>(std::max(a, b)));
            at = comma + 1;
        }
    }
    // Sorting brings repeats side by side; since the ends were ordered above, "3-5,5-3" counts as
    // a repeat.
    std::sort(pairs.begin(), pairs.end());
    const auto twice = std::adjacent_find(pairs.begin(), pairs.end());
    if (twice != pairs.end())
        return fail(error, name + " names " + std::to_string(twice->first) + "-" + std::to_string(twice->second) +
                         " twice");
    edits.toggles = std::move(pairs);
    return true;
}

std::string writeWeights(const MazeEdits& edits) {
    std::string out;
    int32_t next = 0;
    for (const auto& [n, w] : edits.weights) {
        // The step counts from the node after the last painted one: nodes 2 and 30 with weights 4
        // and 3 give "c4bb3", as 30 - 3 = 27. The weight must be 1 to 9 to stay one digit that
        // readWeights accepts.
        writeLetters(out, n - next);
        out += static_cast<char>('0' + w);
        next = n + 1;
    }
    return out;
}

bool readWeights(MazeEdits& edits, const std::string& name, std::string_view text, std::string& error) {
    std::vector<std::pair<int32_t, uint8_t>> weights;
    std::size_t at = 0;
    long long next = 0;
    // The second condition sends an empty text through the loop once, where it fails. Each step
    // starts past the previous node, so the result is ascending without repeats and needs no
    // sorting.
    while (at < text.size() || weights.empty()) {
        long long step = 0;
        if (!readRun(text, at, 'a', 'z', 26, step) || at >= text.size() || text[at] < '1' || text[at] > '9' ||
            next + step > kMaxEditNode)
            return fail(error, name + " takes items of a step in letters and a weight 1 to 9 (a5c9), not " +
                             quoted(text.substr(0, 40)));
        weights.emplace_back(static_cast<int32_t>(next + step), static_cast<uint8_t>(text[at] - '0'));
        next += step + 1;
        ++at;
    }
    edits.weights = std::move(weights);
    return true;
}

std::string writeCells(const MazeEdits& edits) {
    std::string out;
    int32_t generation = -1;
    for (const auto& [g, n] : edits.cells) {
        // A new generation opens a group and further nodes join it with a dot. Starting from -1
        // makes the first cell, even in generation 0, open one.
        if (g != generation) {
            if (!out.empty()) out += ',';
            out += std::to_string(g) + ":";
            generation = g;
        } else {
            out += '.';
        }
        out += std::to_string(n);
    }
    return out;
}

bool readCells(MazeEdits& edits, const std::string& name, std::string_view text, std::string& error) {
    std::vector<std::pair<int32_t, int32_t>> cells;
    std::size_t at = 0;
    const auto bad = [&] {
        return fail(error, name + " takes generation:node.node,... (0:12.40,5:7), not " + quoted(text.substr(0, 40)));
    };
    while (true) {
        long long generation = 0;
        // Every pass needs a number here, so an empty text and a trailing comma are both refused.
        if (!readRun(text, at, '0', '9', 10, generation) || at >= text.size() || text[at] != ':') return bad();
        ++at;
        while (true) {
            long long n = 0;
            if (!readRun(text, at, '0', '9', 10, n)) return bad();
            cells.emplace_back(static_cast<int32_t>(generation), static_cast<int32_t>(n));
            if (at < text.size() && text[at] == '.') {
                ++at;
                continue;
            }
            break;
        }
        if (at == text.size()) break;
        if (text[at] != ',') return bad();
        ++at;
    }
    // One generation may come in several groups: "0:12,0:40" reads like "0:12.40", while
    // "0:12,0:12" is refused as a repeat.
    std::sort(cells.begin(), cells.end());
    const auto twice = std::adjacent_find(cells.begin(), cells.end());
    if (twice != cells.end())
        return fail(error, name + " names node " + std::to_string(twice->second) + " of generation " +
                         std::to_string(twice->first) + " twice");
    edits.cells = std::move(cells);
    return true;
}
