#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph/GridBuilders.h"
#include "player/Player.h"

namespace {

// The default window: 1280 x 720, a 560-px panel, Grid Size 50, so a 13 x 13
// grid with node (r, c) at maze-area (50(r+1), 50(c+1)), slot 13r + c. The
// active square is [25, 695] on both axes.
constexpr int kSide = 13;
int slot(int r, int c) { return r * kSide + c; }

class PointerStep : public ::testing::Test {
protected:
    std::shared_ptr<Graph> graph = createOrthogonalGridGraph(kSide, kSide, false, 50, 1);
    StepContext ctx{560, 1280, 720, 50};  // the window at start-up, a static maze

    Player playerAt(int node) const { return Player(graph->node(node).getX(), graph->node(node).getY()); }
    // Window coordinates of a maze-area position.
    static double wx(double mazeX) { return mazeX + 560; }
};

TEST_F(PointerStep, OnlyAJoinedNeighbourUnderThePointerIsATarget) {
    graph->removeEdge(slot(6, 6), slot(6, 7));
    graph->node(slot(5, 6)).setAlive(false);
    const Player p = playerAt(slot(6, 6));  // at (350, 350)
    struct Case {
        const char* what;
        double xpos, ypos;
        bool dynamic;
        int expected;
    };
    const Case cases[] = {
        {"neighbour joined by an edge", wx(400), 350, false, slot(7, 6)},
        {"near enough to that neighbour", wx(380.9), 361.5, false, slot(7, 6)},
        {"the player's own node", wx(350), 350, false, -1},
        {"two edges away", wx(450), 350, false, -1},
        {"diagonal grid neighbour, no edge", wx(400), 400, false, -1},
        {"neighbour whose edge the maze removed", wx(350), 400, false, -1},
        {"dead neighbour, static maze", wx(300), 350, false, slot(5, 6)},
        {"dead neighbour, dynamic maze", wx(300), 350, true, -1},
        {"live neighbour, dynamic maze", wx(350), 300, true, slot(6, 5)},
        {"over the control panel", 300, 350, false, -1},
    };
    for (const auto& c : cases) {
        ctx.requireAliveTarget = c.dynamic;
        EXPECT_EQ(pointerStepTarget(*graph, p, c.xpos, c.ypos, ctx), c.expected) << c.what;
    }
}

TEST_F(PointerStep, ActiveSquareEdgesAreInclusiveAfterTruncation) {
    // Player one step in from a corner, so the corner node is a neighbour and
    // the nearest node to any pointer near the edge of the area.
    const Player right = playerAt(slot(1, 0));  // (100, 50); target node 0 at (50, 50)
    EXPECT_EQ(pointerStepTarget(*graph, right, wx(25.0), 50, ctx), slot(0, 0));
    EXPECT_EQ(pointerStepTarget(*graph, right, wx(24.99), 50, ctx), -1);  // truncates to 24
    const Player down = playerAt(slot(0, 1));                             // (50, 100)
    EXPECT_EQ(pointerStepTarget(*graph, down, wx(50), 25.7, ctx), slot(0, 0));
    EXPECT_EQ(pointerStepTarget(*graph, down, wx(50), 24.99, ctx), -1);

    const Player nearFar = playerAt(slot(11, 12));  // (600, 650); target (650, 650)
    EXPECT_EQ(pointerStepTarget(*graph, nearFar, wx(695.99), 650, ctx), slot(12, 12));
    EXPECT_EQ(pointerStepTarget(*graph, nearFar, wx(696), 650, ctx), -1);
    const Player upFar = playerAt(slot(12, 11));
    EXPECT_EQ(pointerStepTarget(*graph, upFar, wx(650), 695.5, ctx), slot(12, 12));
    EXPECT_EQ(pointerStepTarget(*graph, upFar, wx(650), 696, ctx), -1);

    // Truncation goes toward zero: -0.9 is 0, still outside.
    EXPECT_EQ(pointerStepTarget(*graph, right, -0.9, -0.9, ctx), -1);
}

TEST_F(PointerStep, PositionsWithoutAnIntValueAreIgnored) {
    const Player p = playerAt(slot(1, 0));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {nan, inf, -inf, 1e300, -1e300, 3e9, -3e9}) {
        EXPECT_EQ(pointerStepTarget(*graph, p, bad, 50, ctx), -1) << bad;
        EXPECT_EQ(pointerStepTarget(*graph, p, wx(50), bad, ctx), -1) << bad;
    }
}

TEST_F(PointerStep, NoNodeNearEnoughGivesNoStep) {
    const Player p = playerAt(slot(1, 0));
    ctx.windowWidth = 10;  // nothing within sqrt(2) * 10 px of the pointer
    EXPECT_EQ(pointerStepTarget(*graph, p, wx(75), 50, ctx), -1);
    EXPECT_EQ(pointerStepTarget(Graph(0, 0), p, wx(75), 50, StepContext{560, 1280, 720, 50}), -1);
}

TEST_F(PointerStep, BackAndForthKTimesLeavesKPlusOnePoints) {
    Player p = playerAt(slot(3, 3));
    const Point a{200, 200}, b{250, 200};
    constexpr int k = 7;
    for (int i = 0; i < k; ++i) {
        const Point to = i % 2 == 0 ? b : a;
        const int target = pointerStepTarget(*graph, p, wx(to.x), to.y, ctx);
        ASSERT_NE(target, -1) << "step " << i;
        p.moveTo(graph->node(target).getX(), graph->node(target).getY());
    }
    const auto path = p.getPath();
    ASSERT_EQ(path.size(), static_cast<std::size_t>(k + 1));
    for (std::size_t i = 0; i < path.size(); ++i)
        EXPECT_EQ(path[i], i % 2 == 0 ? a : b) << i;
    EXPECT_EQ(p.getX(), b.x);  // k odd: ends on b
}

TEST(Relocation, MovesOffADeadNodeToTheNearestLiveOne) {
    auto g = createOrthogonalGridGraph(3, 3, false, 50, 1);
    const Player p(100, 100);                      // the centre, slot 4
    EXPECT_EQ(relocationTarget(*g, p, 1280), -1);  // alive: stays

    g->node(4).setAlive(false);
    EXPECT_EQ(relocationTarget(*g, p, 1280), 1);  // 1, 3, 5, 7 all 50 px away: the earliest
    g->node(1).setAlive(false);
    EXPECT_EQ(relocationTarget(*g, p, 1280), 3);
    for (const int i : {3, 5, 7})
        g->node(i).setAlive(false);
    EXPECT_EQ(relocationTarget(*g, p, 1280), 0);  // the diagonal ones next; no edge needed

    for (int i = 0; i < 9; ++i)
        g->node(i).setAlive(false);
    EXPECT_EQ(relocationTarget(*g, p, 1280), -1);  // nothing lives: stays
    EXPECT_EQ(relocationTarget(Graph(0, 0), p, 1280), -1);
}

}  // namespace
