// The searches written step by step as first described: neighbours found by
// testing every node index, the A* open list as a plain list scanned for the
// smallest f. Slow on purpose; the fast forms in src/solving must agree.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"

// The node nearest to (x, y) by a scan of every node, the first one on a tie;
// only squared distances below 2 * windowWidth^2 count. -1 when none does.
int referenceFindNearestNode(const Graph& graph, int x, int y, int windowWidth, bool aliveOnly = false);

// The quotient as written: two roots, a product, a division, truncation.
int referenceCosineSimilarity(int x1, int y1, int x2, int y2);

bool referenceIsSolvable(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int windowWidth);
std::vector<Point> referenceSolveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start,
                                                    const Point& end, int windowWidth);
// Dijkstra and A* as first described give their path from the goal back to
// the start; the program's searches give it start first.
std::vector<Point> referenceSolveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                          int windowWidth);
std::vector<Point> referenceSolveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                       int heuristic, int windowWidth);

// The same path start first, as the program's searches give it.
inline std::vector<Point> startFirst(std::vector<Point> path) { return {path.rbegin(), path.rend()}; }
