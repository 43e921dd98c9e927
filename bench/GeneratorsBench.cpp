// Static maze generators: the fast forms at the sizes that matter (side 71,
// Grid Size 10 in a 720-px window; side 215, a 2160-px full-screen maze
// area) and both forms at the default side 13, where the literal forms are
// still affordable, so the speed-up shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "reference/GeneratorsReference.h"

namespace {

constexpr uint32_t kSeed = 20240601u;

// The generators carve their input: each iteration gets a fresh copy of one
// prebuilt grid. A plain copy keeps the builder's list order (clone would
// not); it shares the node block, which the generators only read. Copies are
// made, and used ones destroyed, in batches with the timer paused, so that
// pausing costs next to nothing even where a call takes microseconds.
template <typename Generate>
void runOnCopies(benchmark::State& state, const Graph& base, Generate generate) {
    const auto batchSize = static_cast<std::size_t>(std::max(1, 65536 / std::max(1, base.getNodeCount())));
    std::vector<std::shared_ptr<Graph>> batch;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == batch.size()) {
            state.PauseTiming();
            batch.clear();
            for (std::size_t i = 0; i < batchSize; ++i)
                batch.push_back(std::make_shared<Graph>(base));
            next = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(generate(batch[next++]).get());
    }
}

// Args: side.
void BM_DepthFirstSearch(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto base = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    runOnCopies(state, *base, [](std::shared_ptr<Graph>& g) { return generateDepthFirstSearchMaze(g, kSeed); });
}

void BM_DepthFirstSearchLiteral(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto base = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    runOnCopies(state, *base, [](std::shared_ptr<Graph>& g) { return referenceDepthFirstSearchMaze(g, kSeed); });
}

// Args: side, cycle bias in percent, jitter (0/1).
void BM_KruskalModified(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const float cycleBias = static_cast<float>(state.range(1)) / 100.0f;
    const auto base = createOrthogonalGridGraph(side, side, state.range(2) != 0, 10, kSeed);
    runOnCopies(state, *base, [cycleBias](std::shared_ptr<Graph>& g) {
        return generateKruskalModifiedMaze(g, 0.5f, cycleBias, kSeed);
    });
}

void BM_KruskalModifiedLiteral(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const float cycleBias = static_cast<float>(state.range(1)) / 100.0f;
    const auto base = createOrthogonalGridGraph(side, side, state.range(2) != 0, 10, kSeed);
    runOnCopies(state, *base, [cycleBias](std::shared_ptr<Graph>& g) {
        return referenceKruskalModifiedMaze(g, 0.5f, cycleBias, kSeed);
    });
}

void kruskalArgs(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> sides) {
    b->ArgNames({"side", "cyclePct", "jitter"});
    for (const int64_t side : sides)
        for (const int64_t cycle : {0, 50})
            for (const int64_t jitter : {0, 1})
                b->Args({side, cycle, jitter});
}

BENCHMARK(BM_DepthFirstSearch)->ArgName("side")->Arg(13)->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthFirstSearchLiteral)->ArgName("side")->Arg(13)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KruskalModified)
    ->Apply([](benchmark::internal::Benchmark* b) {
        kruskalArgs(b, {13, 71, 215});
    })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KruskalModifiedLiteral)
    ->Apply([](benchmark::internal::Benchmark* b) { kruskalArgs(b, {13}); })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
