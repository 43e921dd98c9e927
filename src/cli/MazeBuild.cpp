#include "cli/MazeBuild.h"

#include <algorithm>
#include <limits>

#include "automaton/CellularAutomata.h"
#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"
#include "solving/Search.h"

namespace {

// The searches take the window width to bound the nearest-node look-up. Both
// commands only ask for points standing exactly on nodes, so any bound finds
// them; the widest one keeps far-off coordinates of a hand-made file in reach.
constexpr int kNearestBound = std::numeric_limits<int>::max();

}  // namespace

std::shared_ptr<Graph> buildMaze(const MazeSettings& m, uint32_t seed,
                                 const std::function<void(int)>& afterGeneration) {
    const int dim = m.side();
    std::shared_ptr<Graph> base = createGridGraph(m.layout, dim, dim, m.jitter, m.gridSize, seed);
    if (!m.dynamic) {
        // The window keeps vertical = 1 - horizontal and hands the generator the vertical one.
        const float verticalBias = 1.0f - m.horizontalBias;
        if (m.generator == 0) return generateDepthFirstSearchMaze(base, seed);
        return generateKruskalModifiedMaze(base, verticalBias, m.cycleBias, seed);
    }
    std::shared_ptr<Graph> neighborhood =
        m.neighborhood == 0 ? base->clone() : createGridGraph(m.neighborhood - 1, dim, dim, m.jitter, m.gridSize, seed);
    CellularAutomata automaton(m.rulestring, base, neighborhood, m.initialSquareSize, seed);
    // Generate ends with Reset, which puts the automaton back on its first generation.
    automaton.reset();
    for (int k = 0; k < m.generations; ++k) {
        automaton.evolve();
        if (afterGeneration) afterGeneration(k + 1);
    }
    return automaton.getGraph();
}

Point startOf(const Graph& graph) { return {graph.node(0).getX(), graph.node(0).getY()}; }

Point endOf(const Graph& graph) {
    const Node& n = graph.node(graph.getNodeCount() - 1);
    return {n.getX(), n.getY()};
}

Solution solveMaze(const std::shared_ptr<Graph>& graph, const SolverChoice& choice, const Point& from,
                   const Point& to) {
    Solution s;
    s.solvable = isSolvable(graph, from, to, kNearestBound);
    if (!s.solvable) return s;
    switch (choice.solver) {
    case 0: s.path = solveBreadthFirstSearch(graph, from, to, kNearestBound); break;
    case 1: s.path = solveDijkstra(graph, from, to, kNearestBound); break;
    default: s.path = solveAStar(graph, from, to, choice.heuristic, kNearestBound); break;
    }
    // Dijkstra and A* return the path goal first.
    if (choice.solver != 0) std::reverse(s.path.begin(), s.path.end());
    return s;
}
