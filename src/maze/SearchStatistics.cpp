#include "maze/SearchStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "solving/Search.h"
#include "solving/SearchRecorder.h"

double pathPixels(const std::vector<Point>& path) {
    double total = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const auto dx = static_cast<double>(int64_t{path[i].x} - path[i - 1].x);
        const auto dy = static_cast<double>(int64_t{path[i].y} - path[i - 1].y);
        total += std::sqrt(dx * dx + dy * dy);
    }
    return total;
}

SearchStatistics measureSearch(const std::shared_ptr<Graph>& graph, int solver, int heuristic, const Point& from,
                               const Point& to, int windowWidth) {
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
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<Point> path = solveWith(choice, graph, from, to, windowWidth, &recorder);
    const auto end = std::chrono::steady_clock::now();
    st.microseconds = std::chrono::duration<double, std::micro>(end - begin).count();
    st.expanded = recorder.expandedCount();
    st.largestFrontier = recorder.largestFrontier();
    st.solvable = !path.empty();
    if (st.solvable) {
        st.steps = static_cast<int>(path.size()) - 1;
        st.pixels = pathPixels(path);
        // Breadth-first search counts steps whatever the cost; its row still
        // shows what its path costs.
        st.cost = graph ? pathCost(*graph, path, from, choice.cost, choice.terrain, windowWidth) : 0.0;
    }
    st.stoppedInLoop = recorder.stoppedInALoop();
    return st;
}
