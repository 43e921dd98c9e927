/*
 * Rows are carved top to bottom into a byte array of open sides, which is applied to the graph
 * once at the end. Each cell below row 0 makes exactly one join, right or up, so a 3 x 4 grid gets
 * 3 + 8 = 11 corridors for 12 cells: a spanning tree.
 */
#include "generators/Sidewinder.h"

#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

template <typename Recorder>
std::shared_ptr<Graph> carveRuns(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || !carve::isFullGrid(*graph)) return graph;
    const int rows = graph->getRows();
    const int cols = graph->getCols();
    Engine engine(seed);
    CoinSource coins(engine);
    std::vector<uint8_t> open(at(graph->getNodeCount()), 0);
    for (int c = 0; c + 1 < cols; ++c) {
        open[at(c)] = carve::kOpenNextColumn;
        recorder.join(c, c + 1);
    }
    for (int r = 1; r < rows; ++r) {
        const int base = r * cols;
        int runStart = 0;
        for (int c = 0; c < cols; ++c) {
            // The last column must end its run, and no coin is drawn there.
            if (c + 1 == cols || coins.flip()) {
                const int up =
                    runStart + static_cast<int>(uniformBelow(engine, static_cast<uint32_t>(c - runStart + 1)));
                // The run covers runStart to c: from 2 to 4, one of three columns is drawn. The
                // bit belongs to the upper cell, which may already hold its column bit, hence the
                // |=.
                open[at(base - cols + up)] |= carve::kOpenNextRow;
                recorder.join(base + up, base - cols + up);
                runStart = c + 1;
            } else {
                open[at(base + c)] |= carve::kOpenNextColumn;
                recorder.join(base + c, base + c + 1);
            }
        }
    }
    carve::keepOpenSides(*graph, open.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateSidewinderMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return carveRuns(graph, seed, none);
}

std::shared_ptr<Graph> generateSidewinderMaze(std::shared_ptr<Graph>& graph, uint32_t seed,
                                              GenerationRecorder& recorder) {
    return carveRuns(graph, seed, recorder);
}
