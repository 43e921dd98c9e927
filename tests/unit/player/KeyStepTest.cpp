// Which corridor a walking key takes: the one nearest the key's direction,
// at most 60 degrees off, ties to the lower node index; on every layout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graph/GridBuilders.h"
#include "player/Player.h"

namespace {

using D = StepDirection;

constexpr int kSide = 13;
int slot(int r, int c) { return r * kSide + c; }

Player playerOn(const Graph& g, int node) { return Player(g.node(node).getX(), g.node(node).getY()); }

struct KeyCase {
    const char* what;
    StepDirection dir;
    int expected;
};

void expectTargets(const Graph& g, int from, const std::vector<KeyCase>& cases, bool dynamic = false) {
    StepContext ctx{560, 1280, 720, 50};
    ctx.requireAliveTarget = dynamic;
    const Player p = playerOn(g, from);
    for (const auto& c : cases)
        EXPECT_EQ(keyStepTarget(g, p, c.dir, ctx), c.expected) << c.what;
}

// A graph of hand-placed nodes: node 0 is the player's, joined to every other.
Graph star(const std::vector<std::pair<int, int>>& offsets, int cx = 200, int cy = 200) {
    Graph g(1, static_cast<int>(offsets.size()) + 1);
    g.addNode(0, cx, cy);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        g.addNode(n, cx + offsets[i].first, cy + offsets[i].second);
        g.addEdge(0, n);
    }
    return g;
}

TEST(KeyStep, OrthogonalGridTakesTheCorridorStraightAhead) {
    // Node (r, c) at (50(r + 1), 50(c + 1)): r grows to the right, c downwards.
    auto g = createOrthogonalGridGraph(kSide, kSide, false, 50, 1);
    g->removeEdge(slot(6, 6), slot(7, 6));
    expectTargets(*g, slot(6, 6),
                  {{"up", D::Up, slot(6, 5)},
                   {"down", D::Down, slot(6, 7)},
                   {"left", D::Left, slot(5, 6)},
                   {"right: walled, and up and down lie 90 degrees off", D::Right, -1}});
    expectTargets(*g, slot(0, 0),
                  {{"up off the grid", D::Up, -1},
                   {"left off the grid", D::Left, -1},
                   {"down", D::Down, slot(0, 1)},
                   {"right", D::Right, slot(1, 0)}});
}

TEST(KeyStep, DiagonalGridPrefersStraightThenTiesToTheLowerIndex) {
    auto g = createOrthogonalDiagonalGridGraph(kSide, kSide, false, 50, 1);
    expectTargets(*g, slot(6, 6), {{"straight up beats the diagonals", D::Up, slot(6, 5)}});
    g->removeEdge(slot(6, 6), slot(6, 5));
    // Up-left (5, 5) and up-right (7, 5) both lie 45 degrees off.
    expectTargets(*g, slot(6, 6), {{"tie between the two upper diagonals", D::Up, slot(5, 5)}});
    g->removeEdge(slot(6, 6), slot(5, 5));
    expectTargets(*g, slot(6, 6), {{"the other diagonal once alone", D::Up, slot(7, 5)}});
}

TEST(KeyStep, HexagonalGridTiesSidewaysAndStopsAtSixtyDegrees) {
    // Even column r = 6 at (350, 350); the odd columns either side sit half a
    // spacing lower, so their nodes lie at (+-50, +-25).
    auto g = createHexagonalGridGraph(kSide, kSide, false, 50, 1);
    expectTargets(*g, slot(6, 6),
                  {{"up", D::Up, slot(6, 5)},
                   {"down", D::Down, slot(6, 7)},
                   {"left: (-50, -25) and (-50, 25) tie", D::Left, slot(5, 5)},
                   {"right: (50, -25) and (50, 25) tie", D::Right, slot(7, 5)}});
    g->removeEdge(slot(6, 6), slot(6, 5));
    g->removeEdge(slot(6, 6), slot(5, 5));
    expectTargets(*g, slot(6, 6),
                  {{"up: the upper sideways corridors lie 63.4 degrees off", D::Up, -1},
                   {"left: the lower one is left", D::Left, slot(5, 6)}});
}

