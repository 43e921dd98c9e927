/*
 * Runs searches on a maze graph and turns each run into figures, then sets the runs side by side.
 * Both comparisons send every row through measureSearch, which times one solveWith call and reads
 * the counts from the recorder it passed in. cheapestRows works only on the stats stored in the
 * rows, so they must be measured first.
 */
#include "solving/SearchStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "maze/Catalogue.h"
#include "solving/Search.h"
#include "solving/SearchRecorder.h"
#include "solving/StepCosts.h"

// The catalogue's costs are the searches' numbers.
static_assert(Steps == kCostSteps && Length == kCostLength && Terrain == kCostTerrain);

double pathPixels(const std::vector<Point>& path) {
    double total = 0.0;
    // Starts at the second point, so an empty path or a single point gives 0.
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Widened to 64 bits before subtracting, so that coordinates far apart do not overflow an
        // int.
        const auto dx = static_cast<double>(int64_t{path[i].x} - path[i - 1].x);
        const auto dy = static_cast<double>(int64_t{path[i].y} - path[i - 1].y);
        total += std::sqrt(dx * dx + dy * dy);
    }
    return total;
}

SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, int solver, int heuristic, const Point& from,
                               const Point& to, int windowWidth) {
    // Cost, terrain and weight keep the defaults of SearchOptions.
    SearchOptions choice;
    choice.solver = solver;
    choice.heuristic = heuristic;
    return measureSearch(graph, choice, from, to, windowWidth);
}

SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, const SearchOptions& choice, const Point& from,
                               const Point& to, int windowWidth) {
    SearchStatistics st;
    // One run gives everything: counting adds two increments per node to a
    // search dominated by memory reads, so its time is the plain search's
    // within noise, and Compare runs five searches, not ten.
    SearchRecorder recorder(false);
    // Only solveWith runs between the two clock readings; the path's length and cost are worked
    // out afterwards and do not count as search time.
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<Point> path = solveWith(choice, graph, from, to, windowWidth, &recorder);
    const auto end = std::chrono::steady_clock::now();
    st.microseconds = std::chrono::duration<double, std::micro>(end - begin).count();
    st.expanded = recorder.expandedCount();
    st.largestFrontier = recorder.largestFrontier();
    st.solvable = !path.empty();
    if (st.solvable) {
        // A path of one point is solvable with 0 steps.
        st.steps = static_cast<int>(path.size()) - 1;
        st.pixels = pathPixels(path);
        // Breadth-first search counts steps whatever the cost; its row still
        // shows what its path costs.
        st.cost = graph ? pathCost(*graph, path, from, choice.cost, choice.terrain, windowWidth) : 0.0;
    }
    st.stoppedInLoop = recorder.stoppedInALoop();
    return st;
}

std::vector<CompareRow> compareSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                        int windowWidth) {
    std::vector<CompareRow> rows;
    for (const SearchChoice& search : comparedSearches())
        rows.push_back({search.solver, search.heuristic,
                        measureSearch(graph, search.solver, search.heuristic, from, to, windowWidth)});
    return rows;
}

std::vector<CompareRow> compareAllSearches(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to,
                                           int windowWidth, int cost, const std::vector<uint8_t>* terrain,
                                           double weight) {
    std::vector<CompareRow> rows = {{0, -1, {}}, {1, -1, {}}, {2, 0, {}}, {2, 1, {}},  {2, 2, {}},
                                    {2, 3, {}},  {2, 4, {}},  {3, 1, {}}, {4, -1, {}}, {5, -1, {}},
                                    {6, 1, {}},  {7, -1, {}}, {8, -1, {}}};
    // A weight at or below the minimum adds no row, and one above the maximum is capped. The fixed
    // rows keep weight 1.
    if (weight > kMinHeuristicWeight) rows.push_back({2, 1, {}, std::min(weight, kMaxHeuristicWeight)});
    // The rows search one graph that stays as it is meanwhile: its longest
    // corridor (for the heuristics' scale) is found once for all of them.
    std::optional<search_internal::LongestCorridorScope> sameGraph;
    // Optional because the graph may be null; the scope then stays empty. Otherwise it lasts until
    // the return, so the graph must not change during the loop.
    if (graph) sameGraph.emplace(*graph);
    for (CompareRow& row : rows) {
        SearchOptions choice;
        choice.solver = row.solver;
        choice.heuristic = row.heuristic;
        choice.cost = cost;
        choice.terrain = terrain;
        choice.weight = row.weight;
        row.stats = measureSearch(graph, choice, from, to, windowWidth);
    }
    return rows;
}

std::vector<bool> cheapestRows(const std::vector<CompareRow>& rows) {
    // An unsolved row has cost 0 and would win, so only solvable rows compete; the flag lets the
    // first of them set the least cost.
    double least = 0.0;
    bool any = false;
    for (const CompareRow& row : rows)
        if (row.stats.solvable && (!any || row.stats.cost < least)) {
            least = row.stats.cost;
            any = true;
        }
    // One mark per row, in row order, and ties are all marked. The tolerance grows with the cost:
    // at a least cost of 999 it is 0.000001. With no solvable row every mark is false.
    std::vector<bool> marks;
    for (const CompareRow& row : rows)
        marks.push_back(any && row.stats.solvable && row.stats.cost <= least + 1e-9 * (1.0 + least));
    return marks;
}
