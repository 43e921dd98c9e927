#include "graph/GridBuilders.h"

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

}  // namespace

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
    case 1: return createHexagonalGridGraph(rows, cols, nonGrid, gridSize, seed);
    case 2: return createOrthogonalDiagonalGridGraph(rows, cols, nonGrid, gridSize, seed);
    default: return createOrthogonalGridGraph(rows, cols, nonGrid, gridSize, seed);
    }
}
