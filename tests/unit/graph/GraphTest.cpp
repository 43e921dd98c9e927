/*
 * Checks the graph's storage of nodes and neighbour lists, its deep copy and its nearest-node
 * searches. Neighbour lists are compared element by element, because their order is part of what
 * is tested: it follows the order of the addEdge calls, and clone may change it. The searches
 * answer with a node index, or with -1 when no node qualifies.
 */
#include <gtest/gtest.h>

#include "graph/Graph.h"

namespace {

// Copies the neighbours into a vector so that a comparison covers both content and order.
std::vector<int> list(const Graph& g, int i) {
    const auto& l = g.neighbors(i);
    return {l.begin(), l.end()};
}

TEST(Graph, NewGraphHasEmptySlotsAndLists) {
    Graph g(3, 4);
    EXPECT_EQ(g.getNodeCount(), 12);
    EXPECT_EQ(g.getAdjacencyList().size(), 12u);
    for (const auto& n : g.getNodes()) EXPECT_EQ(n, nullptr);
    for (const auto& l : g.getAdjacencyList()) EXPECT_TRUE(l.empty());
}

TEST(Graph, AddEdgeIsIdempotentAndRemoveKeepsOrder) {
    Graph g(2, 3);
    g.addEdge(2, 5);
    g.addEdge(2, 5);
    EXPECT_EQ(list(g, 2), std::vector<int>{5});
    EXPECT_EQ(list(g, 5), std::vector<int>{2});

    Graph h(2, 2);
    h.addEdge(0, 1);
    h.addEdge(0, 2);
    h.addEdge(0, 3);
    h.removeEdge(0, 2);
    EXPECT_EQ(list(h, 0), (std::vector<int>{1, 3}));
    EXPECT_TRUE(list(h, 2).empty());
    EXPECT_FALSE(h.hasEdge(0, 2));
    EXPECT_FALSE(h.hasEdge(2, 0));
    h.removeEdge(1, 3);  // not neighbours: nothing changes
    EXPECT_EQ(list(h, 1), std::vector<int>{0});
    EXPECT_EQ(list(h, 3), std::vector<int>{0});
}

TEST(Graph, AddNodeReplacesAndRevives) {
    Graph g(3, 3);
    g.addNode(4, 10, 20);
    g.getNodes()[4]->setAlive(false);
    EXPECT_FALSE(g.node(4).isAlive());  // a handed-out pointer reaches the graph's node
    g.addNode(4, 100, 150);
    auto n = g.getNodes()[4];
    EXPECT_TRUE(n->isAlive());
    EXPECT_EQ(n->getX(), 100);
    EXPECT_EQ(n->getY(), 150);
    EXPECT_EQ(n->getIndex(), 4);
}

// The expected order is that of adding the corridors again by ascending lower node: 0-1, then 1-2.
// Node 1 therefore changes from [2, 0] to [0, 2], and code that depends on neighbour order can act
// differently on a clone.
TEST(Graph, CloneOrdersListsAsReplayedAddEdge) {
    Graph g(1, 3);
    for (int i = 0; i < 3; ++i) g.addNode(i, i, 0);
    // Lists 0: [1], 1: [2, 0], 2: [1]
    g.addEdge(1, 2);
    g.addEdge(0, 1);
    ASSERT_EQ(list(g, 1), (std::vector<int>{2, 0}));
    auto c = g.clone();
    EXPECT_EQ(list(*c, 0), std::vector<int>{1});
    EXPECT_EQ(list(*c, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(list(*c, 2), std::vector<int>{1});
}

// Changes the clone after copying and looks at the source, for the alive flags, the corridors and
// the node objects alike. The dead node 2 must arrive dead in the clone.
TEST(Graph, CloneIsDeep) {
    Graph g(1, 3);
    for (int i = 0; i < 3; ++i) g.addNode(i, 10 * i, 5);
    g.addEdge(0, 1);
    g.addEdge(1, 2);
    g.node(2).setAlive(false);
    auto c = g.clone();
    EXPECT_FALSE(c->node(2).isAlive());
    EXPECT_EQ(c->node(1).getX(), 10);
    c->node(0).setAlive(false);
    c->node(2).setAlive(true);
    c->removeEdge(0, 1);
    EXPECT_TRUE(g.node(0).isAlive());
    EXPECT_FALSE(g.node(2).isAlive());
    EXPECT_TRUE(g.hasEdge(0, 1));
    EXPECT_NE(c->getNodes()[0].get(), g.getNodes()[0].get());
}

TEST(Graph, ZeroRowsIsEmpty) {
    Graph g(0, 5);
    EXPECT_EQ(g.getNodeCount(), 0);
    EXPECT_TRUE(g.getNodes().empty());
    auto c = g.clone();
    EXPECT_EQ(c->getNodeCount(), 0);
    EXPECT_EQ(g.findNearestNode(0, 0, 1280), -1);
    EXPECT_EQ(g.findNearestAliveNode(0, 0, 1280), -1);
}

// The width sets the reach: a node counts only within a squared distance of 2 * width^2. Width 100
// allows 20000, while (5000, 5000) is over 49 million away from every node.
TEST(Graph, NearestNodeTiesAndBound) {
    Graph g(1, 3);
    g.addNode(0, 0, 0);
    g.addNode(1, 10, 0);
    g.addNode(2, 20, 0);
    EXPECT_EQ(g.findNearestNode(5, 0, 1280), 0);   // half-way: the earlier node
    EXPECT_EQ(g.findNearestNode(16, 0, 1280), 2);
    EXPECT_EQ(g.findNearestNode(5000, 5000, 100), -1);  // beyond 2 * width^2
    // The coordinate differences reach about 2^31, too much for 32 bits, and their squares add up
    // to about 2^63.
    EXPECT_EQ(g.findNearestNode(INT32_MIN, INT32_MAX, 1280), -1);  // far away, no overflow
    g.node(0).setAlive(false);
    g.node(1).setAlive(false);
    // Node 0 lies exactly on the probe but is dead, so the search has to go on to node 2.
    EXPECT_EQ(g.findNearestAliveNode(0, 0, 1280), 2);
    g.node(2).setAlive(false);
    EXPECT_EQ(g.findNearestAliveNode(0, 0, 1280), -1);
}

}  // namespace
