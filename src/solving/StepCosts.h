// The cost of a step and the heuristics in the cost's own unit, for the
// searches that minimise a chosen cost. Internal to the searches.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"
#include "solving/NeighborWalk.h"
#include "solving/Search.h"
#include "solving/SearchCost.h"

namespace search_internal {

// Entering node b from a. Terrain is per node, so the cost of a step depends
// on its direction; Length and Steps do not.
struct StepCost {
    const Graph* graph;
    int cost;
    const uint8_t* weights;  // Terrain only; may be null
    int weightCount;

    // The same for a cost known when compiling, for the hot loops.
    template <int Cost>
    __attribute__((always_inline)) double of(int a, int b) const {
        if constexpr (Cost == Length) {
            const Node& na = graph->node(a);
            const Node& nb = graph->node(b);
            const int64_t dx = int64_t{na.getX()} - nb.getX();
            const int64_t dy = int64_t{na.getY()} - nb.getY();
            // Along an axis the one difference is the same number as the
            // square root (exact below 2^53), without waiting on one.
            const int64_t along = std::abs(dx) + std::abs(dy);
            if ((dx == 0 || dy == 0) && along < (int64_t{1} << 26)) return static_cast<double>(along);
            const auto fx = static_cast<double>(dx), fy = static_cast<double>(dy);
            return std::sqrt(fx * fx + fy * fy);
        } else if constexpr (Cost == Terrain) {
            return b < weightCount && weights[b] > 0 ? weights[b] : 1.0;
        } else {
            return 1.0;
        }
    }

    // Length without the shortcut's branch, for loops where it would go
    // either way (slots that are a node and itself, 0 pixels, beside slants).
    __attribute__((always_inline)) double lengthOf(int a, int b) const {
        const Node& na = graph->node(a);
        const Node& nb = graph->node(b);
        const auto dx = static_cast<double>(int64_t{na.getX()} - nb.getX());
        const auto dy = static_cast<double>(int64_t{na.getY()} - nb.getY());
        return std::sqrt(dx * dx + dy * dy);
    }

