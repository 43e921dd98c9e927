// Building the jittered base grids of the three layouts at the sizes that
// matter: side 71 (Grid Size 10, 720-px window) and side 215 (2160-px
// full-screen maze area).
#include <benchmark/benchmark.h>

#include "graph/GridBuilders.h"
#include "reference/SearchReference.h"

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

// The nearest-node look-ups every solve and pointer move makes, on a jittered
// orthogonal grid, for a point near the last node (the scan's worst case:
// every block improves on the one before). Arg: side.
struct LookUp {
    std::shared_ptr<Graph> graph;
    int x;
    int y;
};
LookUp lookUpFor(const benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto g = createGridGraph(0, side, side, true, 10, 99u);
    const Node& last = g->node(g->getNodeCount() - 1);
    return {g, last.getX() + 2, last.getY() - 3};
}

void BM_FindNearestNode(benchmark::State& state) {
    const LookUp q = lookUpFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(q.graph->findNearestNode(q.x, q.y, 3840));
}
void BM_FindNearestNodePair(benchmark::State& state) {
    const LookUp q = lookUpFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(q.graph->findNearestNodePair(5, 5, q.x, q.y, 3840));
}
void BM_FindNearestNodeLiteral(benchmark::State& state) {
    const LookUp q = lookUpFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceFindNearestNode(*q.graph, q.x, q.y, 3840));
}

BENCHMARK(BM_FindNearestNode)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNearestNodePair)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNearestNodeLiteral)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);

}  // namespace
