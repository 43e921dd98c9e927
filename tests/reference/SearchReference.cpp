/*
 * Tells whether a way exists and returns paths as node positions, turning points into nodes with
 * the nearest-node scan. The path functions ask the solvability walk first; it is false for a null
 * graph or a start with no node in range, so they use both without testing again. Dijkstra is the
 * A* loop with its heuristic switched off. Breadth-first paths run from start to end, A* and
 * Dijkstra paths from end to start.
 */
#include "SearchReference.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

#include "solving/Search.h"

namespace {

// Only the node entered must be alive, so a search may leave a dead start node.
bool usable(const Graph& graph, int c, int r) { return graph.hasEdge(c, r) && graph.node(r).isAlive(); }

// Coordinates must match exactly; an end point merely close to a node is not reached.
bool atEnd(const Graph& graph, int c, const Point& end) {
    return graph.node(c).getX() == end.x && graph.node(c).getY() == end.y;
}

int applyHeuristic(int heuristic, int x1, int y1, int x2, int y2) {
    switch (heuristic) {
        case 0:
            return manhattanDistance(x1, y1, x2, y2);
        case 1:
            return euclideanDistance(x1, y1, x2, y2);
        case 2:
            return referenceCosineSimilarity(x1, y1, x2, y2);
        default:
            return 0;
    }
}

}  // namespace

int referenceFindNearestNode(const Graph& graph, int x, int y, int windowWidth, bool aliveOnly) {
    // Exact squared distances for any int coordinates.
    __extension__ typedef __int128 Wide;
    int best = -1;
    // Starting at the limit joins the range test to the search for the minimum. For windowWidth 10
    // the limit is 200: a node 10 across and 10 down is just out, one 10 across and 9 down has 181
    // and counts.
    Wide bestDistance = 2 * static_cast<Wide>(windowWidth) * windowWidth;
    const auto nodes = graph.getNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i] || (aliveOnly && !nodes[i]->isAlive())) continue;
        // Widened before subtracting, as the difference of two ints may not fit an int.
        const Wide dx = static_cast<Wide>(nodes[i]->getX()) - x;
        const Wide dy = static_cast<Wide>(nodes[i]->getY()) - y;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int referenceCosineSimilarity(int x1, int y1, int x2, int y2) {
    const double ax = x1, ay = y1, bx = x2, by = y2;
    const double denominator = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    if (denominator == 0.0) return 0;  // no direction at the corner itself
    const double q = (ax * bx + ay * by) / denominator;
    // Truncation turns most quotients into 0: (3, 4) and (4, 3) give 24 / 25, so 0, while (3, 4)
    // and (6, 8) give 50 / 50, so 1.
    return static_cast<int>(q);  // |q| <= 1 up to rounding: always in range
}

bool referenceIsSolvable(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                         int windowWidth) {
    if (!graphPtr) return false;
    const Graph& graph = *graphPtr;
    const int n = graph.getNodeCount();
    std::vector<bool> visited(static_cast<std::size_t>(n), false);
    const int s = referenceFindNearestNode(graph, start.x, start.y, windowWidth);
    if (s == -1) return false;
    std::deque<int> queue{s};
    visited[static_cast<std::size_t>(s)] = true;
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        if (atEnd(graph, c, end)) return true;
        for (int r = 0; r < n; ++r) {
            if (usable(graph, c, r) && !visited[static_cast<std::size_t>(r)]) {
                queue.push_back(r);
                // Marked when queued, not when taken out, so no node is queued twice.
                visited[static_cast<std::size_t>(r)] = true;
            }
        }
    }
    return false;
}

