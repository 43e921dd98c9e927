#include "solving/SearchCost.h"

#include <algorithm>
#include <cmath>

#include "solving/StepCosts.h"

using namespace search_internal;

namespace {

// Lattice points every kSpacing grid units: hills and valleys a few
// corridors across, wide enough to steer a path around.
constexpr double kSpacing = 8.0;

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// The field's value at lattice point (i, j), in [0, 1): a hash of the point
// and the seed, so the field has no edge and no size. Cutting a grid to a
// shape, or numbering its nodes another way, keeps each position's weight.
double latticeValue(uint32_t seed, int64_t i, int64_t j) {
    uint32_t h = seed ^ 0x5eed7e22u;
    auto mix = [&h](uint32_t v) {
        h ^= v * 0x9e3779b1u;
        h = (h << 13) | (h >> 19);
        h = h * 5u + 0xe6546b64u;
    };
    mix(static_cast<uint32_t>(i));
    mix(static_cast<uint32_t>(j));
    // The finaliser of MurmurHash3: every input bit reaches every output bit.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return static_cast<double>(h >> 8) / 16777216.0;
}

}  // namespace

std::vector<uint8_t> terrainWeights(const Graph& graph, int gridSize, uint32_t seed) {
    const double unit = static_cast<double>(std::max(gridSize, 1));
    std::vector<uint8_t> weights(static_cast<std::size_t>(std::max(graph.getNodeCount(), 0)), 1);
    for (int k = 0; k < graph.getNodeCount(); ++k) {
        if (!graph.hasNode(k)) continue;
        const double u = graph.node(k).getX() / unit / kSpacing;
        const double v = graph.node(k).getY() / unit / kSpacing;
        const double fu = std::floor(u), fv = std::floor(v);
        const auto i = static_cast<int64_t>(fu), j = static_cast<int64_t>(fv);
        const double tu = smooth(u - fu), tv = smooth(v - fv);
        const double top = latticeValue(seed, i, j) + (latticeValue(seed, i, j + 1) - latticeValue(seed, i, j)) * tv;
        const double bottom =
            latticeValue(seed, i + 1, j) + (latticeValue(seed, i + 1, j + 1) - latticeValue(seed, i + 1, j)) * tv;
        const double value = top + (bottom - top) * tu;  // in [0, 1)
        // Interpolation gathers values in the middle; stretch them so that
        // both ends of 1..9 occur.
        const double stretched = std::clamp((value - 0.2) / 0.6, 0.0, 0.999999);
        weights[static_cast<std::size_t>(k)] = static_cast<uint8_t>(1 + static_cast<int>(stretched * 9.0));
    }
    return weights;
}

double pathCost(const Graph& graph, const std::vector<Point>& path, const Point& from, int cost,
                const std::vector<uint8_t>* terrain, int windowWidth) {
    if (path.size() < 2) return 0.0;
    // Follow the points from one end through the neighbour lists.
    const int s = graph.findNearestNode(from.x, from.y, windowWidth);
    const bool forward = s >= 0 && standsAt(graph.node(s), path.front());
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
            if (standsAt(graph.node(r), p)) {
                next = r;
                break;
            }
        if (next < 0) break;  // not a path of this graph
        total += step(c, next);
        c = next;
    }
    return total;
}
