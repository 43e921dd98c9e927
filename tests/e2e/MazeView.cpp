/*
 * Reads a maze back out of a picture and answers questions about it. The layout gives each node's
 * pixel position, and the colour halfway between two grid neighbours decides whether they are
 * joined. Those joins become adjacency lists, which the path and reachability queries then search.
 * Separately, the mean position of one colour, passed to the nearest-node lookup, tells which node
 * a marker stands on.
 */
#include "MazeView.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "Panel.h"

namespace e2e {

// Returns neighbours in ascending order. The column checks stop wrapping: with side 13, node 12
// yields 11 and 25, not 13, which starts the next r.
std::vector<int> GridLayout::gridNeighbors(int node) const {
    std::vector<int> out;
    const int r = node / side, c = node % side;
    if (r > 0) out.push_back(node - side);
    if (c > 0) out.push_back(node - 1);
    if (c + 1 < side) out.push_back(node + 1);
    if (r + 1 < side) out.push_back(node + side);
    return out;
}

// Some node always comes back, however far away the point is, and a tie goes to the lower number.
int GridLayout::nearestNode(double x, double y) const {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int n = 0; n < nodeCount(); ++n) {
        const double dx = nodeX(n) - x, dy = nodeY(n) - y;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = n;
        }
    }
    return best;
}

bool GridMaze::joined(int a, int b) const {
    if (a < 0 || a >= static_cast<int>(adjacency.size())) return false;
    const auto& list = adjacency[static_cast<std::size_t>(a)];
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Breadth-first search, so the route has the fewest steps and includes both ends. Equal ends give
// one node; an empty result means unreachable or out of range.
std::vector<int> GridMaze::path(int from, int to) const {
    const int n = static_cast<int>(adjacency.size());
    if (from < 0 || to < 0 || from >= n || to >= n) return {};
    std::vector<int> previous(static_cast<std::size_t>(n), -1);
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    std::deque<int> queue{from};
    seen[static_cast<std::size_t>(from)] = true;
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        if (node == to) break;
        for (int next : adjacency[static_cast<std::size_t>(node)]) {
            if (seen[static_cast<std::size_t>(next)]) continue;
            // Marking on queueing, not on removal, queues a node once and keeps its first,
            // shortest predecessor.
            seen[static_cast<std::size_t>(next)] = true;
            previous[static_cast<std::size_t>(next)] = node;
            queue.push_back(next);
        }
    }
    if (!seen[static_cast<std::size_t>(to)]) return {};
    std::vector<int> out;
    for (int node = to; node != -1; node = previous[static_cast<std::size_t>(node)])
        out.push_back(node);
    std::reverse(out.begin(), out.end());
    return out;
}

// Counts the node itself, and runs one search per node of the maze.
int GridMaze::reachableFrom(int node) const {
    int count = 0;
    for (int n = 0; n < static_cast<int>(adjacency.size()); ++n)
        if (!path(node, n).empty()) ++count;
    return count;
}

// Colours matching neither case stay Unclear, so a misplaced sample shows up in unclearCount
// instead of passing as a wall.
Passage passageAt(Rgb c, bool trailIsCorridor) {
    if (c == palette::corridor) return Passage::Corridor;
    if (isNear(c, palette::background, 1)) return Passage::Wall;
    // The walked path is red at half opacity: over a corridor it turns the centre pink.
    if (trailIsCorridor && c.r >= 250 && c.g >= 115 && c.g <= 140 && std::abs(c.g - c.b) <= 2) return Passage::Corridor;
    return Passage::Unclear;
}

GridMaze readGridMaze(const Image& window, const GridLayout& layout, bool trailIsCorridor) {
    GridMaze maze;
    maze.layout = layout;
    maze.adjacency.assign(static_cast<std::size_t>(layout.nodeCount()), {});
    for (int a = 0; a < layout.nodeCount(); ++a) {
        for (int b : layout.gridNeighbors(a)) {
            // Both ends list the pair; taking it from the lower one counts each corridor once.
            if (b < a) continue;
            const int mx = (layout.nodeX(a) + layout.nodeX(b)) / 2;
            const int my = (layout.nodeY(a) + layout.nodeY(b)) / 2;
            switch (passageAt(window.at(mx, my), trailIsCorridor)) {
                case Passage::Corridor:
                    maze.adjacency[static_cast<std::size_t>(a)].push_back(b);
                    maze.adjacency[static_cast<std::size_t>(b)].push_back(a);
                    ++maze.corridorCount;
                    break;
                case Passage::Wall:
                    break;
                case Passage::Unclear:
                    ++maze.unclearCount;
                    break;
            }
        }
    }
    // Tests compare adjacency with ==, so list order must not vary.
    for (auto& list : maze.adjacency)
        std::sort(list.begin(), list.end());
    return maze;
}

int countNear(const Image& image, int cx, int cy, double r, Rgb c) {
    int count = 0;
    // Truncation could cut the edge: r = 10.4 scans 11 pixels each way, and the circle test trims
    // the excess.
    const int reach = static_cast<int>(r) + 1;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r && image.contains(x, y) && image.at(x, y) == c) ++count;
        }
    return count;
}

std::optional<std::pair<double, double>> centroidOf(const Image& image, int x, int y, int w, int h, Rgb c, int* count) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (image.contains(i, j) && image.at(i, j) == c) {
                sx += i;
                sy += j;
                ++n;
            }
    // Written before the empty return, so the caller gets 0 too.
    if (count != nullptr) *count = n;
    if (n == 0) return std::nullopt;
    return std::make_pair(sx / n, sy / n);
}

}  // namespace e2e
