// The figures of the Statistics section for the maze shown: its graph's
// counts and the two searches to the end (from the start and from the
// player), worked out again only when the maze, the search or the player's
// place changed; and the Compare rows, worked out when asked for. No GL.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "graph/Graph.h"
#include "graph/GraphStatistics.h"
#include "graph/Point.h"
#include "maze/SearchComparison.h"
#include "solving/SearchCost.h"

struct ShownFigures {
    bool valid = false;
    GraphStatistics graph;
    SearchStatistics fromStart;
    SearchStatistics fromPlayer;
};

// What the figures are of: the graph (null or empty: none), the search (its
// solver, heuristic, cost and weight, on the maze's terrain), the start and end
// points, the player's place when there is a player.
struct FiguresQuery {
    std::shared_ptr<Graph> graph;
    SearchOptions search;
    Point start;
    Point end;
    std::optional<Point> player;
    int windowWidth = 0;
    // Changes whenever the maze's edits change the ends or the terrain in place.
    int editsApplied = 0;
};

class FiguresCache {
public:
    const ShownFigures& figures(const FiguresQuery& q);
    // How many times figures() measured anew (for the tests).
    int measurements() const { return measured; }

    // Every search of Compare on the query's graph between its start and end,
    // under the query's cost and weight.
    void compare(const FiguresQuery& q);
    const std::vector<CompareRow>& comparison() const { return rows; }
    void clearComparison() { rows.clear(); }

private:
    ShownFigures cached;
    std::shared_ptr<const Graph> graph;
    int solver = -1;
    int heuristic = -1;
    int cost = -1;
    double weight = 0.0;
    const std::vector<uint8_t>* terrain = nullptr;
    std::optional<Point> player;
    Point start;
    Point end;
    int editsApplied = 0;
    int measured = 0;
    std::vector<CompareRow> rows;
};
