// Building a grid and carving it, as one Generate does, at the window's
// largest size (Grid Size 10 on a 2160-px maze area: side 215): the
// triangular and circular grids, a circle cut out of the orthogonal grid, and
// for each the orthogonal grid with the same node count beside it in the same
// process (counter `nodes`; compare the times of neighbouring rows).
#include <benchmark/benchmark.h>

#include <cmath>

#include "graph/GridBuilders.h"
#include "graph/GridShapes.h"
#include "maze/MazeRecipe.h"

namespace {

constexpr int kSide = 215;
constexpr int kGridSize = 10;

struct Grid {
    int layout;
    int shape;
};
// Arg 0: 0 triangular, 1 circular, 2 orthogonal cut to a circle.
Grid gridOf(int which) {
    switch (which) {
        case 0:
            return {3, ShapeSquare};
        case 1:
            return {4, ShapeSquare};
        default:
            return {0, ShapeCircle};
    }
}

MazeRecipe recipeFor(Grid g, int side, int generator) {
    MazeRecipe r;
    r.layout = g.layout;
    r.shape = g.shape;
    r.height = (side + 1) * kGridSize;
    r.gridSize = kGridSize;
    r.jitter = true;
    r.generator = generator;
    return r;
}

// The orthogonal side whose grid has about as many nodes as `which`'s.
int sameCountSide(int which) {
    const BuiltMaze m = buildMaze(recipeFor(gridOf(which), kSide, 0), 1u);
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(m.baseGraph->getNodeCount()))));
}

// Args: grid (above), generator (0 depth-first search, 1 Kruskal's),
// reference (0 the grid itself, 1 the orthogonal grid of its node count).
void BM_BuildAndCarve(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const int generator = static_cast<int>(state.range(1));
    const bool reference = state.range(2) != 0;
    const MazeRecipe r = reference ? recipeFor({0, ShapeSquare}, sameCountSide(which), generator)
                                   : recipeFor(gridOf(which), kSide, generator);
    uint32_t seed = 7;
    int nodes = 0;
    for (auto _ : state) {
        const BuiltMaze m = buildMaze(r, ++seed);
        nodes = m.mazeGraph->getNodeCount();
        benchmark::DoNotOptimize(m.mazeGraph.get());
    }
    state.counters["nodes"] = nodes;
}

BENCHMARK(BM_BuildAndCarve)
    ->ArgNames({"grid", "generator", "orthogonal"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
