// The searches on the mazes the program solves: a depth-first (perfect) maze
// and a Kruskal maze with cycle bias 0.5, Grid Size 10, corner to corner.
// Side 71 fills a 720-px window, side 215 a 2160-px full-screen maze area.
// The step-by-step oracles run beside the fast forms at side 71.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "reference/SearchReference.h"
#include "solving/Search.h"

namespace {

constexpr int kWindowWidth = 3840;
constexpr uint32_t kSeed = 20240611;

// kind 0: depth-first search maze; kind 1: Kruskal, cycle bias 0.5.
const std::shared_ptr<Graph>& maze(int side, int kind) {
    static std::map<std::pair<int, int>, std::shared_ptr<Graph>> cache;
    auto& g = cache[{side, kind}];
    if (!g) {
        g = createOrthogonalGridGraph(side, side, false, 10, kSeed);
        if (kind == 0)
            generateDepthFirstSearchMaze(g, kSeed);
        else
            generateKruskalModifiedMaze(g, 0.5f, 0.5f, kSeed);
    }
    return g;
}

struct Query {
    std::shared_ptr<Graph> graph;
    Point start;
    Point end;
};

Query cornerToCorner(const benchmark::State& state) {
    const auto& g = maze(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int last = g->getNodeCount() - 1;
    return {g, {g->node(0).getX(), g->node(0).getY()}, {g->node(last).getX(), g->node(last).getY()}};
}

void BM_IsSolvable(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(isSolvable(q.graph, q.start, q.end, kWindowWidth));
}
// The end cut off: the search must visit everything it can reach.
void BM_IsSolvableUnreachable(benchmark::State& state) {
    Query q = cornerToCorner(state);
    q.graph = q.graph->clone();
    const int last = q.graph->getNodeCount() - 1;
    while (!q.graph->neighbors(last).empty())
        q.graph->removeEdge(last, q.graph->neighbors(last)[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize(isSolvable(q.graph, q.start, q.end, kWindowWidth));
}
void BM_IsSolvableLiteral(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceIsSolvable(q.graph, q.start, q.end, kWindowWidth));
}

void BM_SolveBreadthFirstSearch(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(solveBreadthFirstSearch(q.graph, q.start, q.end, kWindowWidth));
}
void BM_SolveBreadthFirstSearchLiteral(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceSolveBreadthFirstSearch(q.graph, q.start, q.end, kWindowWidth));
}

void BM_SolveDijkstra(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(solveDijkstra(q.graph, q.start, q.end, kWindowWidth));
}
void BM_SolveDijkstraLiteral(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceSolveDijkstra(q.graph, q.start, q.end, kWindowWidth));
}

// Third argument: heuristic 0 Manhattan, 1 Euclidean, 2 cosine similarity.
void BM_SolveAStar(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    const int h = static_cast<int>(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(solveAStar(q.graph, q.start, q.end, h, kWindowWidth));
}
void BM_SolveAStarLiteral(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    const int h = static_cast<int>(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceSolveAStar(q.graph, q.start, q.end, h, kWindowWidth));
}

void fastSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "kruskal"});
    for (const int side : {71, 215})
        for (const int kind : {0, 1})
            b->Args({side, kind});
    b->Unit(benchmark::kMicrosecond);
}
void literalSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "kruskal"});
    for (const int kind : {0, 1})
        b->Args({71, kind});
    b->Unit(benchmark::kMicrosecond);
}
void aStarFastSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "kruskal", "heuristic"});
    for (const int side : {71, 215})
        for (const int kind : {0, 1})
            for (const int h : {0, 1, 2})
                b->Args({side, kind, h});
    b->Unit(benchmark::kMicrosecond);
}
void aStarLiteralSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "kruskal", "heuristic"});
    for (const int kind : {0, 1})
        for (const int h : {0, 1, 2})
            b->Args({71, kind, h});
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_IsSolvable)->Apply(fastSizes);
BENCHMARK(BM_IsSolvableUnreachable)->Apply(fastSizes);
BENCHMARK(BM_IsSolvableLiteral)->Apply(literalSizes);
BENCHMARK(BM_SolveBreadthFirstSearch)->Apply(fastSizes);
BENCHMARK(BM_SolveBreadthFirstSearchLiteral)->Apply(literalSizes);
BENCHMARK(BM_SolveDijkstra)->Apply(fastSizes);
BENCHMARK(BM_SolveDijkstraLiteral)->Apply(literalSizes);
BENCHMARK(BM_SolveAStar)->Apply(aStarFastSizes);
BENCHMARK(BM_SolveAStarLiteral)->Apply(aStarLiteralSizes);
