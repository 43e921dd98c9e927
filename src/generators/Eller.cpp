#include "generators/Eller.h"

#include <numeric>
#include <vector>

#include "generators/CarveSupport.h"

namespace {

using carve::at;

// One row at a time. The sets of a row are numbered 0 .. cols - 1 afresh for
// each row, so a union-find over cols entries, reset per row, holds them; a
// cell that drops into the next row takes its set's number with it.
class EllerRows {
public:
    EllerRows(int columns, Engine& engine) : cols(columns), coins(engine) {
        label.resize(at(cols));
        parent.resize(at(cols));
        setSize.resize(at(cols));
        dropped.resize(at(cols));
        renumber.resize(at(cols));
        for (int c = 0; c < cols; ++c)
            label[at(c)] = c;
    }

    template <typename Recorder>
    void carveRow(int r, bool last, uint8_t* open, Recorder& recorder) {
        const int base = r * cols;
        std::iota(parent.begin(), parent.end(), 0);
        for (int c = 0; c + 1 < cols; ++c) {
            const int a = find(label[at(c)]);
            const int b = find(label[at(c + 1)]);
            if (a == b || !(last || coins.flip())) continue;
            parent[at(b)] = a;
            open[at(base + c)] |= carve::kOpenNextColumn;
            recorder.join(base + c, base + c + 1);
        }
        if (last) return;
        // Each set drops from a coin's worth of its cells, and from its last
        // cell in the row when none dropped before it.
        std::fill(setSize.begin(), setSize.end(), 0);
        std::fill(dropped.begin(), dropped.end(), 0);
        for (int c = 0; c < cols; ++c) {
            label[at(c)] = find(label[at(c)]);
            ++setSize[at(label[at(c)])];
        }
        std::fill(renumber.begin(), renumber.end(), -1);
        int nextNumber = 0;
        for (int c = 0; c < cols; ++c) {
            const int set = label[at(c)];
            const bool lastOfSet = --setSize[at(set)] == 0;
            const bool drop = coins.flip() || (lastOfSet && !dropped[at(set)]);
            if (drop) {
                dropped[at(set)] = 1;
                open[at(base + c)] |= carve::kOpenNextRow;
                recorder.join(base + c, base + cols + c);
                if (renumber[at(set)] < 0) renumber[at(set)] = nextNumber++;
                label[at(c)] = renumber[at(set)];
            } else {
                label[at(c)] = -1;
            }
        }
        for (int c = 0; c < cols; ++c)
            if (label[at(c)] < 0) label[at(c)] = nextNumber++;
    }

private:
    int find(int i) {
        while (parent[at(i)] != i) {
            parent[at(i)] = parent[at(parent[at(i)])];
            i = parent[at(i)];
        }
        return i;
    }

    const int cols;
    CoinSource coins;
    std::vector<int32_t> label;   // the set of each cell of the current row
    std::vector<int32_t> parent;  // union-find over the set numbers
    std::vector<int32_t> setSize;
    std::vector<uint8_t> dropped;
    std::vector<int32_t> renumber;
};

template <typename Recorder>
std::shared_ptr<Graph> carveRows(std::shared_ptr<Graph>& graph, uint32_t seed, Recorder& recorder) {
    if (!graph || !carve::isFullGrid(*graph)) return graph;
    const int rows = graph->getRows();
    const int cols = graph->getCols();
    Engine engine(seed);
    std::vector<uint8_t> open(at(graph->getNodeCount()), 0);
    EllerRows sets(cols, engine);
    for (int r = 0; r < rows; ++r)
        sets.carveRow(r, r + 1 == rows, open.data(), recorder);
    carve::keepOpenSides(*graph, open.data());
    return graph;
}

}  // namespace

std::shared_ptr<Graph> generateEllerMaze(std::shared_ptr<Graph>& graph, uint32_t seed) {
    NoGenerationRecorder none;
    return carveRows(graph, seed, none);
}

std::shared_ptr<Graph> generateEllerMaze(std::shared_ptr<Graph>& graph, uint32_t seed, GenerationRecorder& recorder) {
    return carveRows(graph, seed, recorder);
}
