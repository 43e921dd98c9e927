#include "player/Player.h"

#include <cmath>
#include <cstdint>

namespace {

// A window coordinate truncated toward zero, or false when it has no int
// value (NaN, infinite, or beyond the int range), since converting such a
// double is undefined.
bool truncatedCoordinate(double v, int64_t& out) {
    if (!std::isfinite(v)) return false;
    const double t = std::trunc(v);
    if (t < -2147483648.0 || t > 2147483647.0) return false;
    out = static_cast<int64_t>(t);
    return true;
}

}  // namespace

int pointerStepTarget(const Graph& graph, const Player& player, double xpos, double ypos, const StepContext& ctx) {
    int64_t cx = 0;
    int64_t cy = 0;
    if (!truncatedCoordinate(xpos, cx) || !truncatedCoordinate(ypos, cy)) return -1;
    cx -= ctx.panelWidth;
    // Only the square half a grid spacing inside the maze area's edge steers.
    const int64_t m = ctx.gridSize / 2;
    const int64_t high = int64_t{ctx.windowHeight} - m;
    if (cx < m || cx > high || cy < m || cy > high) return -1;
    if (cx < INT32_MIN || cx > INT32_MAX || cy < INT32_MIN || cy > INT32_MAX) return -1;

    const auto [current, target] = graph.findNearestNodePair(player.getX(), player.getY(), static_cast<int>(cx),
                                                             static_cast<int>(cy), ctx.windowWidth);
    if (current < 0 || target < 0) return -1;
    // Also rejects the player's own node: no node is its own neighbour.
    if (!graph.hasEdge(current, target)) return -1;
    if (ctx.requireAliveTarget && !graph.node(target).isAlive()) return -1;
    return target;
}

int relocationTarget(const Graph& graph, const Player& player, int windowWidth) {
    const int current = graph.findNearestNode(player.getX(), player.getY(), windowWidth);
    if (current < 0 || graph.node(current).isAlive()) return -1;
    return graph.findNearestAliveNode(player.getX(), player.getY(), windowWidth);
}
