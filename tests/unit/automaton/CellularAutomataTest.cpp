/*
 * Checks the cellular automaton on small graphs whose next generation can be worked out by hand.
 * Several tests put a generation of their own into the automaton by assigning through getGraph(),
 * call evolve() and then read getGraph() again, because a step leaves its result in another graph.
 * generationFault tests that the result is a proper cut of the base graph, and referenceEvolve
 * computes the same step node by node for comparison. The first and last node are kept alive
 * whatever the rule says, and the expected values allow for that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "AutomatonTestSupport.h"
#include "automaton/CellularAutomata.h"
#include "graph/GridBuilders.h"
#include "reference/AutomatonReference.h"
#include "reference/GraphCompare.h"

namespace {

constexpr uint32_t kSeed = 20240611u;

// Nodes 1..8 around hub 9 in one row; 0 and 10 (start and end) stand apart,
// so only the hub's own count decides its fate.
std::shared_ptr<Graph> starGraph() {
    // If node 0 or 10 touched the hub, it would add one to every count, as both are kept alive.
    auto g = std::make_shared<Graph>(1, 11);
    for (int i = 0; i < 11; ++i)
        g->addNode(i, 10 * (i + 1), 10);
    for (int leaf = 1; leaf <= 8; ++leaf)
        g->addEdge(9, leaf);
    return g;
}

// Runs all 18 cases, a dead and a live hub with 0 to 8 live leaves each.
TEST(CellularAutomata, DefaultRuleBirthAtThreeSurvivalAtOneToFour) {
    auto base = starGraph();
    CellularAutomata automaton("B3/S1234", base, nullptr, 0, kSeed);
    for (int hubAlive = 0; hubAlive <= 1; ++hubAlive) {
        for (int liveLeaves = 0; liveLeaves <= 8; ++liveLeaves) {
            std::vector<int> alive = {0, 10};
            for (int leaf = 1; leaf <= liveLeaves; ++leaf)
                alive.push_back(leaf);
            if (hubAlive) alive.push_back(9);
            auto before = generationWith(*base, alive);
            // The automaton now shares this graph with the test. The oracle reads it after
            // evolve(), so the comparison also needs the step to leave the old generation as it
            // was.
            automaton.getGraph() = before;
            automaton.evolve();
            const Graph& after = *automaton.getGraph();
            // Three live leaves give birth to a dead hub; a live one survives with 1 to 4 and dies
            // with 0 or with 5 and more.
            const bool expected = hubAlive ? (liveLeaves >= 1 && liveLeaves <= 4) : liveLeaves == 3;
            EXPECT_EQ(after.node(9).isAlive(), expected) << "hub alive " << hubAlive << ", leaves " << liveLeaves;
            EXPECT_EQ(generationFault(after, *base), "");
            // The counts are written out here, not taken from the automaton, so a misread
            // rulestring would show as a difference.
            auto oracle = referenceEvolve(*before, *base, *base, {3}, {1, 2, 3, 4});
            EXPECT_EQ(describeGraphDifference(after, *oracle), "");
        }
    }
}

TEST(CellularAutomata, RuleCountsComeFromTheRulestring) {
    CellularAutomata automaton("B36/S125", createOrthogonalGridGraph(4, 4, false, 10), nullptr, -1, kSeed);
    EXPECT_EQ(automaton.getBirthCounts(), (std::vector<int>{3, 6}));
    EXPECT_EQ(automaton.getSurvivalCounts(), (std::vector<int>{1, 2, 5}));
}

TEST(CellularAutomata, FirstAndLastNodeLiveUnderARuleThatKillsEverything) {
    auto base = createOrthogonalGridGraph(8, 8, false, 10);
    // A node of this grid has at most four neighbours, so a count of 9 is out of reach: nothing is
    // born and nothing survives by the rule.
    CellularAutomata automaton("B9/S9", base, nullptr, -1, kSeed);
    for (int generation = 0; generation < 3; ++generation) {
        automaton.evolve();
        const Graph& g = *automaton.getGraph();
        EXPECT_EQ(aliveNodes(g), (std::vector<int>{0, 63}));
        EXPECT_EQ(generationFault(g, *base), "");
        EXPECT_TRUE(g.neighbors(0).empty());
        EXPECT_TRUE(g.neighbors(63).empty());
    }
}

TEST(CellularAutomata, StartSquareBoundsTheFirstGeneration) {
    const int side = 10;
    auto base = createOrthogonalGridGraph(side, side, false, 10);
    const auto whole = CellularAutomata("B3/S23", base, nullptr, -1, kSeed).getGraph();
    EXPECT_EQ(generationFault(*whole, *base), "");

    // Values outside the panel's range: -1 and below, and rows or more, all
    // let every cell in and so draw the same coins as -1.
    for (int size : {-7, INT_MIN, side, side + 5, INT_MAX}) {
        const auto g = CellularAutomata("B3/S23", base, nullptr, size, kSeed).getGraph();
        EXPECT_EQ(describeGraphDifference(*g, *whole), "") << "square " << size;
    }
    // Size 0 lets no cell in, and size 1 only node 0, which lives anyway, so both leave just the
    // start and the end.
    for (int size : {0, 1}) {
        const auto g = CellularAutomata("B3/S23", base, nullptr, size, kSeed).getGraph();
        EXPECT_EQ(aliveNodes(*g), (std::vector<int>{0, side * side - 1})) << "square " << size;
        EXPECT_EQ(generationFault(*g, *base), "");
    }
    const auto square = CellularAutomata("B3/S23", base, nullptr, 3, kSeed).getGraph();
    // Row is i / side and column i % side: node 22 (row 2, column 2) is inside, node 23 is not.
    // The last node lies outside the square but is kept alive.
    for (int i : aliveNodes(*square))
        EXPECT_TRUE(i == side * side - 1 || (i / side < 3 && i % side < 3)) << "node " << i;
    EXPECT_EQ(generationFault(*square, *base), "");
}

TEST(CellularAutomata, WholeGridStartIsAboutHalfAlive) {
    const int side = 71;
    auto base = createOrthogonalGridGraph(side, side, false, 10);
    for (uint32_t seed : {1u, 2u, kSeed}) {
        CellularAutomata automaton("B3/S1234", base, nullptr, -1, seed);
        // The two nodes kept alive are no coin tosses, so they are taken off both the total and
        // the live count. That leaves 5039 tosses with a standard deviation of about 0.007 in the
        // share, so the bounds lie more than four deviations from a half.
        const double inner = side * side - 2;
        const double share = static_cast<double>(aliveNodes(*automaton.getGraph()).size() - 2) / inner;
        EXPECT_GT(share, 0.47);
        EXPECT_LT(share, 0.53);
    }
}

// Counted across a diagonal the base lacks: the centre of a 3 x 3 grid sees
// three live corners and is born, but gets no corridor to any of them.
TEST(CellularAutomata, NeighbourhoodEdgesCountButNeverBecomeCorridors) {
    auto base = createOrthogonalGridGraph(3, 3, false, 10);
    auto diagonal = createOrthogonalDiagonalGridGraph(3, 3, false, 10);
    CellularAutomata automaton("B3/S1234", base, diagonal, 0, kSeed);
    // Along the base, the centre's neighbours 1, 3, 5 and 7 are all dead, a count of 0; only the
    // diagonal graph gives it the 3 it needs for birth.
    auto before = generationWith(*base, {0, 2, 8});
    automaton.getGraph() = before;
    automaton.evolve();
    const Graph& after = *automaton.getGraph();
    EXPECT_TRUE(after.node(4).isAlive());
    EXPECT_TRUE(after.neighbors(4).empty());
    EXPECT_EQ(generationFault(after, *base), "");
    EXPECT_EQ(describeGraphDifference(after, *referenceEvolve(*before, *base, *diagonal, {3}, {1, 2, 3, 4})), "");
}

TEST(CellularAutomata, ResetBringsBackTheFirstGenerationAndEqualStartsStayEqual) {
    auto base = createOrthogonalDiagonalGridGraph(12, 12, true, 20, 7u);
    auto neighborhood = createHexagonalGridGraph(12, 12, true, 20, 8u);
    CellularAutomata a("B36/S125", base, neighborhood, 9, kSeed);
    CellularAutomata b("B36/S125", base, neighborhood, 9, kSeed);
    // A copy that keeps the list order, since clone would reorder the lists and the comparison
    // could then fail on order alone.
    const auto first = exactCopy(*a.getGraph());
    for (int generation = 0; generation < 60; ++generation) {
        a.evolve();
        b.evolve();
        ASSERT_EQ(describeGraphDifference(*a.getGraph(), *b.getGraph()), "") << "generation " << generation;
    }
    a.reset();
    EXPECT_EQ(describeGraphDifference(*a.getGraph(), *first), "");
    // A second round shows that evolving after a reset does not alter the stored first generation.
    a.evolve();
    a.reset();
    EXPECT_EQ(describeGraphDifference(*a.getGraph(), *first), "");
}

TEST(CellularAutomata, ZeroBirthCountRevivesIsolatedDeadCells) {
    auto base = createOrthogonalGridGraph(5, 5, false, 10);
    // Square 0 starts with only nodes 0 and 24 alive.
    CellularAutomata automaton("B0/S8", base, nullptr, 0, kSeed);
    automaton.evolve();
    // Every dead cell with no live orthogonal neighbour is born; the four
    // cells beside the start and end count one and stay dead.
    std::vector<int> expected;
    // Nodes 1 and 5 touch the start, 19 and 23 the end. Nodes 0 and 24 count 0, which S8 does not
    // let survive, but they are kept alive.
    for (int i = 0; i < 25; ++i)
        if (i != 1 && i != 5 && i != 19 && i != 23) expected.push_back(i);
    EXPECT_EQ(aliveNodes(*automaton.getGraph()), expected);
    EXPECT_EQ(generationFault(*automaton.getGraph(), *base), "");
}

TEST(CellularAutomata, AHeldGenerationStaysUnchanged) {
    auto base = createHexagonalGridGraph(9, 9, false, 10);
    CellularAutomata automaton("B3/S1234", base, nullptr, -1, kSeed);
    automaton.evolve();
    // Copies the pointer, not a reference to it, so the test goes on holding this generation when
    // the automaton moves to another.
    const std::shared_ptr<Graph> held = automaton.getGraph();
    const auto snapshot = exactCopy(*held);
    for (int generation = 0; generation < 5; ++generation)
        automaton.evolve();
    automaton.reset();
    EXPECT_NE(automaton.getGraph().get(), held.get());
    EXPECT_EQ(describeGraphDifference(*held, *snapshot), "");
}

TEST(CellularAutomata, OnlyStartAndEndAliveEvolves) {
    auto base = createOrthogonalGridGraph(6, 6, false, 10);
    // With only the two corners alive, B3 gives no births, B1 gives them beside the corners and B0
    // everywhere else.
    for (const char* rule : {"B3/S23", "B1/S1", "B0/S0"}) {
        CellularAutomata automaton(rule, base, nullptr, 0, kSeed);
        // A pointer of its own, so the oracle advances from its own results and is not moved along
        // by evolve().
        auto oracle = automaton.getGraph();
        for (int generation = 0; generation < 4; ++generation) {
            oracle = referenceEvolve(*oracle, *base, *base, automaton.getBirthCounts(), automaton.getSurvivalCounts());
            automaton.evolve();
            EXPECT_EQ(describeGraphDifference(*automaton.getGraph(), *oracle), "") << rule;
            EXPECT_EQ(generationFault(*automaton.getGraph(), *base), "") << rule;
        }
    }
}

TEST(CellularAutomata, TinyAndEmptyGraphs) {
    auto two = std::make_shared<Graph>(1, 2);
    two->addNode(0, 10, 10);
    two->addNode(1, 20, 10);
    two->addEdge(0, 1);
    auto one = std::make_shared<Graph>(1, 1);
    one->addNode(0, 10, 10);
    // No nodes, no rows but five columns, one node that is both first and last, a pair, and no
    // base at all.
    const std::shared_ptr<Graph> bases[] = {std::make_shared<Graph>(0, 0), std::make_shared<Graph>(0, 5), one, two,
                                            nullptr};
    for (const auto& base : bases) {
        for (int size : {-1, 0, 3}) {
            CellularAutomata automaton("B0/S0", base, base, size, kSeed);
            for (int step = 0; step < 3; ++step) {
                const Graph& g = *automaton.getGraph();
                if (base) {
                    EXPECT_EQ(generationFault(g, *base), "");
                }
                // With at most two nodes, each is the first or the last, so all of them must be
                // alive.
                EXPECT_EQ(static_cast<int>(aliveNodes(g).size()), g.getNodeCount());
                automaton.evolve();
            }
            automaton.reset();
        }
    }
    CellularAutomata pair("B3/S23", two, nullptr, -1, kSeed);
    pair.evolve();
    // A count of 1 would kill both nodes under S23; they are kept alive, and so the corridor
    // between them must stay too.
    EXPECT_EQ(pair.getGraph()->neighbors(0).size(), 1);
}

}  // namespace
