#include "graph/GridBuilders.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

enum class Layout { Orthogonal, Hexagonal, Diagonal };

std::shared_ptr<Graph> build(Layout layout, int rows, int cols, bool nonGrid, int g, uint32_t seed) {
    auto graph = std::make_shared<Graph>(rows, cols);
    Engine engine(seed);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int k = r * cols + c;
            int x = g * (r + 1);
            int y = g * (c + 1);
            if (layout == Layout::Hexagonal && r % 2 == 1) y += g / 2;
            if (nonGrid) {
                const auto [n1, n2] = normalPair(engine);
                x += static_cast<int>(n1 * g * 0.125);
                y += static_cast<int>(n2 * g * 0.125);
            }
            graph->addNode(k, x, y);

            // Each edge is added once, when its later node is created.
            auto edge = [&](int rr, int cc) { graph->addNewEdge(k, rr * cols + cc); };
            if (r > 0) edge(r - 1, c);
            if (c > 0) edge(r, c - 1);
            if (layout == Layout::Hexagonal) {
                if (r > 0 && c > 0 && r % 2 == 0) edge(r - 1, c - 1);
                if (r > 0 && c < cols - 1 && r % 2 == 1) edge(r - 1, c + 1);
            } else if (layout == Layout::Diagonal) {
                if (r > 0 && c > 0) edge(r - 1, c - 1);
                if (r > 0 && c < cols - 1) edge(r - 1, c + 1);
            }
        }
    }
    return graph;
}

// The square layouts' jitter, with the offset shortened to at most 0.45 g:
// every cell of the triangular and circular grids holds the disc of radius
// g / 2 around its node (a triangle's inscribed circle; a ring cell is g deep
// and at least about g wide), so the node never leaves its cell.
std::pair<int, int> jitterInsideCell(Engine& engine, int g) {
    const auto [n1, n2] = normalPair(engine);
    double dx = n1 * g * 0.125;
    double dy = n2 * g * 0.125;
    const double limit = 0.45 * g;
    const double squared = dx * dx + dy * dy;
    if (squared > limit * limit) {
        const double shorten = limit / std::sqrt(squared);
        dx *= shorten;
        dy *= shorten;
    }
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

// Rounds a position and keeps it inside the square the orthogonal grid spans.
int place(double v, int low, int high) {
    return std::clamp(static_cast<int>(std::lround(v)), low, std::max(low, high));
}

}  // namespace

std::shared_ptr<Graph> createTriangularGridGraph(int rows, int cols, bool nonGrid, int g, uint32_t seed) {
    if (rows <= 0 || cols <= 0 || g <= 0) return std::make_shared<Graph>(0, 0);
    // Triangles of side g * sqrt(3): neighbouring centres are g apart, g * sqrt(3) / 2
    // across and g / 2 up or down within a row, g up or down between rows.
    const double width = static_cast<double>(g) * (rows - 1);
    const double height = static_cast<double>(g) * (cols - 1);
    const double stepX = g * std::numbers::sqrt3 / 2.0;
    const double stepY = 1.5 * g;
    const int across = static_cast<int>(std::floor(width / stepX + 1e-9)) + 1;
    const int down = height >= 0.5 * g ? static_cast<int>(std::floor((height - 0.5 * g) / stepY + 1e-9)) + 1 : 1;
    // The up triangles sit g / 2 below the down ones; centre the whole block.
    const bool upInLastRow = across >= 2 || (down - 1) % 2 == 1;
    const double spanY = stepY * (down - 1) + (upInLastRow ? 0.5 * g : 0.0);
    const double x0 = g + (width - stepX * (across - 1)) / 2.0;
    const double y0 = g + (height - spanY) / 2.0;

    auto graph = std::make_shared<Graph>(across, down);
    Engine engine(seed);
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < down; ++j) {
            const int k = i * down + j;
            const bool pointsDown = (i + j) % 2 == 0;
            int x = place(x0 + stepX * i, g, g * rows);
            int y = place(y0 + stepY * j + (pointsDown ? 0.0 : 0.5 * g), g, g * cols);
            if (nonGrid) {
                const auto [dx, dy] = jitterInsideCell(engine, g);
                x += dx;
                y += dy;
            }
            graph->addNode(k, x, y);
            if (i > 0) graph->addNewEdge(k, k - down);
            // A down triangle's flat top is the base of the up triangle above.
            if (j > 0 && pointsDown) graph->addNewEdge(k, k - 1);
        }
    }
    return graph;
}

