/*
 * Decides which nodes of a built grid survive a shape or a picture and rebuilds the graph around
 * them. Data runs from shapeFrame through selectNodes, which tests node positions with
 * insideShape, to keepLargestPart, which finds the biggest connected group and cuts a copy of the
 * grid down to it. The flags and node lists passed between these steps are indexed by the uncut
 * grid's numbering, so they must be made before the cut and not used on the cut graph.
 */
#include "graph/GridShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ShapeFrame shapeFrame(int rows, int cols, int gridSize) {
    ShapeFrame f;
    // With 10 rows and gridSize 20 the nodes lie at 20 to 200, so the centre is 20 * 11 / 2 = 110;
    // the radius of 100 then reaches half a cell past the outer nodes, from 10 to 210.
    f.centreX = gridSize * (rows + 1) / 2.0;
    f.centreY = gridSize * (cols + 1) / 2.0;
    f.radius = gridSize * std::min(rows, cols) / 2.0;
    return f;
}

bool insideShape(int shape, const ShapeFrame& frame, double x, double y) {
    const double dx = x - frame.centreX;
    const double dy = y - frame.centreY;
    const double r = frame.radius;
    constexpr double kSqrt3 = std::numbers::sqrt3;
    switch (shape) {
        case ShapeCircle:
            return dx * dx + dy * dy <= r * r;
        // The second test is the slanted sides: at the top edge, where |dy| = r * sqrt(3) / 2, it
        // leaves |dx| <= r / 2, so that edge is r long like the others.
        case ShapeHexagon:
            // Flat top and bottom, corners at (+-r, 0).
            return std::abs(dy) <= r * kSqrt3 / 2.0 && kSqrt3 * std::abs(dx) + std::abs(dy) <= kSqrt3 * r;
        case ShapeTriangle: {
            // Pointing up, side 2r, centred on the square.
            const double h = kSqrt3 * r;
            // y grows downwards, so the apex is at dy = -h / 2, where the allowed half width is 0;
            // at the base, dy = h / 2, it is h / sqrt(3) = r.
            return dy >= -h / 2.0 && dy <= h / 2.0 && std::abs(dx) <= (dy + h / 2.0) / kSqrt3;
        }
        case ShapeRing: {
            const double d2 = dx * dx + dy * dy;
            return d2 <= r * r && d2 >= r * r / 4.0;
        }
        case ShapeHeart: {
            // (u^2 + v^2 - 1)^3 <= u^2 v^3, v upwards: |u| <= 1.139, -1 <= v <= 1.236,
            // scaled to the square's width and centred on it.
            const double scale = r / 1.139;
            const double u = dx / scale;
            // The sign turns v upwards, and 0.118 is the middle of -1 and 1.236, which puts the
            // heart's mid-height on the frame's centre.
            const double v = -dy / scale + 0.118;
            const double a = u * u + v * v - 1.0;
            return a * a * a <= u * u * v * v * v;
        }
        default:
            return true;
    }
}

std::vector<uint8_t> selectNodes(const Graph& graph, int shape, const ShapeFrame& frame, const MaskPicture* mask,
                                 int areaSize) {
    const int n = graph.getNodeCount();
    std::vector<uint8_t> keep(static_cast<std::size_t>(n), 0);
    // A picture whose dark array does not match its width and height is ignored as a whole, so the
    // index computed below stays within the array.
    const bool useMask =
        mask && mask->width > 0 && mask->height > 0 && areaSize > 0 &&
        mask->dark.size() == static_cast<std::size_t>(mask->width) * static_cast<std::size_t>(mask->height);
    for (int k = 0; k < n; ++k) {
        if (!graph.hasNode(k)) continue;
        const Node& node = graph.node(k);
        bool in = insideShape(shape, frame, node.getX(), node.getY());
        if (in && useMask) {
            const auto pixel = [&](int v, int size) {
                // The product is taken in double, so a large position times a large picture cannot
                // overflow int. Position 110 of area 220 on a picture 100 wide gives pixel 50;
                // position 220 gives 100, which the clamp brings back to 99.
                const auto p = static_cast<int64_t>(std::floor(static_cast<double>(v) * size / areaSize));
                return static_cast<std::size_t>(std::clamp<int64_t>(p, 0, size - 1));
            };
            const std::size_t px = pixel(node.getX(), mask->width);
            const std::size_t py = pixel(node.getY(), mask->height);
            in = mask->dark[py * static_cast<std::size_t>(mask->width) + px] == 0;
        }
        keep[static_cast<std::size_t>(k)] = in ? 1 : 0;
    }
    return keep;
}

