/*
 * Runs the catalogue's compared searches one after another between the same two points and returns
 * their figures as rows in the catalogue's order. compareAllSearches lays out all its rows first
 * and then measures each in place, while cheapestRows reads only the finished figures and gives
 * one mark per row, so a mark and its row share an index.
 */
#include "maze/SearchComparison.h"

#include <algorithm>
#include <optional>

#include "solving/Search.h"

std::vector<CompareRow> compareSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                        int windowWidth) {
    std::vector<CompareRow> rows;
    for (const SearchChoice& search : comparedSearches())
        rows.push_back({search, measureSearch(graph, search.solver, search.heuristic, from, to, windowWidth)});
    return rows;
}

std::vector<CompareRow> compareAllSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                           int windowWidth, int cost, const std::vector<uint8_t>* terrain,
                                           double weight) {
    std::vector<CompareRow> rows;
    for (const SearchChoice& search : comparedSearches())
        rows.push_back({search, {}});
    // A NaN weight fails this test as well and adds no row; one above the maximum is capped.
    if (weight > kMinHeuristicWeight)
        rows.push_back({SearchChoice{AStar, Euclidean, ""}, {}, std::min(weight, kMaxHeuristicWeight)});
    // The rows search one graph that stays as it is meanwhile: its longest
    // corridor (for the heuristics' scale) is found once for all of them.
    std::optional<SameGraphScope> sameGraph;
    // The optional lets the scope begin only when there is a graph, yet last until the function
    // returns.
    if (graph) sameGraph.emplace(*graph);
    for (CompareRow& row : rows) {
        SearchOptions choice;
        choice.solver = row.search.solver;
        choice.heuristic = row.search.heuristic;
        choice.cost = cost;
        choice.terrain = terrain;
        choice.weight = row.weight;
        row.stats = measureSearch(graph, choice, from, to, windowWidth);
    }
    return rows;
}

std::vector<bool> cheapestRows(const std::vector<CompareRow>& rows) {
    double least = 0.0;
    bool any = false;
    for (const CompareRow& row : rows)
        if (row.stats.solvable && (!any || row.stats.cost < least)) {
            least = row.stats.cost;
            any = true;
        }
    std::vector<bool> marks;
    // The margin grows with the cost: a least cost of 99 marks rows up to 99.0000001.
    for (const CompareRow& row : rows)
        marks.push_back(any && row.stats.solvable && row.stats.cost <= least + 1e-9 * (1.0 + least));
    return marks;
}
