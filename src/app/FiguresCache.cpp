/*
 * Measures a graph's counts and its searches on demand, keeping the last result next to the inputs
 * it is compared by. A query that matches those inputs gets the stored result back.
 */
#include "app/FiguresCache.h"

namespace {

bool hasNodes(const std::shared_ptr<Graph>& g) { return g && g->getNodeCount() > 0; }

}  // namespace

const ShownFigures& FiguresCache::figures(const FiguresQuery& q) {
    if (!hasNodes(q.graph)) {
        cached = ShownFigures{};
        // The reset above clears valid, so the next graph with nodes is measured whatever else
        // matches.
        graph = nullptr;
        return cached;
    }
    const SearchOptions& o = q.search;
    // Graph and terrain are compared by address, so changes made in place show only through
    // editsApplied. Holding the shared pointer keeps a new graph from reusing the old address.
    if (cached.valid && graph == q.graph && solver == o.solver && heuristic == o.heuristic && cost == o.cost &&
        weight == o.weight && terrain == o.terrain && player == q.player && start == q.start && end == q.end &&
        editsApplied == q.editsApplied)
        return cached;
    cached.valid = true;
    cached.graph = computeGraphStatistics(*q.graph);
    cached.fromStart = measureSearch(q.graph, o, q.start, q.end, q.windowWidth);
    cached.fromPlayer = q.player ? measureSearch(q.graph, o, *q.player, q.end, q.windowWidth) : SearchStatistics{};
    graph = q.graph;
    solver = o.solver;
    heuristic = o.heuristic;
    cost = o.cost;
    weight = o.weight;
    terrain = o.terrain;
    player = q.player;
    start = q.start;
    end = q.end;
    editsApplied = q.editsApplied;
    ++measured;
    return cached;
}

void FiguresCache::compare(const FiguresQuery& q) {
    if (!hasNodes(q.graph)) {
        rows.clear();
        return;
    }
    rows = compareAllSearches(q.graph, q.start, q.end, q.windowWidth, q.search.cost, q.search.terrain, q.search.weight);
}
