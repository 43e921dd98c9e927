#include "app/FiguresCache.h"

namespace {

bool hasNodes(const std::shared_ptr<Graph>& g) { return g && g->getNodeCount() > 0; }

}  // namespace

const ShownFigures& FiguresCache::figures(const FiguresQuery& q) {
    if (!hasNodes(q.graph)) {
        cached = ShownFigures{};
        graph = nullptr;
        return cached;
    }
    if (cached.valid && graph == q.graph && solver == q.solver && heuristic == q.heuristic && player == q.player)
        return cached;
    cached.valid = true;
    cached.graph = computeGraphStatistics(*q.graph);
    cached.fromStart = measureSearch(q.graph, q.solver, q.heuristic, q.start, q.end, q.windowWidth);
    cached.fromPlayer =
        q.player ? measureSearch(q.graph, q.solver, q.heuristic, *q.player, q.end, q.windowWidth) : SearchStatistics{};
    graph = q.graph;
    solver = q.solver;
    heuristic = q.heuristic;
    player = q.player;
    ++measured;
    return cached;
}

void FiguresCache::compare(const FiguresQuery& q) {
    if (!hasNodes(q.graph)) {
        rows.clear();
        return;
    }
    rows = compareSearches(q.graph, q.start, q.end, q.windowWidth);
}