    double operator()(int a, int b) const {
        return cost == Length ? lengthOf(a, b) : cost == Terrain ? of<Terrain>(a, b) : 1.0;
    }
};

inline StepCost makeStepCost(const Graph& graph, int cost, const std::vector<uint8_t>* terrain) {
    const bool useTerrain = cost == Terrain && terrain != nullptr;
    return {&graph, cost == Length || cost == Terrain ? cost : Steps, useTerrain ? terrain->data() : nullptr,
            useTerrain ? static_cast<int>(terrain->size()) : 0};
}

// A HeuristicType's value from (x1, y1) to (x2, y2) in pixels (anything else
// is 0): truncated to an int as the A* of unit steps has it when UnitSteps.
template <int Heuristic, bool UnitSteps>
inline double heuristicOf(int x1, int y1, int x2, int y2) {
    if constexpr (UnitSteps) {
        if constexpr (Heuristic == Manhattan) return manhattanDistance(x1, y1, x2, y2);
        if constexpr (Heuristic == Euclidean) return euclideanDistance(x1, y1, x2, y2);
        if constexpr (Heuristic == CosineSimilarity) return cosineSimilarity(x1, y1, x2, y2);
        if constexpr (Heuristic == Octile) return octileDistance(x1, y1, x2, y2);
        if constexpr (Heuristic == Chebyshev) return chebyshevDistance(x1, y1, x2, y2);
        return 0.0;
    } else {
        const double dx = std::fabs(static_cast<double>(int64_t{x1} - x2));
        const double dy = std::fabs(static_cast<double>(int64_t{y1} - y2));
        if constexpr (Heuristic == Manhattan) return dx + dy;
        if constexpr (Heuristic == Euclidean) return std::sqrt(dx * dx + dy * dy);
        if constexpr (Heuristic == CosineSimilarity) return cosineSimilarity(x1, y1, x2, y2);
        if constexpr (Heuristic == Octile) return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
        if constexpr (Heuristic == Chebyshev) return std::max(dx, dy);
        return 0.0;
    }
}

// f.template operator()<H>() for the HeuristicType H, <-1> for any other value (none).
template <typename F>
__attribute__((always_inline)) inline decltype(auto) withHeuristic(int heuristic, F&& f) {
    switch (heuristic) {
        case Manhattan:
            return f.template operator()<Manhattan>();
        case Euclidean:
            return f.template operator()<Euclidean>();
        case CosineSimilarity:
            return f.template operator()<CosineSimilarity>();
        case Octile:
            return f.template operator()<Octile>();
        case Chebyshev:
            return f.template operator()<Chebyshev>();
        default:
            return f.template operator()<-1>();
    }
}

// heuristicOf for a heuristic chosen at run time.
__attribute__((always_inline)) inline double rawHeuristic(int heuristic, bool unit, int x1, int y1, int x2, int y2) {
    return withHeuristic(heuristic, [&]<int H>() __attribute__((always_inline)) {
        return unit ? heuristicOf<H, true>(x1, y1, x2, y2) : heuristicOf<H, false>(x1, y1, x2, y2);
    });
}

// The longest corridor of the graph in pixels (0 without corridors).
double scanLongestCorridor(const Graph& graph);
// Bidirectional A*'s potentials under whole costs, into out[0 .. node count):
// floor(factor * (h(node, to) - h(node, from)) / 2), h as heuristicOf<heuristic,
// false>. False when one does not fit in 32 bits (out is then of no use).
bool heuristicPotentials(const Graph& graph, int heuristic, const Point& from, const Point& to, double factor,
                         int32_t* out);

inline double longestCorridor(const Graph& graph) { return SameGraphScope::longestOf(graph); }

// The least and the greatest of count terrain weights, a 0 counting 1;
// {255, 1} when there are none. One byte-wide pass the compiler vectorises.
inline std::pair<int, int> weightRange(const uint8_t* weights, int count) {
    uint8_t least = 255, most = 1;
    for (int i = 0; i < count; ++i) {
        const uint8_t w = std::max<uint8_t>(weights[i], 1);
        least = std::min(least, w);
        most = std::max(most, w);
    }
    return {least, most};
}

// No corridor between nodes on different pixels is shorter (Dial's buckets
// under Length); two nodes on one spot make the bucket searches give way.
constexpr double kShortestCorridorApart = 1.0;

// Whether some corridor of c is under a pixel long (two nodes on one spot):
// then c may have come off its level too early.
inline bool hasCorridorUnderAPixel(const Graph& graph, const StepCost& step, int c) {
    for (const int r : graph.neighbors(c))
        if (step.template of<Length>(c, r) < kShortestCorridorApart) return true;
    return false;
}

// As many levels as four times the dearest step from these ends takes: the
// dearest weight under Terrain, else the dearest corridor of the ends.
template <int Cost>
double dearestStepFrom(const Graph& graph, const StepCost& step, std::initializer_list<int> ends) {
    if constexpr (Cost == Terrain) return weightRange(step.weights, step.weightCount).second;
    double dearest = 1.0;
    for (const int end : ends)
        for (const int r : graph.neighbors(end))
            dearest = std::max(dearest, step.template of<Cost>(end, r));
    return dearest;
}

// v rounded down without a library call (for numbers far inside int64_t).
__attribute__((always_inline)) inline int64_t floorOf(double v) {
    const auto whole = static_cast<int64_t>(v);
    return whole - static_cast<int64_t>(v < static_cast<double>(whole));
}

// The cheapest step and, as far as known without a pass over the graph, the
// dearest (0 when unknown: Dial's ring grows as dearer steps come).
inline std::pair<double, double> stepRange(const Graph& graph, const StepCost& step) {
    if (step.cost == Length) return {kShortestCorridorApart, 0.0};
    if (step.cost != Terrain) return {1.0, 1.0};
    const auto [least, most] = weightRange(step.weights, step.weightCount);
    return {std::min(step.weightCount < graph.getNodeCount() ? 1 : 9, least), most};
}

// The factor that turns a pixel heuristic into the cost's unit without
// overestimating, the longest corridor L pixels (0: none): Length 1, Terrain
// w / L (w the smallest weight), Steps 1 / L.
inline double admissibleScale(double longest, int cost, const std::vector<uint8_t>* terrain) {
    if (cost == Length) return 1.0;
    if (longest <= 0.0) return 0.0;
    double smallest = 1.0;
    if (cost == Terrain && terrain != nullptr && !terrain->empty())
        smallest = std::min(9, weightRange(terrain->data(), static_cast<int>(terrain->size())).first);
    return smallest / longest;
}

// The same for a graph, except that Steps keeps the pixels as they are (A*'s
// behaviour of unit steps) unless `admissible` asks for 1 / L.
inline double heuristicScale(const Graph& graph, int cost, const std::vector<uint8_t>* terrain, bool admissible) {
    if (cost == Length) return 1.0;
    if (cost == Steps && !admissible) return 1.0;
    return admissibleScale(longestCorridor(graph), cost, terrain);
}

// f.template operator()<Cost>(), and below <Cost, UnitSteps, HasHeuristic>,
// so that a loop is compiled for each cost and inlines it. The heuristic is
// asked at run time (rawHeuristic): one loop per heuristic made the web page's
// code several times larger, for a branch that always goes one way.
template <typename F>
decltype(auto) withCost(int cost, F&& f) {
    if (cost == Length) return f.template operator()<Length>();
    if (cost == Terrain) return f.template operator()<Terrain>();
    return f.template operator()<Steps>();
}

template <typename F>
decltype(auto) withCostAndHeuristic(int cost, bool unitSteps, int heuristic, F&& f) {
    const bool has = heuristic >= Manhattan && heuristic <= Chebyshev;
    auto pick = [&]<int Cost, bool Unit>() -> decltype(auto) {
        if (has) return f.template operator()<Cost, Unit, true>();
        return f.template operator()<Cost, Unit, false>();
    };
    if (cost == Length) return pick.template operator()<Length, false>();
    if (cost == Terrain) return pick.template operator()<Terrain, false>();
    if (unitSteps) return pick.template operator()<Steps, true>();
    return pick.template operator()<Steps, false>();
}

// Node indices to their points, in the same order.
inline std::vector<Point> pointsOf(const Graph& graph, const std::vector<int>& nodes) {
    std::vector<Point> path;
    path.reserve(nodes.size());
    for (const int c : nodes)
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
    return path;
}

// The nodes from `last` back along parentOf to one whose parent is -1,
// start first (the guard stops a broken chain).
template <typename ParentOf>
std::vector<int> nodesByParents(const Graph& graph, int last, ParentOf parentOf) {
    std::vector<int> walk;
    for (int v = last, guard = 0; v != -1 && guard <= graph.getNodeCount(); v = parentOf(v), ++guard)
        walk.push_back(v);
    std::reverse(walk.begin(), walk.end());
    return walk;
}

template <typename ParentOf>
std::vector<Point> pathByParents(const Graph& graph, int last, ParentOf parentOf) {
    return pointsOf(graph, nodesByParents(graph, last, parentOf));
}

}  // namespace search_internal
