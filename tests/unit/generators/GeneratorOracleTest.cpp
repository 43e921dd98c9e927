// The fast generators against their literal forms: every neighbour list, in
// order, over many seeds, all layouts, with and without jitter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GraphStatistics.h"
#include "graph/GridBuilders.h"
#include "reference/GeneratorsReference.h"
#include "reference/GraphCompare.h"

namespace {

// Each comparison builds two equal graphs from the same seed, carves one with the fast generator
// and the other with its reference, then expects describeGraphDifference to return an empty
// string. The carved maze is read back through the pointer handed to the generator, so the two
// runs need separately built graphs. The parameterised tests get their layout from the suite
// instantiation at the end and draw grids from the fixture. The scrambled test makes its own
// damaged grids. Everything random follows from the loop's seed, so the values printed on a
// failure are enough to repeat it.
constexpr int kSeeds = 30;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Square grids as the program builds them, plus single rows and columns and
// non-square ones, where mixing up rows and columns would show.
const std::vector<std::pair<int, int>> kSizes = {{1, 1}, {2, 1}, {1, 2}, {2, 2},   {3, 3},  {4, 7},
                                                 {7, 4}, {5, 5}, {9, 9}, {13, 13}, {15, 15}};

struct Layout {
    int type;
    bool nonGrid;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Layout's namespace.
// Without it a failing case would show the parameter as raw bytes.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << "layout " << layout.type << (layout.nonGrid ? " jittered" : " plain");
}

// Builds the test name suffix: {1, true} gives "HexagonalJittered". GoogleTest accepts only unique
// suffixes of letters, digits and underscores, hence no spaces here. The type indexes the array
// directly and must stay within 0 to 2.
std::string layoutName(const testing::TestParamInfo<Layout>& info) {
    static const char* names[] = {"Orthogonal", "Hexagonal", "Diagonal"};
    return std::string(names[info.param.type]) + (info.param.nonGrid ? "Jittered" : "Plain");
}

class GeneratorOracle : public testing::TestWithParam<Layout> {
protected:
    std::shared_ptr<Graph> grid(std::pair<int, int> size, uint32_t seed) const {
        // The grid gets another seed than the generator: seed 0 builds grid 1, seed 2 builds grid
        // 15839. The arithmetic is unsigned, so a large seed wraps instead of overflowing.
        return createGridGraph(GetParam().type, size.first, size.second, GetParam().nonGrid, 50, seed * 7919u + 1);
    }
};

TEST_P(GeneratorOracle, DepthFirstSearchMatchesLiteralForm) {
    for (const auto& size : kSizes) {
        for (uint32_t seed = 0; seed < kSeeds; ++seed) {
            auto fast = grid(size, seed);
            auto literal = grid(size, seed);
            generateDepthFirstSearchMaze(fast, seed);
            referenceDepthFirstSearchMaze(literal, seed);
            ASSERT_EQ(describeGraphDifference(*fast, *literal), "")
                << size.first << "x" << size.second << " seed " << seed;
        }
    }
}

TEST_P(GeneratorOracle, KruskalMatchesLiteralForm) {
    // Includes the biases the panel can produce and values it does not clamp.
    const std::vector<std::pair<float, float>> biases = {{0.5f, 0.0f},  {0.5f, 1.0f}, {0.5f, 0.5f}, {0.5f, 0.3f},
                                                         {1.0f, 0.0f},  {0.0f, 0.0f}, {0.3f, 0.7f}, {5.0f, 0.0f},
                                                         {-4.0f, 0.0f}, {0.5f, 3.0f}, {kNaN, kNaN}, {1e30f, -1e30f}};
    // 12 bias pairs, 11 sizes and 30 seeds make 3960 comparisons for each layout, which is worth
    // remembering before adding values.
    for (const auto& [verticalBias, cycleBias] : biases) {
        for (const auto& size : kSizes) {
            for (uint32_t seed = 0; seed < kSeeds; ++seed) {
                auto fast = grid(size, seed);
                auto literal = grid(size, seed);
                generateKruskalModifiedMaze(fast, verticalBias, cycleBias, seed);
                referenceKruskalModifiedMaze(literal, verticalBias, cycleBias, seed);
                ASSERT_EQ(describeGraphDifference(*fast, *literal), "")
                    << "vertical bias " << verticalBias << ", cycle bias " << cycleBias << ", " << size.first << "x"
                    << size.second << " seed " << seed;
            }
        }
    }
}

// Where the budgets leave parts apart on the square grids, the maze keeps
// them apart, as the literal algorithm does: jittered hexagonal grids with a
// bias at 0, and cycle biases below 0 or above 1 given through the API. The
// joining pass belongs to cut grids and the later layouts only.
TEST(GeneratorOracleKruskal, SquareGridsKeepThePartsTheBudgetsLeaveApart) {
    struct Case {
        int type;
        bool jitter;
        int side;
        float verticalBias, cycleBias;
    };
    std::vector<Case> cases;
    for (const int side : {8, 17})
        for (const auto& [vb, cb] : {std::pair{0.0f, 0.0f}, {0.0f, 0.3f}, {0.3f, 0.0f}})
            cases.push_back({1, true, side, vb, cb});  // hexagonal
    for (const float cb : {-0.5f, 3.0f})
        for (const bool jitter : {false, true})
            cases.push_back({0, jitter, 13, 0.5f, cb});  // orthogonal
    int apart = 0;
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << (c.jitter ? " jittered" : "") << " side " << c.side
                                            << " biases " << c.verticalBias << "/" << c.cycleBias << " seed " << seed);
            auto fast = createGridGraph(c.type, c.side, c.side, c.jitter, 50, seed);
            auto literal = createGridGraph(c.type, c.side, c.side, c.jitter, 50, seed);
            generateKruskalModifiedMaze(fast, c.verticalBias, c.cycleBias, seed);
            referenceKruskalModifiedMaze(literal, c.verticalBias, c.cycleBias, seed);
            ASSERT_EQ(describeGraphDifference(*fast, *literal), "");
            if (computeGraphStatistics(*fast).components > 1) ++apart;
        }
    }
    // The cases are the ones where it happens: a joining pass would show.
    EXPECT_GT(apart, 0);
}

