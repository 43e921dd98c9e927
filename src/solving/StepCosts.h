// The cost of a step and the heuristics in the cost's own unit, for the
// searches that minimise a chosen cost. Internal to the searches.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "graph/Graph.h"
#include "solving/Point.h"
#include "solving/Search.h"
#include "solving/SearchCost.h"

namespace search_internal {

inline bool standsOn(const Node& n, const Point& p) { return n.getX() == p.x && n.getY() == p.y; }

// Entering node b from a. Terrain is per node, so the cost of a step depends
// on its direction; Length and Steps do not.
struct StepCost {
    const Graph* graph;
    int cost;
    const uint8_t* weights;  // Terrain only; may be null
    int weightCount;

    // The same for a cost known when compiling, for the hot loops.
    template <int Cost>
    double of(int a, int b) const {
        if constexpr (Cost == kCostLength) {
            const Node& na = graph->node(a);
            const Node& nb = graph->node(b);
            const auto dx = static_cast<double>(int64_t{na.getX()} - nb.getX());
            const auto dy = static_cast<double>(int64_t{na.getY()} - nb.getY());
            return std::sqrt(dx * dx + dy * dy);
        } else if constexpr (Cost == kCostTerrain) {
            return b < weightCount && weights[b] > 0 ? weights[b] : 1.0;
        } else {
            return 1.0;
        }
    }

    double operator()(int a, int b) const {
        if (cost == kCostLength) {
            const Node& na = graph->node(a);
            const Node& nb = graph->node(b);
            const auto dx = static_cast<double>(int64_t{na.getX()} - nb.getX());
            const auto dy = static_cast<double>(int64_t{na.getY()} - nb.getY());
            return std::sqrt(dx * dx + dy * dy);
        }
        if (cost == kCostTerrain) return b < weightCount && weights[b] > 0 ? weights[b] : 1.0;
        return 1.0;
    }
};

inline StepCost makeStepCost(const Graph& graph, int cost, const std::vector<uint8_t>* terrain) {
    const bool useTerrain = cost == kCostTerrain && terrain != nullptr;
    return {&graph, cost == kCostLength || cost == kCostTerrain ? cost : kCostSteps,
            useTerrain ? terrain->data() : nullptr, useTerrain ? static_cast<int>(terrain->size()) : 0};
}

// The heuristic's raw value from (x1, y1) to (x2, y2): in pixels, truncated to
// an int for Steps as the A* of unit steps has always used it, exact for the
// other costs. Only 0..4 name a heuristic; anything else is 0.
inline double rawHeuristic(int heuristic, int cost, int x1, int y1, int x2, int y2) {
    if (cost == kCostSteps) {
        switch (heuristic) {
            case 0:
                return manhattanDistance(x1, y1, x2, y2);
            case 1:
                return euclideanDistance(x1, y1, x2, y2);
            case 2:
                return cosineSimilarity(x1, y1, x2, y2);
            case 3:
                return octileDistance(x1, y1, x2, y2);
            case 4:
                return chebyshevDistance(x1, y1, x2, y2);
            default:
                return 0.0;
        }
    }
    const double dx = std::fabs(static_cast<double>(int64_t{x1} - x2));
    const double dy = std::fabs(static_cast<double>(int64_t{y1} - y2));
    switch (heuristic) {
        case 0:
            return dx + dy;
        case 1:
            return std::sqrt(dx * dx + dy * dy);
        case 2:
            return cosineSimilarity(x1, y1, x2, y2);
        case 3:
            return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
        case 4:
            return std::max(dx, dy);
        default:
            return 0.0;
    }
}

// The shortest and the longest corridor of the graph in pixels (0, 0 without
// corridors).
inline std::pair<double, double> corridorRange(const Graph& graph) {
    int64_t least = -1, most = 0;
    for (int i = 0; i < graph.getNodeCount(); ++i) {
        if (!graph.hasNode(i)) continue;
        const Node& a = graph.node(i);
        for (const int j : graph.neighbors(i)) {
            if (j < i) continue;
            const Node& b = graph.node(j);
            const int64_t dx = int64_t{a.getX()} - b.getX(), dy = int64_t{a.getY()} - b.getY();
            const int64_t d = dx * dx + dy * dy;
            most = std::max(most, d);
            least = least < 0 ? d : std::min(least, d);
        }
    }
    return {std::sqrt(static_cast<double>(std::max<int64_t>(least, 0))), std::sqrt(static_cast<double>(most))};
}

inline double longestCorridor(const Graph& graph) { return corridorRange(graph).second; }

// The cheapest and the dearest step under the cost.
inline std::pair<double, double> stepRange(const Graph& graph, const StepCost& step) {
    if (step.cost == kCostLength) return corridorRange(graph);
    if (step.cost != kCostTerrain) return {1.0, 1.0};
    double least = step.weightCount < graph.getNodeCount() ? 1.0 : 9.0, most = 1.0;
    for (int i = 0; i < step.weightCount; ++i) {
        const double w = step.weights[i] > 0 ? step.weights[i] : 1.0;
        least = std::min(least, w);
        most = std::max(most, w);
    }
    return {least, most};
}

// The factor that turns a pixel heuristic into the cost's unit. Length is in
// pixels already. Terrain: a corridor of at most L pixels costs at least the
// smallest weight w, so distance * w / L never overestimates. Steps keeps the
// pixels as they are (A*'s behaviour of unit steps) unless `admissible` asks
// for 1 / L, a lower bound on the steps left.
inline double heuristicScale(const Graph& graph, int cost, const std::vector<uint8_t>* terrain, bool admissible) {
    if (cost == kCostLength) return 1.0;
    if (cost == kCostSteps && !admissible) return 1.0;
    const double longest = longestCorridor(graph);
    if (longest <= 0.0) return 0.0;
    double smallest = 1.0;
    if (cost == kCostTerrain && terrain != nullptr && !terrain->empty()) {
        smallest = 9.0;
        for (const uint8_t w : *terrain)
            smallest = std::min(smallest, w > 0 ? static_cast<double>(w) : 1.0);
    }
    return smallest / longest;
}

// Node indices to their points, in the same order.
inline std::vector<Point> pointsOf(const Graph& graph, const std::vector<int>& nodes) {
    std::vector<Point> path;
    path.reserve(nodes.size());
    for (const int c : nodes)
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
    return path;
}

}  // namespace search_internal
