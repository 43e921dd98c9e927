#include "solving/SearchCost.h"

#include <algorithm>
#include <cmath>

#include "graph/Random.h"
#include "solving/StepCosts.h"

using namespace search_internal;

namespace {

// Lattice points every kSpacing node slots: hills and valleys a few
// corridors across, wide enough to steer a path around.
constexpr int kSpacing = 8;

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

std::vector<uint8_t> terrainWeights(int rows, int cols, uint32_t seed) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    const int latticeRows = rows / kSpacing + 2;
    const int latticeCols = cols / kSpacing + 2;
    // A stream of its own: the maze's generator draws from Engine(seed).
    Engine engine(seed ^ 0x5eed7e22u);
    std::vector<double> lattice(static_cast<std::size_t>(latticeRows) * static_cast<std::size_t>(latticeCols));
    for (double& v : lattice)
        v = uniformReal(engine);
    auto at = [&](int r, int c) {
        return lattice[static_cast<std::size_t>(r) * static_cast<std::size_t>(latticeCols) +
                       static_cast<std::size_t>(c)];
    };
    std::vector<uint8_t> weights(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < rows; ++r) {
        const int lr = r / kSpacing;
        const double tr = smooth(static_cast<double>(r % kSpacing) / kSpacing);
        for (int c = 0; c < cols; ++c) {
            const int lc = c / kSpacing;
            const double tc = smooth(static_cast<double>(c % kSpacing) / kSpacing);
            const double top = at(lr, lc) + (at(lr, lc + 1) - at(lr, lc)) * tc;
            const double bottom = at(lr + 1, lc) + (at(lr + 1, lc + 1) - at(lr + 1, lc)) * tc;
            const double v = top + (bottom - top) * tr;  // in [0, 1)
            // Interpolation gathers values in the middle; stretch them so
            // that both ends of 1..9 occur.
            const double stretched = std::clamp((v - 0.2) / 0.6, 0.0, 0.999999);
            weights[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] =
                static_cast<uint8_t>(1 + static_cast<int>(stretched * 9.0));
        }
    }
    return weights;
}

double stepCost(const Graph& graph, int a, int b, int cost, const std::vector<uint8_t>* terrain) {
    return makeStepCost(graph, cost, terrain)(a, b);
}

double pathCost(const Graph& graph, const std::vector<Point>& path, const Point& from, int cost,
                const std::vector<uint8_t>* terrain, int windowWidth) {
    if (path.size() < 2) return 0.0;
    // Follow the points from one end through the neighbour lists.
    const int s = graph.findNearestNode(from.x, from.y, windowWidth);
    const bool forward = s >= 0 && standsOn(graph.node(s), path.front());
    const int first = forward ? s : graph.findNearestNode(path.back().x, path.back().y, windowWidth);
    if (first < 0) return 0.0;
    const StepCost step = makeStepCost(graph, cost, terrain);
    double total = 0.0;
    int c = first;
    const auto n = static_cast<std::ptrdiff_t>(path.size());
    for (std::ptrdiff_t k = 1; k < n; ++k) {
        const Point& p = path[static_cast<std::size_t>(forward ? k : n - 1 - k)];
        int next = -1;
        for (const int r : graph.neighbors(c))
            if (standsOn(graph.node(r), p)) {
                next = r;
                break;
            }
        if (next < 0) break;  // not a path of this graph
        total += step(c, next);
        c = next;
    }
    return total;
}