void cutToNodes(Graph& graph, const std::vector<int32_t>& keptNodes) {
    // The cells are looked up by old index, so they must be collected before keepOnly renumbers
    // the nodes.
    auto cells = std::make_shared<std::vector<int32_t>>();
    cells->reserve(keptNodes.size());
    for (const int old : keptNodes)
        cells->push_back(graph.cellOf(old));
    graph.keepOnly(keptNodes, std::move(cells));
}

std::vector<int32_t> largestPart(const Graph& graph, const std::vector<uint8_t>& keep) {
    const int n = graph.getNodeCount();
    auto kept = [&](int k) {
        // Nodes past the end of a short keep array count as not kept.
        return k >= 0 && k < n && static_cast<std::size_t>(k) < keep.size() && keep[static_cast<std::size_t>(k)] != 0;
    };
    // Label the parts by a breadth-first sweep from each unlabelled kept node.
    std::vector<int32_t> part(static_cast<std::size_t>(n), -1);
    std::vector<int32_t> queue;
    queue.reserve(static_cast<std::size_t>(n));
    int bestPart = -1;
    int bestSize = 0;
    int parts = 0;
    for (int s = 0; s < n; ++s) {
        if (!kept(s) || part[static_cast<std::size_t>(s)] >= 0) continue;
        queue.clear();
        queue.push_back(s);
        part[static_cast<std::size_t>(s)] = parts;
        for (std::size_t head = 0; head < queue.size(); ++head)
            for (const int m : graph.neighbors(queue[head]))
                if (kept(m) && part[static_cast<std::size_t>(m)] < 0) {
                    part[static_cast<std::size_t>(m)] = parts;
                    queue.push_back(m);
                }
        // Strictly larger: on a tie the part with the earlier node stays.
        if (static_cast<int>(queue.size()) > bestSize) {
            bestSize = static_cast<int>(queue.size());
            bestPart = parts;
        }
        ++parts;
    }
    std::vector<int32_t> largest;
    largest.reserve(static_cast<std::size_t>(bestSize));
    // Scanning by index, not in queue order, gives the ascending list cutToNodes needs. When
    // nothing is kept, bestPart is -1, the same as the label of unkept nodes; without the bestPart
    // test every node would be returned.
    for (int k = 0; k < n; ++k)
        if (bestPart >= 0 && part[static_cast<std::size_t>(k)] == bestPart) largest.push_back(k);
    return largest;
}

ShapedGraph keepLargestPart(const Graph& graph, const std::vector<uint8_t>& keep) {
    ShapedGraph out;
    out.keptNodes = largestPart(graph, keep);
    // An exact copy: clone would reorder the lists, and a plain copy shares the nodes.
    out.graph = graph.blankCopy();
    for (int k = 0; k < graph.getNodeCount(); ++k) {
        if (!graph.hasNode(k)) continue;
        out.graph->addNode(k, graph.node(k).getX(), graph.node(k).getY());
        out.graph->node(k).setAlive(graph.node(k).isAlive());
        out.graph->neighbors(k) = graph.neighbors(k);
    }
    cutToNodes(*out.graph, out.keptNodes);
    // Counts slots of the grid, so slots that hold no node are included in leftOut.
    out.leftOut = graph.getNodeCount() - static_cast<int>(out.keptNodes.size());
    return out;
}
