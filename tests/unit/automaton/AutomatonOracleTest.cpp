// The fast first generation and generation step against the node-by-node
// forms: same alive flags and every neighbour list in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AutomatonTestSupport.h"
#include "automaton/CellularAutomata.h"
#include "graph/GridBuilders.h"
#include "graph/Random.h"
#include "reference/AutomatonReference.h"
#include "reference/GraphCompare.h"

namespace {

const char* const kRules[] = {"B3/S1234", "B3/S23", "B0/S8", "B013/S0", "B2/S0", "B36/S125", "B0123/S45678"};
const char* const kNeighborhoodNames[] = {"same as base", "orthogonal", "hexagonal", "diagonal"};

struct Run {
    int layout;
    int neighborhoodChoice;  // 0: the base itself, else grid type + 1
    bool jitter;
    const char* rule;
    int side;
    int squareSize;
    uint32_t seed;
};

std::string describe(const Run& r) {
    return "layout " + std::to_string(r.layout) + ", neighbourhood " + kNeighborhoodNames[r.neighborhoodChoice] +
           (r.jitter ? ", jitter" : "") + ", " + r.rule + ", side " + std::to_string(r.side) + ", square " +
           std::to_string(r.squareSize) + ", seed " + std::to_string(r.seed);
}

// The same generation with every list mixed up (still symmetric): the fast
// step has to reorder lists like the clone does, whatever order it is given.
std::shared_ptr<Graph> shuffledCopy(const Graph& g, Engine& engine) {
    auto copy = exactCopy(g);
    for (int i = 0; i < copy->getNodeCount(); ++i)
        shuffleInPlace(copy->neighbors(i).begin(), copy->neighbors(i).size(), engine);
    return copy;
}

void checkRun(const Run& r, int generations) {
    SCOPED_TRACE(describe(r));
    auto base = createGridGraph(r.layout, r.side, r.side, r.jitter, 20, r.seed);
    std::shared_ptr<Graph> neighborhood;
    if (r.neighborhoodChoice > 0)
        neighborhood = createGridGraph(r.neighborhoodChoice - 1, r.side, r.side, r.jitter, 20, r.seed + 1);
    else if (r.seed % 2 == 1)
        neighborhood = base->clone();
    const Graph& counted = neighborhood ? *neighborhood : *base;

    CellularAutomata automaton(r.rule, base, neighborhood, r.squareSize, r.seed);
    auto oracle = referenceFirstGeneration(*base, r.squareSize, r.seed);
    ASSERT_EQ(describeGraphDifference(*automaton.getGraph(), *oracle), "") << "first generation";
    const auto first = oracle;

    Engine shuffler(r.seed);
    for (int generation = 1; generation <= generations; ++generation) {
        if (generation % 17 == 0) {
            automaton.getGraph() = shuffledCopy(*oracle, shuffler);
            oracle = exactCopy(*automaton.getGraph());
        }
        oracle = referenceEvolve(*oracle, *base, counted, automaton.getBirthCounts(), automaton.getSurvivalCounts());
        automaton.evolve();
        ASSERT_EQ(describeGraphDifference(*automaton.getGraph(), *oracle), "") << "generation " << generation;
        ASSERT_EQ(generationFault(*automaton.getGraph(), *base), "") << "generation " << generation;
    }
    automaton.reset();
    EXPECT_EQ(describeGraphDifference(*automaton.getGraph(), *first), "") << "after reset";
}

TEST(AutomatonOracle, EveryLayoutNeighbourhoodAndRule) {
    uint32_t seed = 1;
    for (int layout = 0; layout < 3; ++layout)
        for (int choice = 0; choice < 4; ++choice)
            for (bool jitter : {false, true})
                for (const char* rule : kRules) {
                    // Sides 5..15 and, every other run, a start square inside the grid.
                    const int side = 5 + static_cast<int>(seed * 7 % 11);
                    const int square = seed % 2 == 0 ? -1 : side / 2 + 1;
                    checkRun({layout, choice, jitter, rule, side, square, seed * 2654435761u}, 50);
                    ++seed;
                }
}

// The triangular and circular grids count along their own lists ("Same as
// Graph Type"); the start square is the first rings around the centre.
TEST(AutomatonOracle, TriangularAndCircularGrids) {
    uint32_t seed = 500;
    for (const int layout : {3, 4})
        for (bool jitter : {false, true})
            for (const char* rule : kRules) {
                const int side = 5 + static_cast<int>(seed * 7 % 11);
                const int square = seed % 2 == 0 ? -1 : 2;
                checkRun({layout, 0, jitter, rule, side, square, seed * 2654435761u}, 40);
                ++seed;
            }
}

TEST(AutomatonOracle, WiderGrid) {
    for (int layout = 0; layout < 3; ++layout)
        checkRun({layout, 3, true, "B3/S1234", 31, -1, 99u + layout}, 20);
}

}  // namespace
