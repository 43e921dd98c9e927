// Laying out the maze for the GPU on the CPU (corridor quads, joint squares and
// the visibility bits), as done after every Generate.
#include <benchmark/benchmark.h>

#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "render/MazeGeometry.h"

namespace {

// Side 215 is Grid Size 10 on a 2160-px maze area (3840 x 2160 full screen).
void BM_BuildMazeMesh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int gridSize = 10;
    const Viewport vp{3840, 2160};
    auto graph = createOrthogonalGridGraph(side, side, false, gridSize, 7u);
    generateKruskalModifiedMaze(graph, 0.5f, 0.0f, 7u);
    MazeGeometry geometry;
    for (auto _ : state) {
        geometry.build(*graph, gridSize / 2, vp);
        geometry.updateVisibility(*graph);
        benchmark::DoNotOptimize(geometry.corridorCorners().data());
    }
}
BENCHMARK(BM_BuildMazeMesh)->Arg(71)->Arg(215)->Unit(benchmark::kMillisecond);

}  // namespace
