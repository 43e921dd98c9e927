// Reachability, breadth-first search, Dijkstra and A* on a maze graph, from
// the node nearest a start point to the node standing exactly on an end point.
// windowWidth bounds the nearest-node look-up (see Graph::findNearestNode).
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "solving/Point.h"
#include "solving/SearchRecorder.h"

int manhattanDistance(int x1, int y1, int x2, int y2);
int euclideanDistance(int x1, int y1, int x2, int y2);
int cosineSimilarity(int x1, int y1, int x2, int y2);

bool isSolvable(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int windowWidth);
// Start to end, both included; empty when not solvable.
std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth);
// Goal back to start, both included; empty when not solvable.
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth);
// heuristic: 0 Manhattan, 1 Euclidean, 2 cosine similarity, -1 none.
std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth);

// The same searches with their open-list traffic written to `recorder`; the
// paths are the ones the plain forms return.
std::vector<Point> solveBreadthFirstSearch(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                           int windowWidth, SearchRecorder& recorder);
std::vector<Point> solveDijkstra(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end,
                                 int windowWidth, SearchRecorder& recorder);
std::vector<Point> solveAStar(const std::shared_ptr<Graph>& graph, const Point& start, const Point& end, int heuristic,
                              int windowWidth, SearchRecorder& recorder);

// One of the three by number: solver 0 breadth-first search, 1 Dijkstra, 2 A*
// with `heuristic` (any other solver: empty). Recorded when a recorder is given.
std::vector<Point> solveWith(int solver, int heuristic, const std::shared_ptr<Graph>& graph, const Point& start,
                             const Point& end, int windowWidth, SearchRecorder* recorder = nullptr);
