#include "render/TerrainTint.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the ground leans from the background towards the shade of its
// weight: enough to tell 1 from 9 at a glance, little enough that white
// corridors stay far brighter than the lightest ground on the dark style.
constexpr float kStrength = 0.3f;
// The shades of weight 1 and 9: warm, like earth, and ordered channel by
// channel, so every channel (and the brightness) falls with the weight.
constexpr ColorRGBA kLightShade{1.0f, 0.93f, 0.76f, 1.0f};
constexpr ColorRGBA kDarkShade{0.12f, 0.08f, 0.02f, 1.0f};

ColorRGBA mix(const ColorRGBA& a, const ColorRGBA& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

std::vector<TintVertex> terrainTintVertices(const Graph& graph, const std::vector<uint8_t>& weights, float sidePx,
                                            const Viewport& vp) {
    const int nodes = graph.getNodeCount();
    std::vector<TintVertex> out(static_cast<std::size_t>(std::max(nodes, 0)) * 4);
    const auto w = static_cast<float>(vp.windowWidth);
    const auto h = static_cast<float>(vp.windowHeight);
    const auto panel = static_cast<float>(vp.panelWidth());
    const float side = std::clamp(sidePx, 0.0f, h);
    const float half = side * 0.5f;
    // Maze-area pixels to NDC, as mazeToNdc maps whole ones.
    auto ndcX = [&](float px) { return (px + panel) / (w * 0.5f) - 1.0f; };
    auto ndcY = [&](float py) { return -(py / (h * 0.5f) - 1.0f); };
    // Jitter moves each node a little off its lattice point (the node in cell
    // (r, c) lies at x = side * (r + 1), y = side * (c + 1), a hexagonal grid's
    // odd rows half a spacing further), and squares around the moved nodes
    // would leave cracks of background between them. So each square sits on
    // its lattice point, a row shifted as the mean shift of its nodes says; a
    // node outside its lattice square (a grid laid out otherwise, such as the
    // triangles or the rings) keeps its square on itself. A grid cut to a
    // shape keeps each node's cell, so its squares stay where they were.
    const int rows = std::max(graph.getRows(), 0);
    auto rowOf = [&](int i) {
        return static_cast<std::size_t>(std::clamp(graph.cellRow(i), 0, std::max(rows - 1, 0)));
    };
    std::vector<double> rowShift(static_cast<std::size_t>(std::max(rows, 1)), 0.0);
    std::vector<int> rowNodes(rowShift.size(), 0);
    for (int i = 0; i < nodes; ++i) {
        if (!graph.hasNode(i)) continue;
        const std::size_t r = rowOf(i);
        rowShift[r] += graph.node(i).getY() - static_cast<double>(side) * (graph.cellCol(i) + 1);
        ++rowNodes[r];
    }
    // Rows lie either on the lattice or half a spacing along it.
    const double step = half > 0.0f ? static_cast<double>(half) : 1.0;
    for (std::size_t r = 0; r < rowShift.size(); ++r)
        rowShift[r] = rowNodes[r] > 0 ? std::round(rowShift[r] / rowNodes[r] / step) * step : 0.0;
    for (int i = 0; i < nodes; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const float weight = graph.hasNode(i) && slot < weights.size() ? static_cast<float>(weights[slot]) : 0.0f;
        const Node& n = graph.node(i);
        auto x = static_cast<float>(n.getX());
        auto y = static_cast<float>(n.getY());
        const float latticeX = side * static_cast<float>(graph.cellRow(i) + 1);
        const float latticeY = side * static_cast<float>(graph.cellCol(i) + 1) + static_cast<float>(rowShift[rowOf(i)]);
        if (std::fabs(x - latticeX) <= half && std::fabs(y - latticeY) <= half) {
            x = latticeX;
            y = latticeY;
        }
        const float x0 = ndcX(std::clamp(x - half, 0.0f, h));
        const float x1 = ndcX(std::clamp(x + half, 0.0f, h));
        const float y0 = ndcY(std::clamp(y - half, 0.0f, h));
        const float y1 = ndcY(std::clamp(y + half, 0.0f, h));
        TintVertex* q = out.data() + 4 * slot;
        q[0] = {x0, y0, weight};
        q[1] = {x0, y1, weight};
        q[2] = {x1, y1, weight};
        q[3] = {x1, y0, weight};
    }
    return out;
}

TintColours terrainTintColours(const ColorRGBA& background) {
    return {mix(background, kLightShade, kStrength), mix(background, kDarkShade, kStrength)};
}

ColorRGBA terrainGround(const TintColours& colours, int weight) {
    const int w = std::clamp(weight, 1, 9);
    return mix(colours.light, colours.dark, static_cast<float>(w - 1) / 8.0f);
}
