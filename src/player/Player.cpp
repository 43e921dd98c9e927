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

constexpr int64_t kMaxOffset = int64_t{1} << 15;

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

int keyStepTarget(const Graph& graph, const Player& player, StepDirection dir, const StepContext& ctx) {
    const int current = graph.findNearestNode(player.getX(), player.getY(), ctx.windowWidth);
    if (current < 0) return -1;
    int64_t keyX = 0;
    int64_t keyY = 0;
    switch (dir) {
        case StepDirection::Up:
            keyY = -1;
            break;
        case StepDirection::Down:
            keyY = 1;
            break;
        case StepDirection::Left:
            keyX = -1;
            break;
        case StepDirection::Right:
            keyX = 1;
            break;
    }
    const Node& from = graph.node(current);
    // The cosine of the angle between the key and a corridor of length sqrt(q)
    // is d / sqrt(q), d its length along the key. Within 60 degrees means a
    // cosine of at least 1/2: d > 0 and 4 d^2 >= q. Of two such corridors the
    // first is nearer when d1^2 q2 > d2^2 q1. With both offsets within 2^15
    // every product fits 64 bits; positions are window pixels, so no real
    // corridor is longer.
    int best = -1;
    int64_t bestD = 0;
    int64_t bestQ = 1;
    for (const int n : graph.neighbors(current)) {
        if (ctx.requireAliveTarget && !graph.node(n).isAlive()) continue;
        const Node& to = graph.node(n);
        const int64_t dx = int64_t{to.getX()} - from.getX();
        const int64_t dy = int64_t{to.getY()} - from.getY();
        if (dx > kMaxOffset || dx < -kMaxOffset || dy > kMaxOffset || dy < -kMaxOffset) continue;
        const int64_t q = dx * dx + dy * dy;
        const int64_t d = dx * keyX + dy * keyY;
        if (q == 0 || d <= 0 || 4 * d * d < q) continue;
        const int64_t lhs = d * d * bestQ;
        const int64_t rhs = bestD * bestD * q;
        if (best < 0 || lhs > rhs || (lhs == rhs && n < best)) {
            best = n;
            bestD = d;
            bestQ = q;
        }
    }
    return best;
}
