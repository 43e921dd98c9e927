// Building the jittered base grids of the three layouts at the sizes that
// matter: side 71 (Grid Size 10, 720-px window) and side 215 (2160-px
// full-screen maze area).
#include <benchmark/benchmark.h>

#include "graph/GridBuilders.h"

namespace {

// Args: layout (0 orthogonal, 1 hexagonal, 2 diagonal), side.
void BM_BuildGrid(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(createGridGraph(type, side, side, true, 10, 99u).get());
}

BENCHMARK(BM_BuildGrid)
    ->ArgNames({"layout", "side"})
    ->ArgsProduct({{0, 1, 2}, {71, 215}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
