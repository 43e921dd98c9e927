// Building the maze mesh (corridor segments and the batched joint discs) on
// the CPU, as done after every Generate and every automaton generation.
#include <benchmark/benchmark.h>

#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "render/MeshData.h"

namespace {

// Side 215 is Grid Size 10 on a 2160-px maze area (3840 x 2160 full screen).
void BM_BuildMazeMesh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int gridSize = 10;
    const Viewport vp{3840, 2160};
    auto graph = createOrthogonalGridGraph(side, side, false, gridSize, 7u);
    generateKruskalModifiedMaze(graph, 0.5f, 0.0f, 7u);
    const ColorRGBA white{1, 1, 1, 1};
    const float jointSize = static_cast<float>(gridSize) * 0.5f / static_cast<float>(vp.windowHeight);
    // The program keeps its scratch buffers across rebuilds.
    MeshData lines;
    MeshData joints;
    for (auto _ : state) {
        fillMazeLines(lines, *graph, white, vp);
        fillJointDiscs(joints, *graph, false, jointSize, white, vp);
        benchmark::DoNotOptimize(lines.vertices.data());
        benchmark::DoNotOptimize(joints.vertices.data());
    }
}
BENCHMARK(BM_BuildMazeMesh)->Arg(71)->Arg(215)->Unit(benchmark::kMillisecond);

}  // namespace
