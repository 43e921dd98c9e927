// Maze text from outside: the reader must answer every input with a maze or
// one CliError, and every solver must give a sound answer on what it accepts:
// a solvable path runs from the start to the end along corridors, and
// breadth-first search and Dijkstra agree on its length. Weights, when read,
// are one per node, 1 to 9, and Dijkstra under them finds no dearer path
// than breadth-first search's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/MazeBuild.h"
#include "maze/MazeText.h"

using namespace mazecli;

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Checks a solver's answer from `from` to `to` and returns its path length
// in nodes (0 when not solvable).
std::size_t checkedPathLength(const std::shared_ptr<Graph>& graph, const std::map<std::pair<int, int>, int>& nodeAt,
                              const SolverChoice& choice, const Point& from, const Point& to,
                              const std::vector<uint8_t>* terrain = nullptr, double* cost = nullptr) {
    const Solution s = solveMaze(graph, choice, from, to, nullptr, terrain);
    if (cost) *cost = solutionCost(*graph, s, choice, terrain);
    if (!s.solvable) {
        require(s.path.empty(), "a path for an unsolvable maze");
        return 0;
    }
    require(!s.path.empty(), "solvable without a path");
    require(s.path.front() == from, "the path does not start at the start");
    require(s.path.back() == to, "the path does not end at the end");
    for (std::size_t k = 1; k < s.path.size(); ++k) {
        const auto a = nodeAt.find({s.path[k - 1].x, s.path[k - 1].y});
        const auto b = nodeAt.find({s.path[k].x, s.path[k].y});
        require(a != nodeAt.end() && b != nodeAt.end(), "a path point off the nodes");
        require(graph->hasEdge(a->second, b->second), "a step without a corridor");
        require(graph->node(b->second).isAlive(), "a step onto a dead node");
    }
    return s.path.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    MazeContents read;
    try {
        read = readMazeContents(in, "fuzz");
    } catch (const InputError&) {
        return 0;
    }
    const std::shared_ptr<Graph>& graph = read.graph;
    require(read.terrain.empty() || read.terrain.size() == static_cast<std::size_t>(graph->getNodeCount()),
            "weights for other than every node");
    for (const uint8_t w : read.terrain)
        require(w >= 1 && w <= 9, "a weight out of 1..9");
    std::map<std::pair<int, int>, int> nodeAt;
    for (int i = 0; i < graph->getNodeCount(); ++i)
        require(nodeAt.emplace(std::pair(graph->node(i).getX(), graph->node(i).getY()), i).second,
                "two nodes at one position");

    // From the start to the end, as `solve` does by default, and back.
    const Point ends[2] = {startPointOf(*graph), endPointOf(*graph)};
    for (int direction = 0; direction < 2; ++direction) {
        const Point& from = ends[direction];
        const Point& to = ends[1 - direction];
        const std::size_t bfs = checkedPathLength(graph, nodeAt, SolverChoice{0, 0}, from, to);
        const std::size_t dijkstra = checkedPathLength(graph, nodeAt, SolverChoice{1, 0}, from, to);
        require(bfs == dijkstra, "breadth-first search and Dijkstra disagree on the length");
        for (int heuristic = 0; heuristic < 3; ++heuristic) {
            const std::size_t aStar = checkedPathLength(graph, nodeAt, SolverChoice{2, heuristic}, from, to);
            require((aStar == 0) == (bfs == 0), "A* and breadth-first search disagree on solvability");
        }
        if (!read.terrain.empty()) {
            double stepsCost = 0.0, terrainCost = 0.0;
            checkedPathLength(graph, nodeAt, SolverChoice{0, 0, Terrain}, from, to, &read.terrain, &stepsCost);
            checkedPathLength(graph, nodeAt, SolverChoice{1, 0, Terrain}, from, to, &read.terrain, &terrainCost);
            require(terrainCost <= stepsCost + 1e-9, "Dijkstra under terrain dearer than breadth-first search");
        }
    }
    return 0;
}
