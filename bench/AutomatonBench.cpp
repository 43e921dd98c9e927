// One automaton generation at the two sizes that matter: side 71 (Grid Size
// 10 in a 720-px window) and side 215 (Grid Size 10 on a 2160-px maze area),
// the default rule with diagonal counting on an orthogonal base. The literal
// node-by-node step runs beside it at side 71 for the ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "automaton/CellularAutomata.h"
#include "automaton/Rulestring.h"
#include "graph/GridBuilders.h"
#include "reference/AutomatonReference.h"

namespace {

constexpr uint32_t kBenchSeed = 12345u;

// Generations follow one another without a reset: what is timed is the
// running automaton, past its first random generation.
void BM_Evolve(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto base = createOrthogonalGridGraph(side, side, false, 10, kBenchSeed);
    auto diagonal = createOrthogonalDiagonalGridGraph(side, side, false, 10, kBenchSeed);
    CellularAutomata automaton("B3/S1234", base, diagonal, -1, kBenchSeed);
    for (auto _ : state) {
        automaton.evolve();
        benchmark::DoNotOptimize(automaton.getGraph().get());
    }
    state.counters["nodes"] = side * side;
}
BENCHMARK(BM_Evolve)->Arg(71)->Arg(215)->Unit(benchmark::kMicrosecond);

// The other extreme: a rule under which nearly every cell flips each
// generation, so every list is worked out anew.
void BM_EvolveChurning(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto base = createOrthogonalGridGraph(side, side, false, 10, kBenchSeed);
    CellularAutomata automaton("B0123/S45678", base, nullptr, -1, kBenchSeed);
    for (auto _ : state) {
        automaton.evolve();
        benchmark::DoNotOptimize(automaton.getGraph().get());
    }
}
BENCHMARK(BM_EvolveChurning)->Arg(215)->Unit(benchmark::kMicrosecond);

void BM_EvolveLiteral(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto base = createOrthogonalGridGraph(side, side, false, 10, kBenchSeed);
    auto diagonal = createOrthogonalDiagonalGridGraph(side, side, false, 10, kBenchSeed);
    CellularAutomata automaton("B3/S1234", base, diagonal, -1, kBenchSeed);
    std::shared_ptr<Graph> current = automaton.getGraph();
    for (auto _ : state) {
        current =
            referenceEvolve(*current, *base, *diagonal, automaton.getBirthCounts(), automaton.getSurvivalCounts());
        benchmark::DoNotOptimize(current.get());
    }
}
BENCHMARK(BM_EvolveLiteral)->Arg(71)->Unit(benchmark::kMicrosecond);

// The rulestring check on a valid rule of the given length in bytes: the
// 30,000-digit paste that once overflowed the stack, and a megabyte. It must
// stay far under a millisecond per kilobyte.
void BM_IsValidRulestring(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string rule = std::string("B").append(length - 4, '3').append("/S1");
    for (auto _ : state)
        benchmark::DoNotOptimize(isValidRulestring(rule));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_IsValidRulestring)->ArgName("bytes")->Arg(30004)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
