/*
 * Decides the corridors in one pass over the cells in index order, noting them as open-side bits,
 * and cuts the graph's neighbour lists to those bits only afterwards. Both public forms run the
 * same template, so a seed gives the same maze with or without a recorder.
 */
#include "generators/BinaryTree.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

template <typename Recorder>
std::shared_ptr<Graph> carveCells(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || !carve::isFullGrid(*graph)) return graph;
    const int rows = graph->getRows();
    const int cols = graph->getCols();
    Engine engine(seed);
    CoinSource coins(engine);
    std::vector<uint8_t> open(at(graph->getNodeCount()), 0);
    for (int c = 1; c < cols; ++c) {
        open[at(c - 1)] = carve::kOpenNextColumn;
        recorder.join(c, c - 1);
    }
    for (int r = 1; r < rows; ++r) {
        // Column 0 has no earlier cell in its row, so it joins upwards without drawing a coin.
        const int base = r * cols;
        open[at(base - cols)] |= carve::kOpenNextRow;
        recorder.join(base, base - cols);
        // The coin picks without a branch: open sides are or-ed in either way.
        for (int i = base + 1; i < base + cols; ++i) {
            const unsigned up = coins.flip() ? 1u : 0u;
            // The side is stored at the earlier cell: with 4 columns and i = 6, up = 1 sets the
            // next-row bit of cell 2, while up = 0 sets the next-column bit of cell 5.
            open[at(i - cols)] = static_cast<uint8_t>(open[at(i - cols)] | up * carve::kOpenNextRow);
            open[at(i - 1)] = static_cast<uint8_t>(open[at(i - 1)] | (1u - up) * carve::kOpenNextColumn);
            recorder.join(i, up != 0 ? i - cols : i - 1);
        }
    }
    carve::keepOpenSides(*graph, open.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateBinaryTreeMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return carveCells(graph, seed, none);
}

std::shared_ptr<Graph> generateBinaryTreeMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                              GenerationRecorder& recorder) {
    return carveCells(graph, seed, recorder);
}