// Inputs that are no fresh grid: lists in any order (the generators read
// them through clone's reordering) and edges missing, so that DFS leaves
// nodes unreached and Kruskal may find no pair for a gap.
std::shared_ptr<Graph> scrambledGrid(int type, int side, uint32_t seed) {
    // Even seeds give jittered grids and odd seeds plain ones, so 30 seeds cover 15 of each.
    auto graph = createGridGraph(type, side, side, seed % 2 == 0, 50, seed);
    Engine engine(seed);
    for (int i = 0; i < graph->getNodeCount(); ++i) {
        // A copy, because removeEdge changes the graph's own list while the loop is still walking
        // it.
        const NeighborList list = graph->neighbors(i);
        // The test k > i visits an undirected edge from its lower end only, so it gets a single
        // draw and about a quarter of the edges go. Draws follow list order, which lets two calls
        // with equal arguments remove the same edges.
        for (const int k : list)
            if (k > i && engine() % 4 == 0) graph->removeEdge(i, k);
    }
    // Shuffling changes the order within a list but not its members, so edges stay symmetric. It
    // continues with the engine state the removals left behind.
    for (NeighborList& list : graph->getAdjacencyList())
        shuffleInPlace(list.begin(), list.size(), engine);
    return graph;
}

TEST(GeneratorOracleScrambled, BothGeneratorsMatchLiteralForms) {
    for (int type = 0; type < 3; ++type) {
        for (const int side : {2, 3, 6, 11}) {
            for (uint32_t seed = 0; seed < kSeeds; ++seed) {
                auto fast = scrambledGrid(type, side, seed);
                auto literal = scrambledGrid(type, side, seed);
                generateDepthFirstSearchMaze(fast, seed);
                referenceDepthFirstSearchMaze(literal, seed);
                ASSERT_EQ(describeGraphDifference(*fast, *literal), "") << "DFS type " << type << " seed " << seed;
                for (const float cycleBias : {0.0f, 0.5f, 1.0f}) {
                    // Both graphs were carved by the previous run, so they are built afresh for
                    // each cycle bias.
                    fast = scrambledGrid(type, side, seed);
                    literal = scrambledGrid(type, side, seed);
                    generateKruskalModifiedMaze(fast, 0.5f, cycleBias, seed);
                    referenceKruskalModifiedMaze(literal, 0.5f, cycleBias, seed);
                    ASSERT_EQ(describeGraphDifference(*fast, *literal), "")
                        << "Kruskal type " << type << " side " << side << " cycle bias " << cycleBias << " seed "
                        << seed;
                }
            }
        }
    }
}

// Runs both TEST_P bodies for each of the six layouts. A further layout type also needs an entry
// in layoutName's array.
INSTANTIATE_TEST_SUITE_P(AllLayouts, GeneratorOracle,
                         testing::Values(Layout{0, false}, Layout{1, false}, Layout{2, false}, Layout{0, true},
                                         Layout{1, true}, Layout{2, true}),
                         layoutName);

}  // namespace
