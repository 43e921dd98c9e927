// What watching costs and what the figures take: the generators and searches
// with a recorder beside the plain ones above, the replays run to their end,
// and the window's Compare (five searches with their figures) on a Kruskal
// maze, cycle bias 0.5, Grid Size 10, corner to corner.
#include <benchmark/benchmark.h>

#include <memory>

#include "generators/DepthFirstSearch.h"
#include "generators/GenerationReplay.h"
#include "generators/KruskalModified.h"
#include "graph/GraphStatistics.h"
#include "graph/GridBuilders.h"
#include "maze/SearchComparison.h"
#include "solving/Search.h"
#include "solving/SearchReplay.h"

namespace {

// Fixes both the grids and the carving, so repeated runs time the same work. BM_DepthFirstSearch
// and BM_KruskalModified use another seed, so a recorded run and its plain counterpart carve
// different mazes of equal size.
constexpr uint32_t kSeed = 20240611;
// Handed to each search as its width argument at both sides. The larger grid stays within it: with
// a spacing of 10, the last node of side 215 stands at 10 * 215 = 2150.
constexpr int kWindowWidth = 3840;

std::shared_ptr<Graph> kruskalMaze(int side) {
    // No jitter here, so the layout depends on the side alone.
    auto g = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    // The second 0.5 is the cycle bias. The generator carves the grid it is given, which is why
    // one is built for each call.
    return generateKruskalModifiedMaze(g, 0.5f, 0.5f, kSeed);
}

// The searches take positions, not node indices. Node 0 and node getNodeCount() - 1 are opposite
// corners: at side 71 those are indices 0 and 5040.
Point at(const Graph& g, int i) { return {g.node(i).getX(), g.node(i).getY()}; }

// Args: side. A fresh grid per iteration, copied with the timer paused.
void BM_DepthFirstSearchRecorded(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto base = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    for (auto _ : state) {
        state.PauseTiming();
        // Carving changes the graph, so a grid cannot serve twice. The copy and the recorder are
        // locals of the loop body and are released at its closing brace, with the timer running
        // again, so their release counts in the figure.
        auto g = std::make_shared<Graph>(*base);
        GenerationRecorder recorder;
        state.ResumeTiming();
        benchmark::DoNotOptimize(generateDepthFirstSearchMaze(g, kSeed, recorder).get());
    }
}

// The plain run to set beside this is BM_KruskalModified with cyclePct 50 and jitter 0.
void BM_KruskalModifiedRecorded(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto base = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_shared<Graph>(*base);
        GenerationRecorder recorder;
        state.ResumeTiming();
        benchmark::DoNotOptimize(generateKruskalModifiedMaze(g, 0.5f, 0.5f, kSeed, recorder).get());
    }
}

void BM_SolveBreadthFirstSearchRecorded(benchmark::State& state) {
    const auto g = kruskalMaze(static_cast<int>(state.range(0)));
    const Point start = at(*g, 0), end = at(*g, g->getNodeCount() - 1);
    for (auto _ : state) {
        // A new recorder for each pass keeps events from piling up across iterations. It is made
        // inside the timed part, so its setup and growth belong to the cost of watching. The maze
        // is shared by all passes, since no carving takes place here.
        SearchRecorder recorder;
        benchmark::DoNotOptimize(solveBreadthFirstSearch(g, start, end, kWindowWidth, recorder));
    }
}

void BM_SolveAStarRecorded(benchmark::State& state) {
    const auto g = kruskalMaze(static_cast<int>(state.range(0)));
    const Point start = at(*g, 0), end = at(*g, g->getNodeCount() - 1);
    for (auto _ : state) {
        SearchRecorder recorder;
        benchmark::DoNotOptimize(solveAStar(g, start, end, 1, kWindowWidth, recorder));
    }
}

// Building a generation replay and stepping it through, with the carved maze
// asked for once at the end.
void BM_GenerationReplayToEnd(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto g = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    GenerationRecorder recorder;
    // Recorded once before the loop, so the figure holds only the replay's work.
    generateDepthFirstSearchMaze(g, kSeed, recorder);
    for (auto _ : state) {
        // Built anew in each pass, so that toEnd has the whole run of events to step through
        // rather than a replay already at its end.
        GenerationReplay replay(g, recorder.events());
        replay.toEnd();
        benchmark::DoNotOptimize(replay.graphSoFar().get());
    }
}

void BM_SearchReplayToEnd(benchmark::State& state) {
    const auto g = kruskalMaze(static_cast<int>(state.range(0)));
    SearchRecorder recorder;
    // The path is found once and handed to each replay with the events of the same search; the two
    // must come from one run.
    auto path = solveBreadthFirstSearch(g, at(*g, 0), at(*g, g->getNodeCount() - 1), kWindowWidth, recorder);
    for (auto _ : state) {
        SearchReplay replay(g->getNodeCount(), recorder.events(), path);
        replay.toEnd();
        benchmark::DoNotOptimize(replay.frontier().data());
    }
}

void BM_GraphStatistics(benchmark::State& state) {
    const auto g = kruskalMaze(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeGraphStatistics(*g));
}

// The Compare button: all five searches, each run recorded and timed.
void BM_CompareAll(benchmark::State& state) {
    // The same maze and corners as in the recorded searches above, so their times can be set
    // against this total.
    const auto g = kruskalMaze(static_cast<int>(state.range(0)));
    const Point start = at(*g, 0), end = at(*g, g->getNodeCount() - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(compareSearches(g, start, end, kWindowWidth));
}

}  // namespace

// Sides 71 and 215 match those of the plain generator benchmarks, so the rows can be compared
// directly.
BENCHMARK(BM_DepthFirstSearchRecorded)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KruskalModifiedRecorded)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveBreadthFirstSearchRecorded)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveAStarRecorded)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerationReplayToEnd)->ArgName("side")->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchReplayToEnd)->ArgName("side")->Arg(215)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphStatistics)->ArgName("side")->Arg(215)->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, unlike the rows above, which are in microseconds; convert before
// comparing.
BENCHMARK(BM_CompareAll)->ArgName("side")->Arg(71)->Arg(215)->Unit(benchmark::kMillisecond);
