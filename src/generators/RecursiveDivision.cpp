/*
 * Both entry points run one template, so the same seed draws the same random numbers whether or
 * not a recorder listens. The work happens in a byte array with one entry per cell: all sides
 * start open, each wall clears bits along its line except at the gap, and the graph itself is
 * changed just once, at the end, from the finished array.
 */
#include "generators/RecursiveDivision.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

struct Area {
    int32_t row, col, height, width;
};

// The areas still to divide wait on a stack, so a large grid needs no deep
// recursion; the first half of each division is divided first.
template <typename Recorder>
std::shared_ptr<Graph> divide(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || !carve::isFullGrid(*graph)) return graph;
    const int rows = graph->getRows();
    const int cols = graph->getCols();
    Engine engine(seed);
    CoinSource coins(engine);
    std::vector<uint8_t> open(at(graph->getNodeCount()), 0);
    // Each corridor is stored once, at its upper or left cell. The last column and last row get no
    // bit, since nothing lies beyond them.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            open[at(r * cols + c)] = static_cast<uint8_t>((c + 1 < cols ? carve::kOpenNextColumn : 0) |
                                                          (r + 1 < rows ? carve::kOpenNextRow : 0));
    std::vector<Area> todo;
    todo.reserve(64);
    auto push = [&todo](Area a) {
        // Drops areas one cell high or wide, which are finished passages. This also keeps height -
        // 1 and width - 1 at 1 or more for the draws below.
        if (a.height >= 2 && a.width >= 2) todo.push_back(a);
    };
    push({0, 0, rows, cols});
    while (!todo.empty()) {
        const Area a = todo.back();
        todo.pop_back();
        // The coin is drawn for squares only; an extra draw elsewhere would shift all later
        // numbers and change the maze of a seed.
        const bool acrossRows = a.height > a.width || (a.height == a.width && coins.flip());
        if (acrossRows) {
            // A wall between rows w and w + 1, open at column gap.
            const int w = a.row + static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(a.height - 1)));
            const int gap = a.col + static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(a.width)));
            for (int c = a.col; c < a.col + a.width; ++c) {
                if (c == gap) continue;
                const int cell = w * cols + c;
                open[at(cell)] &= static_cast<uint8_t>(~carve::kOpenNextRow);
                recorder.wall(cell, cell + cols);
            }
            // Both halves keep at least one row. With a.row = 2 and a.height = 4, w is 2 to 4; w =
            // 3 leaves rows 4 to 5 here and rows 2 to 3 below.
            push({w + 1, a.col, a.row + a.height - w - 1, a.width});
            push({a.row, a.col, w - a.row + 1, a.width});
        } else {
            const int w = a.col + static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(a.width - 1)));
            const int gap = a.row + static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(a.height)));
            for (int r = a.row; r < a.row + a.height; ++r) {
                if (r == gap) continue;
                const int cell = r * cols + w;
                open[at(cell)] &= static_cast<uint8_t>(~carve::kOpenNextColumn);
                recorder.wall(cell, cell + 1);
            }
            push({a.row, w + 1, a.height, a.col + a.width - w - 1});
            push({a.row, a.col, a.height, w - a.col + 1});
        }
    }
    carve::keepOpenSides(*graph, open.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateRecursiveDivisionMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return divide(graph, seed, none);
}

std::shared_ptr<Graph> generateRecursiveDivisionMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                                     GenerationRecorder& recorder) {
    return divide(graph, seed, recorder);
}
