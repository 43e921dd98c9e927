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
#include "maze/SearchComparison.h"
#include "reference/SearchReference.h"
#include "solving/Search.h"
#include "solving/SearchRecorder.h"
#include "solving/StepCosts.h"

namespace {

constexpr int kWindowWidth = 3840;
constexpr uint32_t kSeed = 20240611;

// kind 0: depth-first search maze; kind 1: Kruskal, cycle bias 0.5; kind 2:
// the same on a jittered grid (corridors of many lengths).
const std::shared_ptr<Graph>& maze(int side, int kind) {
    static std::map<std::pair<int, int>, std::shared_ptr<Graph>> cache;
    auto& g = cache[{side, kind}];
    if (!g) {
        g = createOrthogonalGridGraph(side, side, kind == 2, 10, kSeed);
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

// Any search under any cost: solver, heuristic, cost (0 Steps, 1 Length, 2
// Terrain), heuristic weight in tenths. Terrain weights from the maze's seed.
void BM_SolveWith(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    const std::vector<uint8_t> terrain = terrainWeights(*q.graph, 10, kSeed);
    const SearchOptions choice{static_cast<int>(state.range(2)), static_cast<int>(state.range(3)),
                               static_cast<int>(state.range(4)), static_cast<double>(state.range(5)) / 10.0, &terrain};
    for (auto _ : state)
        benchmark::DoNotOptimize(solveWith(choice, q.graph, q.start, q.end, kWindowWidth));
}
void solveWithSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side", "kruskal", "solver", "heuristic", "cost", "weight10"});
    // The new searches against breadth-first search on the same maze.
    for (const auto& [solver, heuristic] :
         {std::pair{0, -1}, {3, 1}, {4, -1}, {5, -1}, {6, 1}, {7, -1}, {8, -1}, {2, 3}, {2, 4}})
        b->Args({215, 1, solver, heuristic, 0, 10});
    b->Args({215, 0, 8, -1, 0, 10});  // the wall follower where it finds the end
    // Dijkstra and A* under each cost, and weighted A*.
    for (const int cost : {0, 1, 2}) {
        b->Args({215, 1, 1, -1, cost, 10});
        b->Args({215, 1, 2, 1, cost, 10});
        b->Args({215, 1, 2, 1, cost, 20});
    }
    // Dijkstra on a jittered grid, where no two corridors need be alike.
    for (const int cost : {0, 1})
        b->Args({215, 2, 1, -1, cost, 10});
    b->Unit(benchmark::kMicrosecond);
}

// Terrain's weights for a whole maze, as each Generate makes them.
void BM_TerrainWeights(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(terrainWeights(*q.graph, 10, kSeed));
}

// The longest corridor, which the heuristics' scale needs before searching
// under Terrain, and the bidirectional A* under Steps.
void BM_LongestCorridor(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(search_internal::scanLongestCorridor(*q.graph));
}

// Compare with every search and heuristic under one cost (the range).
void BM_CompareAll(benchmark::State& state) {
    const Query q = cornerToCorner(state);
    const std::vector<uint8_t> terrain = terrainWeights(*q.graph, 10, kSeed);
    const int cost = static_cast<int>(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(compareAllSearches(q.graph, q.start, q.end, kWindowWidth, cost, &terrain, 2.0));
}

// Bidirectional BFS's expansions over breadth-first search's, summed over 50
// Kruskal mazes (cycle bias 0.5) of side 215, corner to corner: the counter
// "ratio". The time is of the 100 searches.
void BM_BidirectionalExpansionRatio(benchmark::State& state) {
    static std::vector<std::shared_ptr<Graph>> mazes;
    if (mazes.empty())
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            auto g = createOrthogonalGridGraph(215, 215, false, 10, seed);
            generateKruskalModifiedMaze(g, 0.5f, 0.5f, seed);
            mazes.push_back(g);
        }
    double one = 0, both = 0, ratios = 0;
    for (auto _ : state) {
        one = both = ratios = 0;
        for (const auto& g : mazes) {
            const int last = g->getNodeCount() - 1;
            const Point s{g->node(0).getX(), g->node(0).getY()};
            const Point t{g->node(last).getX(), g->node(last).getY()};
            SearchRecorder a(false), b(false);
            solveWith(SearchOptions{0, -1, Steps, 1.0, nullptr}, g, s, t, kWindowWidth, &a);
            solveWith(SearchOptions{4, -1, Steps, 1.0, nullptr}, g, s, t, kWindowWidth, &b);
            one += a.expandedCount();
            both += b.expandedCount();
            ratios += static_cast<double>(b.expandedCount()) / a.expandedCount();
        }
    }
    state.counters["ratio"] = both / one;
    state.counters["meanRatio"] = ratios / static_cast<double>(mazes.size());
}

}  // namespace

BENCHMARK(BM_SolveWith)->Apply(solveWithSizes);
BENCHMARK(BM_TerrainWeights)->Args({215, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongestCorridor)->Args({215, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareAll)
    ->ArgNames({"side", "kruskal", "cost"})
    ->Args({215, 1, 0})
    ->Args({215, 1, 1})
    ->Args({215, 1, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BidirectionalExpansionRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsSolvable)->Apply(fastSizes);
BENCHMARK(BM_IsSolvableUnreachable)->Apply(fastSizes);
BENCHMARK(BM_IsSolvableLiteral)->Apply(literalSizes);
BENCHMARK(BM_SolveBreadthFirstSearch)->Apply(fastSizes);
BENCHMARK(BM_SolveBreadthFirstSearchLiteral)->Apply(literalSizes);
BENCHMARK(BM_SolveDijkstra)->Apply(fastSizes);
BENCHMARK(BM_SolveDijkstraLiteral)->Apply(literalSizes);
BENCHMARK(BM_SolveAStar)->Apply(aStarFastSizes);
BENCHMARK(BM_SolveAStarLiteral)->Apply(aStarLiteralSizes);