TEST(KeyStep, TheSixtyDegreeLimitAndTiesOnHandPlacedLayouts) {
    // No integer offset lies exactly 60 degrees off an axis; these straddle it.
    expectTargets(star({{10, -17}}), 0, {{"59.5 degrees off right", D::Right, 1}, {"30.5 degrees off up", D::Up, 1}});
    expectTargets(star({{10, -18}}), 0, {{"60.9 degrees off right", D::Right, -1}, {"up", D::Up, 1}});
    // A triangle pointing up: neighbours across its two upper edges and its base.
    const Graph triangle = star({{-43, -25}, {43, -25}, {0, 50}});
    expectTargets(triangle, 0,
                  {{"up: both upper neighbours 59.8 degrees off, a tie", D::Up, 1},
                   {"right", D::Right, 2},
                   {"left", D::Left, 1},
                   {"down", D::Down, 3}});
    // The same triangle a pixel wider is past the limit upwards.
    expectTargets(star({{-44, -25}, {44, -25}, {0, 50}}), 0, {{"up: 60.4 degrees off", D::Up, -1}});
    // The centre cell of a circular grid and its first ring of six, listed
    // clockwise from the right.
    const Graph centre = star({{50, 0}, {25, 43}, {-25, 43}, {-50, 0}, {-25, -43}, {25, -43}});
    expectTargets(centre, 0,
                  {{"right", D::Right, 1}, {"down: a tie", D::Down, 2}, {"left", D::Left, 4}, {"up: a tie", D::Up, 5}});
    // A cell of an outer ring: two ring neighbours along the tangent, one cell
    // inwards and two outwards where the ring doubles.
    const Graph ring = star({{-48, -14}, {48, -14}, {0, 50}, {-24, -48}, {24, -48}});
    expectTargets(ring, 0,
                  {{"up: the two outward cells tie at 26.6 degrees", D::Up, 4},
                   {"left along the ring", D::Left, 1},
                   {"right along the ring", D::Right, 2},
                   {"down: inwards", D::Down, 3}});
}

TEST(KeyStep, DeadCellsAreNoCorridorsInADynamicMaze) {
    auto g = createOrthogonalDiagonalGridGraph(kSide, kSide, false, 50, 1);
    g->node(slot(6, 5)).setAlive(false);
    expectTargets(*g, slot(6, 6), {{"static: the dead cell is still walked to", D::Up, slot(6, 5)}});
    expectTargets(*g, slot(6, 6), {{"dynamic: the nearest living corridor", D::Up, slot(5, 5)}}, true);
    g->node(slot(5, 5)).setAlive(false);
    g->node(slot(7, 5)).setAlive(false);
    expectTargets(*g, slot(6, 6), {{"dynamic: nothing living upwards", D::Up, -1}}, true);
    EXPECT_EQ(keyStepTarget(Graph(0, 0), Player(50, 50), D::Up, StepContext{560, 1280, 720, 50}), -1) << "empty graph";
}

// The same choice written plainly with angles in floating point, against the
// exact integer form, on jittered grids of all three layouts and every key.
int keyStepByAngles(const Graph& g, int from, StepDirection dir, bool dynamic) {
    const double key = dir == D::Right ? 0.0 : dir == D::Down ? 90.0 : dir == D::Left ? 180.0 : -90.0;
    int best = -1;
    double bestOff = 0.0;
    for (const int n : g.neighbors(from)) {
        if (dynamic && !g.node(n).isAlive()) continue;
        const double dx = g.node(n).getX() - g.node(from).getX();
        const double dy = g.node(n).getY() - g.node(from).getY();
        if (dx == 0.0 && dy == 0.0) continue;
        double off = std::fabs(std::atan2(dy, dx) * 180.0 / std::numbers::pi - key);
        if (off > 180.0) off = 360.0 - off;
        if (off > 60.0) continue;
        if (best < 0 || off < bestOff - 1e-9 || (std::fabs(off - bestOff) <= 1e-9 && n < best)) {
            best = n;
            bestOff = off;
        }
    }
    return best;
}

TEST(KeyStep, MatchesThePlainAngleFormOnJitteredGrids) {
    for (int layout = 0; layout < 3; ++layout) {
        for (const uint32_t seed : {1u, 7u, 42u}) {
            auto g = createGridGraph(layout, 9, 9, true, 50, seed);
            for (int i = 0; i < g->getNodeCount(); i += 5)
                g->node(i).setAlive(false);
            for (const bool dynamic : {false, true}) {
                StepContext ctx{560, 1280, 720, 50};
                ctx.requireAliveTarget = dynamic;
                for (int node = 0; node < g->getNodeCount(); ++node) {
                    const Player p = playerOn(*g, node);
                    for (const D dir : {D::Up, D::Down, D::Left, D::Right}) {
                        ASSERT_EQ(keyStepTarget(*g, p, dir, ctx), keyStepByAngles(*g, node, dir, dynamic))
                            << "layout " << layout << " seed " << seed << " node " << node << " key "
                            << static_cast<int>(dir) << (dynamic ? " dynamic" : "");
                    }
                }
            }
        }
    }
}

}  // namespace