std::vector<Point> referenceSolveBreadthFirstSearch(const std::shared_ptr<Graph>& graphPtr, const Point& start,
                                                    const Point& end, int windowWidth) {
    if (!referenceIsSolvable(graphPtr, start, end, windowWidth)) return {};
    const Graph& graph = *graphPtr;
    const int n = graph.getNodeCount();
    std::vector<int> parent(static_cast<std::size_t>(n), -1);
    std::vector<bool> visited(static_cast<std::size_t>(n), false);
    const int s = referenceFindNearestNode(graph, start.x, start.y, windowWidth);
    std::deque<int> queue{s};
    visited[static_cast<std::size_t>(s)] = true;
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        if (atEnd(graph, c, end)) break;
        for (int r = 0; r < n; ++r) {
            if (usable(graph, c, r) && !visited[static_cast<std::size_t>(r)]) {
                queue.push_back(r);
                // The first node to reach r stays its parent, which gives a path with the fewest
                // steps; among equals, queue order decides.
                parent[static_cast<std::size_t>(r)] = c;
                visited[static_cast<std::size_t>(r)] = true;
            }
        }
    }
    const int t = referenceFindNearestNode(graph, end.x, end.y, windowWidth);
    if (t == -1) return {};
    std::vector<int> chain;
    // The start node's parent stays -1, which ends the chain.
    for (int c = t; c != -1; c = parent[static_cast<std::size_t>(c)])
        chain.push_back(c);
    std::vector<Point> path;
    for (const int c : chain)
        path.push_back({graph.node(c).getX(), graph.node(c).getY()});
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<Point> referenceSolveAStar(const std::shared_ptr<Graph>& graphPtr, const Point& start, const Point& end,
                                       int heuristic, int windowWidth) {
    if (!referenceIsSolvable(graphPtr, start, end, windowWidth)) return {};
    const Graph& graph = *graphPtr;
    const int n = graph.getNodeCount();
    // With other values, such as the -1 that Dijkstra passes, f equals g.
    const bool withHeuristic = heuristic >= 0 && heuristic <= 2;
    // INT_MAX means not reached; the wider type leaves room for a cost plus a heuristic.
    std::vector<long long> g(static_cast<std::size_t>(n), INT_MAX);
    std::vector<long long> f(static_cast<std::size_t>(n), INT_MAX);
    std::vector<int> parent(static_cast<std::size_t>(n), -1);
    std::vector<int> open;

    const int s = referenceFindNearestNode(graph, start.x, start.y, windowWidth);
    const int goal = referenceFindNearestNode(graph, end.x, end.y, windowWidth);
    if (goal == -1) return {};
    g[static_cast<std::size_t>(s)] = 0;
    f[static_cast<std::size_t>(s)] = withHeuristic ? applyHeuristic(heuristic, start.x, start.y, end.x, end.y) : 0;
    open.push_back(s);

    int current = -1;
    for (;;) {
        // open is not empty here: it begins with s, and the test closing the loop leaves once it
        // runs out.
        current = open.front();
        for (const int candidate : open)
            if (f[static_cast<std::size_t>(candidate)] < f[static_cast<std::size_t>(current)]) current = candidate;
        // The remaining entries keep their order. With the strict comparison above, a tie goes to
        // the earliest entry, so reordering the list could change which of several equal paths
        // comes out.
        open.erase(std::remove(open.begin(), open.end(), current), open.end());
        if (current == goal) break;
        for (int r = 0; r < n; ++r) {
            if (!usable(graph, current, r)) continue;
            const long long t = g[static_cast<std::size_t>(current)] + 1;
            // There is no closed list: an expanded node goes back into open when a cheaper way to
            // it turns up, as can happen when the heuristic overestimates.
            if (t < g[static_cast<std::size_t>(r)]) {
                parent[static_cast<std::size_t>(r)] = current;
                g[static_cast<std::size_t>(r)] = t;
                f[static_cast<std::size_t>(r)] = t + (withHeuristic ? applyHeuristic(heuristic, graph.node(r).getX(),
                                                                                     graph.node(r).getY(), end.x, end.y)
                                                                    : 0);
                // A node still in open keeps its place and just gets the new f.
                if (std::find(open.begin(), open.end(), r) == open.end()) open.push_back(r);
            }
        }
        if (open.empty()) break;
    }

    std::vector<int> chain;
    int c = current;
    if (c != s) {
        while (c != s) {
            chain.push_back(c);
            c = parent[static_cast<std::size_t>(c)];
        }
    }
    chain.push_back(s);
    // The chain is not reversed, so the start comes last.
    std::vector<Point> path;
    for (const int k : chain)
        path.push_back({graph.node(k).getX(), graph.node(k).getY()});
    return path;
}

std::vector<Point> referenceSolveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                          int windowWidth) {
    if (!referenceIsSolvable(graph, start, end, windowWidth)) return {};
    return referenceSolveAStar(graph, start, end, -1, windowWidth);
}
