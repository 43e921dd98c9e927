// Static maze generators: the fast forms at the sizes that matter (side 71,
// Grid Size 10 in a 720-px window; side 215, a 2160-px full-screen maze
// area) and both forms at the default side 13, where the literal forms are
// still affordable, so the speed-up shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "generators/AldousBroder.h"
#include "generators/BinaryTree.h"
#include "generators/Braid.h"
#include "generators/DepthFirstSearch.h"
#include "generators/Eller.h"
#include "generators/GrowingTree.h"
#include "generators/HuntAndKill.h"
#include "generators/KruskalModified.h"
#include "generators/Prim.h"
#include "generators/RecursiveDivision.h"
#include "generators/Sidewinder.h"
#include "generators/Wilson.h"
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

// The generators people compare, each at sides 71 and 215 on the orthogonal
// grid; those that take any graph also on the hexagonal grid at 215. Args:
// side, layout.
template <std::shared_ptr<Graph> (*Generate)(std::shared_ptr<Graph>&, uint32_t)>
void BM_Generator(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto base = createGridGraph(static_cast<int>(state.range(1)), side, side, false, 10, kSeed);
    runOnCopies(state, *base, [](std::shared_ptr<Graph>& g) { return Generate(g, kSeed); });
}

void generatorArgs(benchmark::internal::Benchmark* b, bool anyLayout) {
    b->ArgNames({"side", "layout"})->Args({71, 0})->Args({215, 0})->Unit(benchmark::kMicrosecond);
    if (anyLayout) b->Args({215, 1});
}

BENCHMARK_TEMPLATE(BM_Generator, generatePrimMaze)->Name("BM_Prim")->Apply([](auto* b) { generatorArgs(b, true); });
BENCHMARK_TEMPLATE(BM_Generator, generateWilsonMaze)->Name("BM_Wilson")->Apply([](auto* b) { generatorArgs(b, true); });
BENCHMARK_TEMPLATE(BM_Generator, generateAldousBroderMaze)->Name("BM_AldousBroder")->Apply([](auto* b) {
    generatorArgs(b, true);
});
BENCHMARK_TEMPLATE(BM_Generator, generateHuntAndKillMaze)->Name("BM_HuntAndKill")->Apply([](auto* b) {
    generatorArgs(b, true);
});
BENCHMARK_TEMPLATE(BM_Generator, generateEllerMaze)->Name("BM_Eller")->Apply([](auto* b) { generatorArgs(b, false); });
BENCHMARK_TEMPLATE(BM_Generator, generateRecursiveDivisionMaze)->Name("BM_RecursiveDivision")->Apply([](auto* b) {
    generatorArgs(b, false);
});
BENCHMARK_TEMPLATE(BM_Generator, generateBinaryTreeMaze)->Name("BM_BinaryTree")->Apply([](auto* b) {
    generatorArgs(b, false);
});
BENCHMARK_TEMPLATE(BM_Generator, generateSidewinderMaze)->Name("BM_Sidewinder")->Apply([](auto* b) {
    generatorArgs(b, false);
});

// Args: side, newest share in percent.
void BM_GrowingTree(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const float share = static_cast<float>(state.range(1)) / 100.0f;
    const auto base = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    runOnCopies(state, *base, [share](std::shared_ptr<Graph>& g) { return generateGrowingTreeMaze(g, share, kSeed); });
}
BENCHMARK(BM_GrowingTree)
    ->ArgNames({"side", "newestPct"})
    ->Args({215, 0})
    ->Args({215, 50})
    ->Args({215, 100})
    ->Unit(benchmark::kMicrosecond);

// The braid alone, on copies of one carved maze with the most dead ends
// (Prim's, about 35 %). Args: side, share in percent.
void BM_Braid(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const float share = static_cast<float>(state.range(1)) / 100.0f;
    const auto grid = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    auto carved = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    generatePrimMaze(carved, kSeed);
    runOnCopies(state, *carved, [&](std::shared_ptr<Graph>& g) {
        braidMaze(*g, *grid, share, kSeed);
        return g;
    });
}
BENCHMARK(BM_Braid)->ArgNames({"side", "sharePct"})->Args({215, 50})->Args({215, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
