#include <gtest/gtest.h>

#include <vector>

#include "MazeChecks.h"
#include "generators/DepthFirstSearch.h"
#include "graph/GridBuilders.h"

namespace {

std::vector<int> list(const Graph& g, int i) { return {g.neighbors(i).begin(), g.neighbors(i).end()}; }

TEST(DepthFirstSearch, PerfectMazeOnEveryLayout) {
    for (int type = 0; type < 3; ++type) {
        for (const bool nonGrid : {false, true}) {
            for (uint32_t seed : {1u, 2u, 77u, 0xdeadbeefu}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " nonGrid " << nonGrid << " seed " << seed);
                auto input = createGridGraph(type, 13, 13, nonGrid, 50, seed);
                auto graph = createGridGraph(type, 13, 13, nonGrid, 50, seed);
                // Dead nodes must stay dead and be walked like any other.
                for (int i : {5, 40, 100})
                    graph->node(i).setAlive(false);

                auto result = generateDepthFirstSearchMaze(graph, seed);
                EXPECT_EQ(result.get(), graph.get());
                EXPECT_EQ(graph->edgeCount(), 168);
                EXPECT_TRUE(mazecheck::isSpanningTree(*graph));
                EXPECT_EQ(mazecheck::carvedFrom(*graph, *input), "");
                EXPECT_TRUE(mazecheck::keepsInputOrder(*graph, *input));
                for (int i = 0; i < graph->getNodeCount(); ++i)
                    EXPECT_EQ(graph->node(i).isAlive(), i != 5 && i != 40 && i != 100) << i;
            }
        }
    }
}

TEST(DepthFirstSearch, TinyGrids) {
    for (int type = 0; type < 3; ++type) {
        auto one = createGridGraph(type, 1, 1, false, 50);
        generateDepthFirstSearchMaze(one, 3);
        EXPECT_EQ(one->edgeCount(), 0);

        auto two = createGridGraph(type, 2, 1, false, 50);
        generateDepthFirstSearchMaze(two, 3);
        EXPECT_EQ(list(*two, 0), std::vector<int>{1});
        EXPECT_EQ(list(*two, 1), std::vector<int>{0});

        auto none = createGridGraph(type, 0, 0, false, 50);
        EXPECT_EQ(generateDepthFirstSearchMaze(none, 3).get(), none.get());
    }
}

// Node 3's list is [2, 1, 0] but its clone lists [0, 1, 2]: the choice at 3
// must come from the clone's order, through the top 15 bits of the output.
// std::mt19937 seeded 5489 gives 3499211612 then 581869302; at node 3 the
// candidates are [1, 2] and (581869302 >> 17) % 2 = 1 picks node 2
// (the low bit would pick 1, and so would the graph's own order).
TEST(DepthFirstSearch, CandidateOrderAndDrawMapping) {
    auto graph = std::make_shared<Graph>(1, 4);
    for (int i = 0; i < 4; ++i)
        graph->addNode(i, 50, 50 * (i + 1));
    graph->addEdge(3, 2);
    graph->addEdge(3, 1);
    graph->addEdge(3, 0);
    graph->addEdge(1, 2);

    generateDepthFirstSearchMaze(graph, 5489u);
    EXPECT_EQ(list(*graph, 0), std::vector<int>{3});
    EXPECT_EQ(list(*graph, 1), std::vector<int>{2});
    EXPECT_EQ(list(*graph, 2), (std::vector<int>{3, 1}));
    EXPECT_EQ(list(*graph, 3), (std::vector<int>{2, 0}));
}

}  // namespace