std::shared_ptr<Graph> createCircularGridGraph(int rows, int cols, bool nonGrid, int g, uint32_t seed) {
    if (rows <= 0 || cols <= 0 || g <= 0) return std::make_shared<Graph>(0, 0);
    const double centreX = g + g * (rows - 1) / 2.0;
    const double centreY = g + g * (cols - 1) / 2.0;
    const int rings = (std::min(rows, cols) - 1) / 2;  // rings around the centre cell
    std::vector<int> cellsOf(static_cast<std::size_t>(rings) + 1, 1);
    std::vector<int> firstOf(static_cast<std::size_t>(rings) + 1, 0);
    int total = 1;
    for (int r = 1; r <= rings; ++r) {
        const auto at = static_cast<std::size_t>(r);
        const int inner = cellsOf[at - 1];
        // Ring r is 2 pi r g long: keep the inner ring's count while its
        // cells stay at most 2 g wide there, else double it.
        cellsOf[at] = r == 1 ? 6 : (std::numbers::pi * r > inner ? 2 * inner : inner);
        firstOf[at] = total;
        total += cellsOf[at];
    }
    auto cells = std::make_shared<std::vector<int32_t>>(static_cast<std::size_t>(total));
    for (int r = 0; r <= rings; ++r)
        std::fill_n(cells->begin() + firstOf[static_cast<std::size_t>(r)], cellsOf[static_cast<std::size_t>(r)], r);

    auto graph = std::make_shared<Graph>(rings + 1, 1, std::move(cells));
    Engine engine(seed);
    const int highX = g * rows;
    const int highY = g * cols;
    for (int r = 0; r <= rings; ++r) {
        const auto at = static_cast<std::size_t>(r);
        const int count = cellsOf[at];
        const double radius = static_cast<double>(g) * r;
        // Cell c sits at angle (c + 1/2) * step: one sine and cosine per ring,
        // each cell one rotation on from the last.
        const double step = 2.0 * std::numbers::pi / count;
        const double stepSin = std::sin(step);
        const double stepCos = std::cos(step);
        double sinA = std::sin(step / 2.0);
        double cosA = std::cos(step / 2.0);
        for (int c = 0; c < count; ++c) {
            const int k = firstOf[at] + c;
            int x = place(centreX + radius * sinA, g, highX);
            int y = place(centreY - radius * cosA, g, highY);
            const double nextSin = sinA * stepCos + cosA * stepSin;
            cosA = cosA * stepCos - sinA * stepSin;
            sinA = nextSin;
            if (nonGrid) {
                const auto [dx, dy] = jitterInsideCell(engine, g);
                x += dx;
                y += dy;
            }
            graph->addNode(k, x, y);
            if (r == 0) continue;
            const int inner = cellsOf[at - 1];
            if (r == 1)
                graph->addNewEdge(k, 0);
            else
                graph->addNewEdge(k, firstOf[at - 1] + (inner == count ? c : c / 2));
            if (c > 0) graph->addNewEdge(k, k - 1);
            if (c == count - 1 && count > 2) graph->addNewEdge(k, firstOf[at]);
        }
    }
    return graph;
}

std::shared_ptr<Graph> createOrthogonalGridGraph(int rows, int cols, bool nonGrid, int gridSize, uint32_t seed) {
    return build(Layout::Orthogonal, rows, cols, nonGrid, gridSize, seed);
}

std::shared_ptr<Graph> createHexagonalGridGraph(int rows, int cols, bool nonGrid, int gridSize, uint32_t seed) {
    return build(Layout::Hexagonal, rows, cols, nonGrid, gridSize, seed);
}

std::shared_ptr<Graph> createOrthogonalDiagonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                         uint32_t seed) {
    return build(Layout::Diagonal, rows, cols, nonGrid, gridSize, seed);
}

std::shared_ptr<Graph> createGridGraph(int graphType, int rows, int cols, bool nonGrid, int gridSize,
                                       uint32_t seed) {
    switch (graphType) {
        case Hexagonal:
            return createHexagonalGridGraph(rows, cols, nonGrid, gridSize, seed);
        case OrthogonalDiagonal:
            return createOrthogonalDiagonalGridGraph(rows, cols, nonGrid, gridSize, seed);
        case Triangular:
            return createTriangularGridGraph(rows, cols, nonGrid, gridSize, seed);
        case Circular:
            return createCircularGridGraph(rows, cols, nonGrid, gridSize, seed);
        default:
            return createOrthogonalGridGraph(rows, cols, nonGrid, gridSize, seed);
    }
}
