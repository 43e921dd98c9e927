/*
 * Finds cheapest costs with one shared scan that gets its edges from a callback, which returns the
 * cost of going from one node to another or a negative number for no edge. The graph form asks the
 * Graph, the grid form works the edges out from the text map. The map writer and the grid form use
 * the same step rule, so a maze read from the text can be checked against the map itself.
 */
#include "CostReference.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();

// Dijkstra by scanning: n rounds, each settles the unsettled node of least
// cost (lowest index on a tie) and relaxes every node it has an edge to.
template <typename Edge>
double scanDijkstra(int n, int s, int t, Edge edgeCost) {
    std::vector<double> dist(static_cast<std::size_t>(n), kUnreached);
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    dist[static_cast<std::size_t>(s)] = 0.0;
    for (int round = 0; round < n; ++round) {
        int c = -1;
        for (int i = 0; i < n; ++i)
            if (!done[static_cast<std::size_t>(i)] && dist[static_cast<std::size_t>(i)] < kUnreached &&
                (c < 0 || dist[static_cast<std::size_t>(i)] < dist[static_cast<std::size_t>(c)]))
                c = i;
        // The nodes left over have no finite cost, so no further round could settle one.
        if (c < 0) break;
        done[static_cast<std::size_t>(c)] = true;
        for (int r = 0; r < n; ++r) {
            const double w = edgeCost(c, r);
            // Tested before the sum, where a negative w would pass for a gain.
            if (w < 0) continue;
            if (dist[static_cast<std::size_t>(c)] + w < dist[static_cast<std::size_t>(r)])
                dist[static_cast<std::size_t>(r)] = dist[static_cast<std::size_t>(c)] + w;
        }
    }
    const double d = dist[static_cast<std::size_t>(t)];
    return d < kUnreached ? d : -1.0;
}

bool blocked(const std::vector<std::string>& map, int r, int c) {
    // Bounds come first, so callers may ask about cells off the map. A short row counts as blocked
    // past its end.
    if (r < 0 || c < 0 || r >= static_cast<int>(map.size())) return true;
    const std::string& row = map[static_cast<std::size_t>(r)];
    return c >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(c)] != '.';
}

// Whether a walker may step from cell (r, c) by (dr, dc): the target free,
// and for a diagonal both cells beside it free.
bool mayStep(const std::vector<std::string>& map, int r, int c, int dr, int dc) {
    if (blocked(map, r, c) || blocked(map, r + dr, c + dc)) return false;
    // A step from (0, 0) by (1, 1) needs (1, 0) and (0, 1) free.
    if (dr != 0 && dc != 0) return !blocked(map, r + dr, c) && !blocked(map, r, c + dc);
    return true;
}

// Row by row, left to right, so a cell's neighbour ids are written in ascending order.
constexpr int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

}  // namespace

double referenceCheapestCost(const Graph& graph, int s, int t, int cost, const std::vector<uint8_t>* terrain) {
    return scanDijkstra(graph.getNodeCount(), s, t, [&](int a, int b) {
        if (a == b || !graph.hasEdge(a, b) || !graph.node(b).isAlive()) return -1.0;
        if (cost == 1) {
            const double dx = graph.node(a).getX() - graph.node(b).getX();
            const double dy = graph.node(a).getY() - graph.node(b).getY();
            return std::sqrt(dx * dx + dy * dy);
        }
        if (cost == 2) {
            const auto i = static_cast<std::size_t>(b);
            // A weight of 0 costs 1 like a missing one; a weight of 7 costs 7.
            return terrain && i < terrain->size() && (*terrain)[i] > 0 ? static_cast<double>((*terrain)[i]) : 1.0;
        }
        return 1.0;
    });
}

std::string gridMapText(const std::vector<std::string>& map, int spacing) {
    const int rows = static_cast<int>(map.size());
    const int cols = rows > 0 ? static_cast<int>(map[0].size()) : 0;
    std::ostringstream out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // With 4 columns and spacing 10, cell (1, 2) becomes node 6 at (30, 20).
            out << r * cols + c << ' ' << spacing * (c + 1) << ' ' << spacing * (r + 1) << ' '
                << (blocked(map, r, c) ? 0 : 1);
            for (const auto& d : kSteps)
                if (mayStep(map, r, c, d[0], d[1])) out << ' ' << (r + d[0]) * cols + (c + d[1]);
            out << '\n';
        }
    return out.str();
}

double referenceOctileLength(const std::vector<std::string>& map, int spacing, int fromRow, int fromCol, int toRow,
                             int toCol) {
    const int rows = static_cast<int>(map.size());
    const int cols = rows > 0 ? static_cast<int>(map[0].size()) : 0;
    return scanDijkstra(rows * cols, fromRow * cols + fromCol, toRow * cols + toCol, [&](int a, int b) {
        // Consecutive indices need not be neighbours: with 5 columns, 4 and 5 give dr = 1 and dc =
        // -4 and are refused, while 7 and 13 give 1 and 1, a diagonal.
        const int dr = b / cols - a / cols, dc = b % cols - a % cols;
        if ((dr == 0 && dc == 0) || std::abs(dr) > 1 || std::abs(dc) > 1) return -1.0;
        if (!mayStep(map, a / cols, a % cols, dr, dc)) return -1.0;
        return dr != 0 && dc != 0 ? spacing * std::sqrt(2.0) : static_cast<double>(spacing);
    });
}
